/*
 * Decides from the first bytes of a file whether it is an Anki package, a KVTML list, a text file
 * or something that cannot be imported. The first test feeds byte strings to QKRecogniseBytes; the
 * second gives paths to QKRecogniseFile and checks the sentence that QKNotImportable builds from
 * the result. A file's name plays no part in the expected kinds of the first test, since only
 * bytes are passed.
 */
#include "decks/QKFileKind.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

using Kind = QKFileKind::Kind;

struct Case {
    const char* name;
    // Heads with NUL bytes are written with the s suffix, because a plain literal would end at the
    // first NUL and "abc\0def" would shrink to "abc".
    std::string head;
    Kind kind;
    const char* what;
};

} // namespace

TEST(FileKind, IsToldByWhatTheFileHolds) {
    // Short signatures need more than their letters: "MZ" before a tab is a word list, "MZ" before
    // binary bytes a Windows program. In the same way "<b>" at the start is text, while an XML
    // declaration with another root is refused by the name of that root. The ELF literal is split
    // after "\x7f" because the E would otherwise be read as a further hex digit.
    const Case cases[] = {
        {"zip", "PK\x03\x04\x14\0\0\0"s, Kind::AnkiPackage, ""},
        {"empty zip", "PK\x05\x06"s + std::string(18, '\0'), Kind::AnkiPackage, ""},
        {"kvtml",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" \"kvtml2.dtd\">\n<kvtml "
         "version=\"2.0\">",
         Kind::Kvtml, ""},
        {"kvtml with a mark and blanks", "\xef\xbb\xbf  \n<kvtml version=\"2.0\"><entries>", Kind::Kvtml, ""},
        {"other xml", "<?xml version=\"1.0\"?><html><body>", Kind::Other,
         "an XML document of the kind <html>"},
        {"words", "apple\tWhat is it?\ta fruit\r\n", Kind::Text, ""},
        {"word in angle brackets", "<b>bold</b>\tq\ta\n", Kind::Text, ""},
        {"gbk words", "\xc6\xbb\xb9\xfb\tapple\n", Kind::Text, ""},
        {"utf-16 words", QKUtf16WithMark(QStringLiteral("apple\tq\ta\r\n"), true), Kind::Text, ""},
        {"empty", "", Kind::Text, ""},
        {"program",
         "\x7f"
         "ELF\x02\x01\x01\0\0\0"s,
         Kind::Other, "a program"},
        {"script", "#!/bin/sh\necho hi\n", Kind::Other, "a script (a program)"},
        {"windows program", "MZ\x90\0\x03\0\0\0"s, Kind::Other, "a Windows program"},
        {"word MZ", "MZ\tq\ta\n", Kind::Text, ""},
        {"png", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s, Kind::Other, "a PNG picture"},
        {"jpeg", "\xff\xd8\xff\xe0\0\x10JFIF"s, Kind::Other, "a JPEG picture"},
        {"webp", "RIFF\x10\0\0\0WEBPVP8 "s, Kind::Other, "a WebP picture"},
        {"pdf", "%PDF-1.7\n", Kind::Other, "a PDF document"},
        {"sqlite", "SQLite format 3\0\x10\0"s, Kind::Other, "an SQLite database"},
        {"zeros", "abc\0def"s, Kind::Other, "binary data, not text"},
    };
    for (const Case& c : cases) {
        const QKFileKind kind = QKRecogniseBytes(c.head);
        EXPECT_EQ(kind.kind, c.kind) << c.name;
        // The description is filled only for the kind Other; the kinds that can be imported leave
        // it empty.
        EXPECT_EQ(kind.what.toStdString(), c.what) << c.name;
    }
}

TEST(FileKind, OfRealFiles) {
    struct FileCase {
        QString path;
        Kind kind;
    };
    const TestFolder folder;
    WriteBytes(folder.Path("words.txt"), "apple\tWhat is it?\ta fruit\r\n");
    // On Linux /proc/self/exe leads to the running test itself, which gives a real program without
    // keeping one among the test data. A .zip counts as an Anki package here, like .apkg and
    // .colpkg.
    const FileCase cases[] = {
        {QStringLiteral(QK_DECK_FILES "/words.apkg"), Kind::AnkiPackage},
        {QStringLiteral(QK_DECK_FILES "/words-newest.colpkg"), Kind::AnkiPackage},
        {QStringLiteral(QK_DECK_FILES "/no-collection.zip"), Kind::AnkiPackage},
        {QStringLiteral(QK_KVTML_DATA "/en/animals.kvtml"), Kind::Kvtml},
        {QStringLiteral(QK_KVTML_DATA "/nb/animals.kvtml"), Kind::Kvtml},
        {QString::fromStdString(folder.Path("words.txt")), Kind::Text},
        {QStringLiteral(QK_SOURCE_DIR "/doc/study-screen.png"), Kind::Other},
        {QStringLiteral("/proc/self/exe"), Kind::Other},
    };
    for (const FileCase& c : cases)
        EXPECT_EQ(QKRecogniseFile(c.path).kind, c.kind) << c.path.toStdString();
    const QString program = QStringLiteral("/proc/self/exe");
    // The message names the last part of the path as it was given, "exe", not the program the link
    // leads to.
    EXPECT_EQ(
        QKNotImportable(program, QKRecogniseFile(program)).toStdString(),
        "exe is a program, not an Anki package, a KVTML word list or a text file; nothing was imported.");
    try {
        QKRecogniseFile(QString::fromStdString(folder.Path("missing.apkg")));
        // Without this line a call that throws nothing would let the test pass.
        ADD_FAILURE() << "a missing file has no kind";
    } catch (const QKDeckError& error) {
        EXPECT_TRUE(error.message.startsWith("Cannot read missing.apkg")) << error.message.toStdString();
    }
}
