/*
 * Reads KVTML word lists into notes of word, explanation and meaning, and checks which lists are
 * refused and with what message. A small list written here fixes the order of the fields, an
 * installed collection checks that no entry gets lost, and hostile or broken documents check the
 * refusals. The helper Refusal turns the outcome of a read into a string, so that refusals can be
 * compared by their text.
 */
#include "decks/QKKvtmlReader.h"
#include "support/TestSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

// Gives the message of the refusal, or "(read)" when the list was accepted. Only QKDeckError is
// caught; another exception passes through and fails the test that called.
std::string Refusal(const QString& path) {
    try {
        QKKvtmlReader().Read(path, {});
        return "(read)";
    } catch (const QKDeckError& error) {
        return error.message.toStdString();
    }
}

// A list as Parley writes one for an English learner whose own language is Chinese: the Chinese identifier
// first, the English one second.
constexpr const char* kParleyList = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE kvtml PUBLIC "kvtml2.dtd" "http://edu.kde.org/kvtml/kvtml2.dtd">
<kvtml version="2.0">
  <information><generator>Parley 2.1</generator><title>Fruit</title></information>
  <identifiers>
    <identifier id="0"><name>Chinese</name><locale>zh_CN</locale></identifier>
    <identifier id="1"><name>English</name><locale>en_US</locale></identifier>
  </identifiers>
  <entries>
    <entry id="0">
      <inactive>false</inactive>
      <translation id="0"><text>苹果</text></translation>
      <translation id="1"><text>apple</text><comment>a round fruit &amp; a tree</comment></translation>
    </entry>
    <entry id="1">
      <translation id="1"><text>pear</text><definition>a sweet fruit, narrow at the top</definition></translation>
      <translation id="0"><text>梨</text></translation>
    </entry>
    <entry id="2">
      <inactive>true</inactive>
      <translation id="0"><text>香蕉</text></translation>
      <translation id="1"><text>banana</text></translation>
    </entry>
    <entry id="3">
      <translation id="1"><text>  grape
        fruit </text><paraphrase>a large citrus fruit</paraphrase></translation>
    </entry>
  </entries>
  <lessons><container><name>Lesson 1</name><entry id="0"/></container></lessons>
</kvtml>
)";

} // namespace

TEST(KvtmlReader, AParleyListGivesTheWordItsExplanationAndItsMeaning) {
    const TestFolder folder;
    WriteBytes(folder.Path("fruit.kvtml"), kParleyList);
    const QKDeck deck = QKKvtmlReader().Read(QString::fromStdString(folder.Path("fruit.kvtml")), {});
    // Four entries are in the list, and the inactive one becomes no note but is counted apart.
    ASSERT_EQ(deck.notes.size(), 3u);
    // The word comes from the English identifier although that is the second one, and the order of
    // the translations inside an entry does not matter either, as "pear" shows. The explanation
    // may stand in a comment, a definition or a paraphrase; the three notes use one each.
    EXPECT_EQ(deck.notes[0].fields, (QStringList{"apple", "a round fruit & a tree", "苹果"}));
    EXPECT_EQ(deck.notes[1].fields, (QStringList{"pear", "a sweet fruit, narrow at the top", "梨"}));
    // The line break and blanks inside "grape fruit" shrink to one blank. The missing Chinese
    // translation leaves an empty third field, so the positions of the fields stay the same.
    EXPECT_EQ(deck.notes[2].fields, (QStringList{"grape fruit", "a large citrus fruit", ""}));
    EXPECT_EQ(deck.inactive, 1u);
    for (const QKDeckNote& note : deck.notes)
        EXPECT_EQ(note.schedule.kind, QKDeckSchedule::Kind::New);
}

