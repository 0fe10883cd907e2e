/*
 * Drives the command-line program through create, import, export, stats, backups and restore, and
 * checks exit status, output and the bytes left in the files. Nearly all tests begin with create,
 * because the other commands need an existing set together with its stages. Refused commands must
 * leave the set's bytes unchanged. The later tests run several processes on one set, or hold its
 * lock in the test process, to show that writers wait for each other while readers do not.
 */
#include "CliFixture.h"
#include "sync/QKSetLock.h"

#include <QDate>
#include <regex>
#include <unistd.h>

TEST_F(CliTest, CreateMakesTheSetTheMenuCommandWouldAndRefusesToOverwrite) {
    CliRun run = Cli({"create", "me.wrd"});
    ASSERT_EQ(run.status, 0) << run.err;
    // A new set is four zero bytes; a later test writes the same bytes by hand to get an empty set
    // back.
    EXPECT_EQ(Bytes("me.wrd"), std::string(4, '\0'));
    EXPECT_EQ(Bytes("me.stg").size(), 108u);
    const std::string settings = Bytes("me.cfg");
    ASSERT_EQ(settings.size(), 44u);
    // The length is given because the literal holds zero bytes, at the first of which a plain C
    // string would end.
    EXPECT_EQ(settings.substr(0, 4), std::string("\x01\0\0\0", 4)) << "the startup tip is still to come";

    // Different contents go in first, so that an overwrite by the second create would show.
    Write("me.wrd", "keep");
    run = Cli({"create", "me.wrd"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(Lines(run.err), 1);
    EXPECT_EQ(Bytes("me.wrd"), "keep");
}

TEST_F(CliTest, ImportExportAndStats) {
    ASSERT_EQ(Cli({"create", "me.wrd"}).status, 0);
    // The list mixes what other programs write: a byte order mark, all three kinds of line end and
    // a last line without one. The fifth field is the stage. With a limit of 2, apple takes the
    // first place, cherry goes in at stage 4 without taking any, and banana takes the second; the
    // two lines after it add nothing, which makes 3.
    Write("words.txt",
          "\xEF\xBB\xBF"
          "apple\tWhat is it?\ta fruit\r\ncherry\tq\ta\t\t4\rbanana\tq\ta\nApple\tx\ty\ndate\tq\ta");
    CliRun run = Cli({"import", "me.wrd", "words.txt", "--limit", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "3\n") << "cherry goes in at stage 4 and uses up no limit";
    // The limit kept date out before, so it is still new here, and with elder the set comes to 5
    // items.
    run = Cli({"import", "me.wrd", "-"}, "date\tq\ta\nelder\n");
    EXPECT_EQ(run.out, "2\n");

    run = Cli({"export", "me.wrd"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out), 5);
    EXPECT_NE(run.out.find("apple\tWhat is it?\ta fruit\t"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\t4\n"), std::string::npos);

    run = Cli({"stats", "me.wrd"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The text is compared up to "next:", whose time depends on the clock and is checked for its
    // form alone. The item at stage 4 is due at once like the four at stage0, hence 5 due.
    EXPECT_EQ(
        run.out.substr(0, run.out.find("next:")),
        "total: 5\ndue: 5\nstage0: 4\nstage1: 0\nstage2: 0\nstage3: 0\nstage4: 1\nstage5: 0\nstage6: 0\n"
        "stage7: 0\nstage8: 0\nstage9: 0\nstage10: 0\nstage11: 0\nstage12: 0\n");
    EXPECT_TRUE(std::regex_search(run.out.substr(run.out.find("next:")),
                                  std::regex("^next: \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\n")))
        << run.out;
}

TEST_F(CliTest, AConversionErrorNamesTheLineAndKeepsTheItemsBeforeIt) {
    ASSERT_EQ(Cli({"create", "me.wrd"}).status, 0);
    // The third line has "2x" where the stage belongs. The two items before it are saved although
    // the status is 1, and the line after it is not read into the set, so the total is 2.
    const CliRun run = Cli({"import", "me.wrd", "-"}, "one\ntwo\nthree\tq\ta\t\t2x\nfour\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "qklexorad-cli: line 3: '2x' is not a valid integer value\n");
    const CliRun stats = Cli({"stats", "me.wrd"});
    EXPECT_EQ(stats.out.substr(0, 9), "total: 2\n");
}

TEST_F(CliTest, ASetThatCannotBeLoadedWholeIsNeverWritten) {
    ASSERT_EQ(Cli({"create", "me.wrd"}).status, 0);
    // 4 + 7 = 11 bytes, the length given because of the zeros among them.
    const std::string damaged("\x03\0\0\0garbage", 11);
    Write("me.wrd", damaged);
    for (const QStringList& arguments : {QStringList{"import", "me.wrd", "-"},
                                         QStringList{"export", "me.wrd"}, QStringList{"stats", "me.wrd"}}) {
        // Import is offered a good line, so that a write in spite of the damage would change the
        // bytes.
        const CliRun run = Cli(arguments, "new\tq\ta\n");
        EXPECT_EQ(run.status, 1) << arguments.join(' ').toStdString();
        EXPECT_EQ(Lines(run.err), 1);
        EXPECT_EQ(Bytes("me.wrd"), damaged);
    }
    // The set itself is sound again here; the empty file of stages alone has to stop the import.
    Write("me.wrd", std::string(4, '\0'));
    Write("me.stg", "");
    EXPECT_EQ(Cli({"import", "me.wrd", "-"}, "new\n").status, 1) << "no stages";
    EXPECT_EQ(Bytes("me.wrd"), std::string(4, '\0'));
    EXPECT_EQ(Cli({"stats", "nothing.wrd"}).status, 1);
    EXPECT_EQ(Cli({"frobnicate"}).status, 1);
    EXPECT_EQ(Cli({"--help"}).status, 0);
}

namespace {

// One line of a new item for each of count spellings that start with prefix.
std::string ItemLines(const std::string& prefix, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += prefix + std::to_string(i) + "\tq\ta\n";
    return text;
}

} // namespace

// Each import loads the whole set, adds to it and writes it back. If the second loaded before the
// first had written, its write would drop the first one's 1000 items, and the total would show it.
TEST_F(CliTest, TwoImportsAtOnceIntoALargeSetBothLand) {
    // One import of a set this large can take longer than the usual wait in a sanitizer build on a busy
    // machine; the test is about the two landing, not about the patience of the second.
    environment.insert("QKLEXORAD_LOCK_WAIT", "600");
    ASSERT_EQ(Cli({"create", "big.wrd"}).status, 0);
    Write("big.txt", ItemLines("item", 200000));
    const CliRun first = Cli({"import", "big.wrd", "big.txt"});
    ASSERT_EQ(first.out, "200000\n") << first.err;
    int expected = 200000;
    for (const std::string round : {"1", "2", "3"}) {
        std::vector<std::unique_ptr<QProcess>> imports;
        for (const std::string side : {"a", "b"}) {
            const std::string list = round + side + ".txt";
            // Round and side are part of each spelling, as in "round1a-0", so no item repeats
            // another and all 1000 count as new.
            Write(list.c_str(), ItemLines("round" + round + side + "-", 1000));
            // Start does not wait for the process to end, which lets the two imports of a round
            // overlap.
            imports.push_back(Start({"import", "big.wrd", QString::fromStdString(list)}));
        }
        for (const std::unique_ptr<QProcess>& import : imports) {
            const CliRun run = Finish(*import);
            EXPECT_EQ(run.status, 0) << "round " << round << ": " << run.err;
            EXPECT_EQ(run.out, "1000\n") << "round " << round;
        }
        // Two imports of 1000 each; the total is read after both have ended.
        expected += 2000;
        ASSERT_EQ(Total("big.wrd"), "total: " + std::to_string(expected)) << "round " << round;
    }
}

TEST_F(CliTest, ASetHeldByAnotherProgramIsReadButNotWritten) {
    ASSERT_EQ(Cli({"create", "me.wrd"}).status, 0);
    ASSERT_EQ(Cli({"import", "me.wrd", "-"}, "apple\tq\ta\n").status, 0);
    const std::string before = Bytes("me.wrd");
    // The test process plays the other program, so the refusal must name its process id.
    QKSetLock held;
    ASSERT_EQ(held.Lock(dir.filePath("me.wrd").toStdString()), QKSetLock::Result::Locked);

    CliRun run = Cli({"import", "me.wrd", "-"}, "banana\tq\ta\n");
    EXPECT_EQ(run.status, 1);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // message begins so; what follows the bracket is left open.
    EXPECT_EQ(
        run.err.rfind("qklexorad-cli: me.wrd is in use by process " + std::to_string(::getpid()) + " (", 0),
        0u)
        << run.err;
    EXPECT_EQ(Bytes("me.wrd"), before);
    // Export and stats work while the lock is held, and show the set as last saved.
    run = Cli({"export", "me.wrd"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("apple\tq\ta\t", 0), 0u) << run.out;
    EXPECT_EQ(Total("me.wrd"), "total: 1");

    // Still running after a second means that the import is waiting; its own patience has to be
    // longer than that. Releasing the lock then lets it finish with status 0.
    const std::unique_ptr<QProcess> waiting = Start({"import", "me.wrd", "-"}, "cherry\tq\ta\n");
    EXPECT_FALSE(waiting->waitForFinished(1000)) << "the import did not wait for the set";
    held.Unlock();
    run = Finish(*waiting);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "1\n");
    EXPECT_EQ(Total("me.wrd"), "total: 2");
}

TEST_F(CliTest, AnImportKeepsTheDayCopyThatRestoreBringsBack) {
    const std::string today = QDate::currentDate().toString(Qt::ISODate).toStdString();
    // The set as it stood before today, its copies kept elsewhere.
    environment.insert("XDG_DATA_HOME", dir.filePath("earlier"));
    ASSERT_EQ(Cli({"create", "me.wrd"}).status, 0);
    ASSERT_EQ(Cli({"import", "me.wrd", "-"}, "apple\tq\ta\nbanana\tq\ta\ncherry\tq\ta\n").out, "3\n");
    // What restore has to bring back, taken before the set changes again.
    const std::string old = Cli({"export", "me.wrd"}).out;
    environment.insert("XDG_DATA_HOME", dir.filePath("data"));
    EXPECT_EQ(Cli({"backups", "me.wrd"}).out, "");

    ASSERT_EQ(Cli({"import", "me.wrd", "-"}, "date\tq\ta\n").out, "1\n");
    ASSERT_EQ(Cli({"import", "me.wrd", "-"}, "elder\tq\ta\n").out, "1\n");
    // Two saves leave one copy, holding the 3 items from before the first; the second save does
    // not replace it.
    EXPECT_EQ(Cli({"backups", "me.wrd"}).out, today + "\t3 items\n") << "the day's copy is of its first save";

    const CliRun run = Cli({"restore", "me.wrd", QString::fromStdString(today)});
    ASSERT_EQ(run.status, 0) << run.err;
    // The matches point into run.out, so run has to outlive their use below.
    std::smatch kept;
    ASSERT_TRUE(std::regex_match(run.out, kept,
                                 std::regex("restored \\S+; the files it replaced are the copy (\\S+)\n")))
        << run.out;
    EXPECT_EQ(Cli({"export", "me.wrd"}).out, old);
    // The replaced set, 3 + 1 + 1 = 5 items, is now a copy itself, listed before the day's copy,
    // which the restore has not used up.
    EXPECT_EQ(Cli({"backups", "me.wrd"}).out, kept[1].str() + "\t5 items\n" + today + "\t3 items\n");
}
