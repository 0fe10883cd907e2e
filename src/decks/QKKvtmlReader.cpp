/*
 * Reads a KVTML 2 document as a stream into a list of languages and a list of entries, then builds
 * the deck from the two. Read opens the file and drives a Parser that lives only for that call;
 * Run has to come before Deck, which works solely from what Run gathered. Each reading method
 * starts inside its element and leaves the stream at that element's end, so its caller's loop goes
 * on with the next sibling. Faults are thrown as QKDeckError, so a half-read deck is never
 * returned.
 */
#include "decks/QKKvtmlReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QXmlStreamReader>
#include <vector>

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("QKDecks", text);
}

struct Translation {
    QString text;
    QString explanation;
};

// The translations are keyed by the id of the language's identifier, which Deck uses to look them
// up.
struct Entry {
    bool inactive = false;
    QMap<QString, Translation> translations;
};

struct Identifier {
    QString id;
    QString locale;
};

// Takes the bare code or one followed by a region or modifier: "en", "en_GB" and "EN-us" match,
// "eng" does not.
bool isEnglish(const QString& locale) {
    const QString lower = locale.trimmed().toLower();
    return lower == QLatin1String("en") || lower.startsWith(QLatin1String("en_")) ||
           lower.startsWith(QLatin1String("en-")) || lower.startsWith(QLatin1String("en@"));
}

class Parser {
public:
    Parser(QFile& file, const QString& name, const QKDeckProgress& progress)
        : m_xml(&file), m_name(name), m_size(file.size()), m_progress(progress) {}

    void Run() {
        if (!m_xml.readNextStartElement())
            throw Damaged();
        if (m_xml.name() != QLatin1String("kvtml"))
            throw Damaged();
        // A missing version attribute fails this test too, and is reported as version 1.
        const QString version = m_xml.attributes().value(QLatin1String("version")).toString();
        if (!version.startsWith(QLatin1String("2.")))
            throw QKDeckError{tr("%1 is a KVTML file of version %2, which this program does not read (Parley "
                                 "saves it as KVTML 2); nothing was imported.")
                                  .arg(m_name, version.isEmpty() ? QStringLiteral("1") : version)};
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("identifiers"))
                ReadIdentifiers();
            else if (m_xml.name() == QLatin1String("entries"))
                ReadEntries();
            else
                m_xml.skipCurrentElement();
        }
        // An error ends the element loops just as a closing tag does, at whatever depth it occurs,
        // so this check is what keeps a truncated file from passing as a shorter list.
        if (m_xml.hasError())
            throw Damaged();
    }

    QKDeck Deck() const {
        QString words;
        for (const Identifier& identifier : m_identifiers)
            if (isEnglish(identifier.locale)) {
                words = identifier.id;
                break;
            }
        // Without an English identifier, the first one in the file supplies the words.
        if (words.isNull() && !m_identifiers.empty())
            words = m_identifiers.front().id;
        QKDeck deck;
        for (const Entry& entry : m_entries) {
            if (entry.inactive) {
                ++deck.inactive;
                continue;
            }
            // An entry without this translation yields empty texts rather than being dropped, so
            // every note has the same number of fields.
            const Translation english = entry.translations.value(words);
            QKDeckNote note;
            note.fields << english.text << english.explanation;
            // Following the identifiers' order gives a field number the same meaning throughout
            // the deck: with en, de and fr, field 3 is German and field 4 French, even where an
            // entry lacks one of them.
            for (const Identifier& identifier : m_identifiers)
                if (identifier.id != words)
                    note.fields << entry.translations.value(identifier.id).text;
            deck.notes.push_back(std::move(note));
        }
        return deck;
    }

private:
    // Returns the error for the caller to throw. When the stream itself reports no error, what
    // failed is the root element test in Run.
    QKDeckError Damaged() const {
        const QString why = m_xml.hasError() ? m_xml.errorString() : tr("its root is not <kvtml>");
        return {tr("%1 is a damaged KVTML file (line %2: %3); nothing was imported.")
                    .arg(m_name)
                    .arg(m_xml.lineNumber())
                    .arg(why)};
    }

    // Consumes the element through its end tag. Text of nested elements is dropped, and line
    // breaks and runs of spaces become single spaces.
    QString Text() { return m_xml.readElementText(QXmlStreamReader::SkipChildElements).simplified(); }

    void ReadIdentifiers() {
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != QLatin1String("identifier")) {
                m_xml.skipCurrentElement();
                continue;
            }
            // An identifier without a locale is kept with an empty one, so it never counts as
            // English but can still be the first identifier.
            Identifier identifier{m_xml.attributes().value(QLatin1String("id")).toString(), {}};
            while (m_xml.readNextStartElement()) {
                if (m_xml.name() == QLatin1String("locale"))
                    identifier.locale = Text();
                else
                    m_xml.skipCurrentElement();
            }
            m_identifiers.push_back(identifier);
        }
    }

    void ReadEntries() {
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != QLatin1String("entry")) {
                m_xml.skipCurrentElement();
                continue;
            }
            Entry entry;
            while (m_xml.readNextStartElement()) {
                if (m_xml.name() == QLatin1String("inactive"))
                    entry.inactive = Text().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
                else if (m_xml.name() == QLatin1String("translation"))
                    ReadTranslation(entry);
                else
                    m_xml.skipCurrentElement();
            }
            // Inactive entries are stored as well, because Deck does the counting.
            m_entries.push_back(std::move(entry));
            TellProgress();
        }
    }

    void ReadTranslation(Entry& entry) {
        const QString id = m_xml.attributes().value(QLatin1String("id")).toString();
        Translation translation;
        QString comment;
        QString definition;
        QString paraphrase;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == QLatin1String("text"))
                translation.text = Text();
            else if (m_xml.name() == QLatin1String("comment"))
                comment = Text();
            else if (m_xml.name() == QLatin1String("definition"))
                definition = Text();
            else if (m_xml.name() == QLatin1String("paraphrase"))
                paraphrase = Text();
            else
                m_xml.skipCurrentElement();
        }
        // Chosen only after the whole element is read, since the three may come in any order; one
        // holding nothing but whitespace counts as absent.
        translation.explanation = !comment.isEmpty()      ? comment
                                  : !definition.isEmpty() ? definition
                                                          : paraphrase;
        // A second translation with the same id in one entry replaces the first.
        entry.translations.insert(id, translation);
    }

    void TellProgress() {
        if (!m_progress || m_size <= 0)
            return;
        // The offset counts characters and the size counts bytes, so the figure is approximate and
        // can stay below 100 for text with multi-byte characters.
        const int percent = static_cast<int>(std::min<qint64>(100, m_xml.characterOffset() * 100 / m_size));
        // Reports only a changed percentage, not every entry; m_told starts at -1 so that 0 is
        // reported too.
        if (percent != m_told)
            m_progress(m_told = percent);
    }

    QXmlStreamReader m_xml;
    QString m_name;
    qint64 m_size;
    // Held by reference, like the file behind m_xml: both must outlive the parser.
    const QKDeckProgress& m_progress;
    int m_told = -1;
    std::vector<Identifier> m_identifiers;
    std::vector<Entry> m_entries;
};

} // namespace

QKDeck QKKvtmlReader::Read(const QString& path, const QKDeckProgress& progress) const {
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw QKDeckError{tr("Cannot read %1: %2").arg(name, file.errorString())};
    Parser parser(file, name, progress);
    parser.Run();
    return parser.Deck();
}