// Every list of Debian's kdeedu-kvtml-data: those of KVTML 2 come in whole, the older ones are refused.
TEST(KvtmlReader, ReadsEveryListOfDebiansCollection) {
    int read = 0;
    int refused = 0;
    QDirIterator lists(QStringLiteral(QK_KVTML_DATA), {QStringLiteral("*.kvtml")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (lists.hasNext()) {
        const QString path = lists.next();
        const std::string bytes = ReadBytes(path.toStdString());
        // The version is looked up in the raw bytes, apart from the reader, so that the test does
        // not lean on the code it checks.
        const bool second = bytes.find("<kvtml version=\"2.0\"") != std::string::npos;
        // Lessons name entries too; the entries themselves stand in <entries>.
        const std::size_t end = bytes.find("</entries>");
        std::size_t entries = 0;
        // The blank in "<entry " keeps "<entries>" from matching. If "<entries>" is missing, the
        // inner find gives npos, the outer one then gives npos too, and the loop does not run.
        for (std::size_t at = bytes.find("<entry ", bytes.find("<entries>")); at < end;
             at = bytes.find("<entry ", at + 1))
            ++entries;
        if (!second) {
            EXPECT_TRUE(
                Refusal(path).find("is a KVTML file of version 1, which this program does not read") !=
                std::string::npos)
                << path.toStdString();
            ++refused;
            continue;
        }
        // One of them is in Latin-1 while it says it is UTF-8.
        QStringDecoder utf8(QStringDecoder::Utf8);
        // Decoded only for its side effect: hasError() can tell something only after the bytes
        // have gone through. The decoder keeps state, which is why each list gets a new one.
        [[maybe_unused]] const QString decoded = utf8(QByteArray::fromStdString(bytes));
        if (utf8.hasError()) {
            // A position of 0 means that the message starts with the file's name; the line number
            // after it is left open.
            EXPECT_EQ(Refusal(path).find(QFileInfo(path).fileName().toStdString() +
                                         " is a damaged KVTML file (line "),
                      0u)
                << path.toStdString();
            ++refused;
            continue;
        }
        const QKDeck deck = QKKvtmlReader().Read(path, {});
        // Notes and inactive entries together must give the count from the raw bytes, so an entry
        // dropped in silence shows up here.
        EXPECT_EQ(deck.notes.size() + deck.inactive, entries) << path.toStdString();
        ++read;
    }
    // With an empty or missing folder the loop would run no check at all; these two lines make
    // that a failure.
    EXPECT_GT(read, 300);
    EXPECT_GT(refused, 0);

    const QKDeck animals = QKKvtmlReader().Read(QStringLiteral(QK_KVTML_DATA "/en/animals.kvtml"), {});
    ASSERT_EQ(animals.notes.size(), 44u);
    // A list in one language gives two fields, without an empty third one for the meaning.
    EXPECT_EQ(animals.notes.front().fields, (QStringList{"bear", "Large heavy animal with thick fur"}));
    const QKDeck objects = QKKvtmlReader().Read(QStringLiteral(QK_KVTML_DATA "/en/objects.kvtml"), {});
    // A list whose entries are all inactive is read without an error and gives no notes.
    EXPECT_EQ(objects.notes.size(), 0u);
    EXPECT_EQ(objects.inactive, 29u);
    // A list without an English identifier gives the words of its first language.
    const QKDeck german = QKKvtmlReader().Read(QStringLiteral(QK_KVTML_DATA "/de/animals.kvtml"), {});
    ASSERT_FALSE(german.notes.empty());
    EXPECT_EQ(german.notes.front().fields.front(), "Katze");
}

TEST(KvtmlReader, RefusesWhatItCannotReadAndResolvesNothingFromOutside) {
    const TestFolder folder;
    WriteBytes(folder.Path("secret.txt"), "SECRET");
    const std::string secretUrl = "file://" + folder.Path("secret.txt");
    struct Case {
        const char* name;
        std::string xml;
        const char* says;
    };
    // The expected texts are beginnings only, since the parser's own words may follow. In
    // "laughs.kvtml" the entities nest: b is ten times a, c a hundred, d a thousand and e ten
    // thousand, so five times &e; would grow to 50,000 copies of a. Such a list has to be refused
    // as damaged.
    const Case cases[] = {
        {"newer.kvtml", R"(<?xml version="1.0"?><kvtml version="3.0"><entries/></kvtml>)",
         "newer.kvtml is a KVTML file of version 3.0, which this program does not read"},
        {"cut.kvtml", "<?xml version=\"1.0\"?>\n<kvtml version=\"2.0\"><entries><entry id=\"0\"><translation",
         "cut.kvtml is a damaged KVTML file (line 2: "},
        {"root.kvtml", R"(<?xml version="1.0"?><words version="2.0"/>)",
         "root.kvtml is a damaged KVTML file (line 1: its root is not <kvtml>)"},
        {"laughs.kvtml",
         R"(<?xml version="1.0"?><!DOCTYPE kvtml [<!ENTITY a "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa">
<!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;"><!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">
<!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;"><!ENTITY e "&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;">]>
<kvtml version="2.0"><identifiers><identifier id="0"><locale>en</locale></identifier></identifiers>
<entries><entry id="0"><translation id="0"><text>&e;&e;&e;&e;&e;</text></translation></entry></entries></kvtml>)",
         "laughs.kvtml is a damaged KVTML file"},
    };
    for (const Case& c : cases) {
        WriteBytes(folder.Path(c.name), c.xml);
        const std::string message = Refusal(QString::fromStdString(folder.Path(c.name)));
        // rfind with position 0 looks at the start alone, which makes this a test for a prefix.
        EXPECT_EQ(message.rfind(c.says, 0), 0u) << message;
        EXPECT_TRUE(message.ends_with("nothing was imported.")) << message;
    }

    // The outside file is named twice, once as the external DTD and once as an entity used in the
    // comment, so both ways of loading it are tried.
    WriteBytes(
        folder.Path("outside.kvtml"),
        "<?xml version=\"1.0\"?><!DOCTYPE kvtml SYSTEM \"" + secretUrl + "\" [<!ENTITY secret SYSTEM \"" +
            secretUrl +
            "\">]><kvtml version=\"2.0\"><identifiers><identifier id=\"0\"><locale>en</locale>"
            "</identifier></identifiers><entries><entry id=\"0\"><translation id=\"0\"><text>word</text>"
            "<comment>&secret;</comment></translation></entry></entries></kvtml>");
    const std::string outside = Refusal(QString::fromStdString(folder.Path("outside.kvtml")));
    // Both outcomes are allowed: the list may be read without the entity's text or refused. In
    // neither case may the content of the outside file appear, in a field or in the message.
    // Refusal keeps no deck, so the list is read a second time to look at its fields.
    if (outside == "(read)") {
        const QKDeck deck = QKKvtmlReader().Read(QString::fromStdString(folder.Path("outside.kvtml")), {});
        ASSERT_EQ(deck.notes.size(), 1u);
        EXPECT_FALSE(deck.notes[0].fields.join(' ').contains("SECRET")) << "an external entity was resolved";
    } else {
        EXPECT_EQ(outside.find("SECRET"), std::string::npos) << outside;
    }
}
