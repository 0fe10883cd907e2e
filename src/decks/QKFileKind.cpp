#include "decks/QKFileKind.h"

#include "decks/QKAnkiReader.h"
#include "decks/QKKvtmlReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <array>

using namespace std::string_view_literals;

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("QKDecks", text);
}

struct Signature {
    std::string_view start;
    const char* what;
};

// Beginnings that no word list has. Shorter or looser ones (a Windows program's "MZ") count only together
// with the zero bytes that text never holds.
constexpr std::array<Signature, 20> kSignatures = {{
    {"\x7f"
     "ELF"sv,
     QT_TRANSLATE_NOOP("QKDecks", "a program")},
    {"#!"sv, QT_TRANSLATE_NOOP("QKDecks", "a script (a program)")},
    {"\x89PNG\r\n\x1a\n"sv, QT_TRANSLATE_NOOP("QKDecks", "a PNG picture")},
    {"\xff\xd8\xff"sv, QT_TRANSLATE_NOOP("QKDecks", "a JPEG picture")},
    {"GIF87a"sv, QT_TRANSLATE_NOOP("QKDecks", "a GIF picture")},
    {"GIF89a"sv, QT_TRANSLATE_NOOP("QKDecks", "a GIF picture")},
    {"II*\0"sv, QT_TRANSLATE_NOOP("QKDecks", "a TIFF picture")},
    {"MM\0*"sv, QT_TRANSLATE_NOOP("QKDecks", "a TIFF picture")},
    {"%PDF-"sv, QT_TRANSLATE_NOOP("QKDecks", "a PDF document")},
    {"\x1f\x8b"sv, QT_TRANSLATE_NOOP("QKDecks", "a gzip archive")},
    {"\xfd"
     "7zXZ\0"sv,
     QT_TRANSLATE_NOOP("QKDecks", "an xz archive")},
    {"7z\xbc\xaf\x27\x1c"sv, QT_TRANSLATE_NOOP("QKDecks", "a 7-Zip archive")},
    {"Rar!\x1a\x07"sv, QT_TRANSLATE_NOOP("QKDecks", "a RAR archive")},
    {"\x28\xb5\x2f\xfd"sv, QT_TRANSLATE_NOOP("QKDecks", "zstd-compressed data")},
    {"SQLite format 3\0"sv, QT_TRANSLATE_NOOP("QKDecks", "an SQLite database")},
    {"OggS"sv, QT_TRANSLATE_NOOP("QKDecks", "an Ogg sound")},
    {"fLaC"sv, QT_TRANSLATE_NOOP("QKDecks", "a FLAC sound")},
    {"\xca\xfe\xba\xbe"sv, QT_TRANSLATE_NOOP("QKDecks", "a Java program")},
    {"MZ"sv, QT_TRANSLATE_NOOP("QKDecks", "a Windows program")},
    {"BM"sv, QT_TRANSLATE_NOOP("QKDecks", "a BMP picture")},
}};

bool startsWith(std::string_view bytes, std::string_view start) {
    return bytes.substr(0, start.size()) == start;
}

// A RIFF file says what it holds in its header.
const char* riffKind(std::string_view head) {
    if (!startsWith(head, "RIFF") || head.size() < 12)
        return nullptr;
    const std::string_view form = head.substr(8, 4);
    if (form == "WEBP")
        return QT_TRANSLATE_NOOP("QKDecks", "a WebP picture");
    if (form == "WAVE")
        return QT_TRANSLATE_NOOP("QKDecks", "a WAV sound");
    if (form == "AVI ")
        return QT_TRANSLATE_NOOP("QKDecks", "an AVI video");
    return nullptr;
}

bool isUtf16(std::string_view head) {
    return startsWith(head, "\xff\xfe") || startsWith(head, "\xfe\xff");
}

// The root element of an XML document that begins within the bytes; empty when it does not begin there.
QString xmlRoot(std::string_view head) {
    QXmlStreamReader xml(QByteArray::fromRawData(head.data(), static_cast<qsizetype>(head.size())));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            return xml.name().toString();
    }
    // A list that breaks its own declaration (bytes that are not the encoding it names) is still a list, so
    // that its reader names the fault.
    if (head.find("<kvtml") != std::string_view::npos)
        return QStringLiteral("kvtml");
    return {};
}

// XML declares itself at its very start; a word list whose first word is in angle brackets stays text.
bool looksLikeXml(std::string_view head) {
    if (startsWith(head, "\xef\xbb\xbf"))
        head.remove_prefix(3);
    while (!head.empty() &&
           (head.front() == ' ' || head.front() == '\t' || head.front() == '\r' || head.front() == '\n'))
        head.remove_prefix(1);
    return startsWith(head, "<?xml") || startsWith(head, "<!DOCTYPE") || startsWith(head, "<kvtml");
}

} // namespace

QKFileKind QKRecogniseBytes(std::string_view head) {
    using Kind = QKFileKind::Kind;
    // Local files, an empty archive and a spanned one all begin with the zip signature.
    if (startsWith(head, "PK\x03\x04") || startsWith(head, "PK\x05\x06") || startsWith(head, "PK\x07\x08"))
        return {Kind::AnkiPackage, {}};
    const bool zeroBytes = !isUtf16(head) && head.find('\0') != std::string_view::npos;
    if (const char* riff = riffKind(head))
        return {Kind::Other, tr(riff)};
    for (const Signature& signature : kSignatures) {
        const bool loose = signature.start.size() <= 2 && signature.start != "#!";
        if (startsWith(head, signature.start) && (!loose || zeroBytes))
            return {Kind::Other, tr(signature.what)};
    }
    if (zeroBytes)
        return {Kind::Other, tr("binary data, not text")};
    if (looksLikeXml(head)) {
        const QString root = xmlRoot(head);
        if (root == QLatin1String("kvtml"))
            return {Kind::Kvtml, {}};
        return {Kind::Other,
                root.isEmpty() ? tr("an XML document") : tr("an XML document of the kind <%1>").arg(root)};
    }
    return {Kind::Text, {}};
}

QKFileKind QKRecogniseFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw QKDeckError{tr("Cannot read %1: %2").arg(QFileInfo(path).fileName(), file.errorString())};
    const QByteArray head = file.read(static_cast<qint64>(QKFileKindBytes));
    return QKRecogniseBytes(std::string_view(head.constData(), static_cast<std::size_t>(head.size())));
}

std::unique_ptr<QKDeckReader> QKReaderFor(QKFileKind::Kind kind) {
    if (kind == QKFileKind::Kind::AnkiPackage)
        return std::make_unique<QKAnkiReader>();
    if (kind == QKFileKind::Kind::Kvtml)
        return std::make_unique<QKKvtmlReader>();
    return nullptr;
}

QString QKNotImportable(const QString& path, const QKFileKind& kind) {
    return tr("%1 is %2, not an Anki package, a KVTML word list or a text file; nothing was imported.")
        .arg(QFileInfo(path).fileName(), kind.what);
}
