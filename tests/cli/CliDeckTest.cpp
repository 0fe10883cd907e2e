// The companion's import of other programs' decks, on files real tools wrote (the fixture decks_files).

#include "CliFixture.h"
#include "store/QKHistoryFile.h"

#include <QDate>
#include <QDir>
#include <map>

namespace {

// Judges an import from outside, by the exported text, the bytes of the set's three files and the
// histories beside them.
class CliDeckTest : public CliTest {
protected:
    // The set's three files, as bytes.
    std::map<std::string, std::string> SetFiles() {
        return {{"wrd", Bytes("me.wrd")}, {"stg", Bytes("me.stg")}, {"cfg", Bytes("me.cfg")}};
    }
    // The exported line of the item of these words; empty when there is none.
    std::string Item(const std::string& words) {
        // The newline put in front lets the first exported line match like the others. With a
        // newline before and a tab after, the words must fill the whole first field: "learning"
        // does not find the line of "a card in learning".
        const std::string out = '\n' + Cli({"export", "me.wrd"}).out;
        const std::size_t at = out.find('\n' + words + '\t');
        // The match starts at the newline before the line, so the text begins one further on and
        // stops short of the next newline. In "\nKiwi\tx\n" these newlines are at 0 and 7, which
        // gives the six characters "Kiwi\tx".
        return at == std::string::npos ? std::string() : out.substr(at + 1, out.find('\n', at + 1) - at - 1);
    }
    // The stage, the last field of an exported line.
    static std::string Stage(const std::string& line) { return line.substr(line.rfind('\t') + 1); }
    // Entries of the imports in the histories beside the set.
    std::vector<std::string> Imported() {
        // Each log that fits the pattern adds to one list, so a spelling imported twice counts
        // twice.
        std::vector<std::string> spellings;
        for (const QString& log : QDir(dir.path()).entryList({QStringLiteral("me.*.log")}))
            for (const QKHistoryEntry& entry : QKReadHistory(dir.filePath(log).toStdString()).entries)
                if (entry.kind == QKAnswerKind::Imported)
                    spellings.push_back(entry.spelling);
        return spellings;
    }
};

const QString kWords = QStringLiteral(QK_DECK_FILES "/words.apkg");

} // namespace

TEST_F(CliDeckTest, AnAnkiPackageComesInWholeWithItsSchedule) {
    const std::string today = QDate::currentDate().toString(Qt::ISODate).toStdString();
    // The set as it stood before today, its copies kept elsewhere.
    environment.insert("XDG_DATA_HOME", dir.filePath("earlier"));
    ASSERT_EQ(Cli({"create", "me.wrd"}).status, 0);
    ASSERT_EQ(Cli({"import", "me.wrd", "-"}, "Kiwi\tthere before\tx\n").out, "1\n");
    // From here on the copies are looked for in another folder, where the text import left none.
    // The package import therefore has to make the day's copy itself, and makes it before adding
    // anything: the copy holds Kiwi alone, the "1 items" expected below.
    environment.insert("XDG_DATA_HOME", dir.filePath("data"));
    const CliRun run = Cli({"import", "me.wrd", kWords});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Items added: 11; already there: 2; notes skipped: 1 (empty Words: 1); suspended cards "
              "brought in as new: 1.\n");
    // Kiwi and the 11 added; the suspended card is one of those 11, not a twelfth.
    EXPECT_EQ(Total("me.wrd"), "total: 12");
    // The stage comes from the card's schedule in the package. The suspended card keeps none of it
    // and starts at 0, as a new item does.
    EXPECT_EQ(Stage(Item("review-30")), "7");
    EXPECT_EQ(Stage(Item("review-400")), "9");
    EXPECT_EQ(Stage(Item("learning")), "1");
    EXPECT_EQ(Stage(Item("suspended")), "0");
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix; the fields after it, the stage among them, are left open.
    EXPECT_EQ(Item("Paris").rfind("Paris\t[…] is the capital of France\tEurope\t", 0), 0u) << Item("Paris");
    EXPECT_EQ(Item("Kiwi").rfind("Kiwi\tthere before\tx\t", 0), 0u) << "the set's own item stays as it was";
    // One entry from the text and 11 from the package: the two items already there leave none.
    EXPECT_EQ(Imported().size(), 12u) << "each item that came in is in the history, the text's one too";
    EXPECT_EQ(Cli({"backups", "me.wrd"}).out, today + "\t1 items\n")
        << "the day's copy was made by the import";

    // The same package again adds nothing; with the fields the other way round, its backs come in.
    EXPECT_EQ(Cli({"import", "me.wrd", kWords}).out,
              "Items added: 0; already there: 13; notes skipped: 1 (empty Words: 1).\n");
    // Words come from field 2, the question from field 1, and 0 leaves the answer empty. The note
    // skipped before for its empty Words now has some, so all 11 + 2 + 1 = 14 come in.
    EXPECT_EQ(Cli({"import", "me.wrd", kWords, "--fields", "2,1,0"}).out,
              "Items added: 14; already there: 0; notes skipped: 0; suspended cards brought in as new: 1.\n");
    EXPECT_EQ(Item("a card in learning").rfind("a card in learning\tlearning\t\t", 0), 0u);
    const CliRun wrong = Cli({"import", "me.wrd", kWords, "--fields", "one,two"});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_EQ(wrong.err,
              "qklexorad-cli: --fields needs field numbers W,Q,A or W,Q (0: none), not 'one,two'\n");
}

TEST_F(CliDeckTest, TheNewestFormatAndAKvtmlListComeIn) {
    ASSERT_EQ(Cli({"create", "me.wrd"}).status, 0);
    // The set is empty at this point, so the one item already there repeats words met earlier in
    // the same package.
    EXPECT_EQ(
        Cli({"import", "me.wrd", QStringLiteral(QK_DECK_FILES "/words-newest.colpkg")}).out,
        "Items added: 12; already there: 1; notes skipped: 1 (empty Words: 1); suspended cards brought in "
        "as new: 1.\n");
    EXPECT_EQ(Stage(Item("review-30")), "7");
    // A package in Anki's newest format also carries a small collection for older programs, whose
    // only note is this sentence. Finding it in the set would mean that the wrong collection had
    // been read.
    EXPECT_EQ(Item("Please update to the latest Anki version, then import the .colpkg/.apkg file again."),
              "");

    // The package's "Bear" is the list's "bear".
    EXPECT_EQ(Cli({"import", "me.wrd", QStringLiteral(QK_KVTML_DATA "/en/animals.kvtml")}).out,
              "Items added: 43; already there: 1; notes skipped: 0.\n");
    EXPECT_EQ(Item("zebra").rfind("zebra\tAfrican animal with black and white stripes\t\t", 0), 0u)
        << Item("zebra");
    EXPECT_EQ(Cli({"import", "me.wrd", QStringLiteral(QK_KVTML_DATA "/en/objects.kvtml")}).out,
              "Items added: 0; already there: 0; notes skipped: 29 (inactive: 29).\n");
}

// Files that are no deck and no text, and decks that cannot be read whole, leave the set exactly as it was.
TEST_F(CliDeckTest, WhatCannotComeInLeavesTheSetAsItWas) {
    ASSERT_EQ(Cli({"create", "me.wrd"}).status, 0);
    ASSERT_EQ(Cli({"import", "me.wrd", "-"}, "apple\tq\ta\n").out, "1\n");
    // Taken after an import that worked, so a refused one has an item to lose, and the list of
    // files already holds what a good import leaves behind.
    const std::map<std::string, std::string> before = SetFiles();
    const QStringList setFiles = QDir(dir.path()).entryList(QDir::Files);
    // The message is only the beginning of what is expected. Cases that end in "(" or ": " leave
    // the detail after it open.
    struct Case {
        QString file;
        std::string message;
    };
    const Case cases[] = {
        {QStringLiteral(QK_SOURCE_DIR "/doc/study-screen.png"),
         "study-screen.png is a PNG picture, not an Anki package, a KVTML word list or a text file; nothing "
         "was "
         "imported."},
        {QStringLiteral(QKLEXORAD_CLI),
         "qklexorad-cli is a program, not an Anki package, a KVTML word list or a text file; nothing was "
         "imported."},
        {QStringLiteral(QK_DECK_FILES "/no-collection.zip"),
         "no-collection.zip is a zip archive that holds no Anki collection; nothing was imported."},
        {QStringLiteral(QK_DECK_FILES "/damaged-page.apkg"),
         "damaged-page.apkg holds a damaged Anki collection ("},
        {QStringLiteral(QK_DECK_FILES "/schema-99.apkg"),
         "schema-99.apkg holds an Anki collection of a kind this program does not read (schema 99); nothing "
         "was "
         "imported."},
        {QStringLiteral(QK_KVTML_DATA "/nb/animals.kvtml"),
         "animals.kvtml is a KVTML file of version 1, which this program does not read (Parley saves it as "
         "KVTML "
         "2); nothing was imported."},
        {dir.filePath("missing.apkg"), "Cannot read missing.apkg: "},
    };
    // The cases share one set that is never made anew, so a case that changed it would fail the
    // later ones too.
    for (const Case& c : cases) {
        const CliRun run = Cli({"import", "me.wrd", c.file});
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("qklexorad-cli: " + c.message, 0), 0u) << run.err;
        EXPECT_EQ(SetFiles(), before) << c.message;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), setFiles)
            << "no journal, no history: " << c.message;
    }
}
