/*
 * Checks how a set's files fare when several programs or computers work on them: the names they
 * carry, the lock, the journal, the histories and the conflict copies. Another computer is played
 * by a SetProgram in a folder of its own, whose files are then renamed into the first folder under
 * a synchroniser's names. A killed program is played by closing its history and clearing its
 * records without SaveFileSet. What it answered must then come back when another program loads the
 * same path, and conflict copies are merged by the next SaveFileSet.
 */
#include "SetProgram.h"
#include "store/QKBackups.h"
#include "store/QKDateTime.h"
#include "store/QKFileIO.h"
#include "store/QKHistoryFile.h"
#include "support/TestSupport.h"
#include "sync/QKComputer.h"
#include "sync/QKConflictCopies.h"
#include "sync/QKMergeMessages.h"
#include "sync/clsQKLexoradManager.h"

#include <QDir>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

TEST(ConflictCopies, EachSynchronisersNameIsKnownAndNoOtherFile) {
    struct Case {
        const char* name;
        const char* extension; // empty: not a copy of the set "english"
        const char* maker;
    };
    // The last six names are near misses: the set's own file, another computer's history, a set
    // whose name merely begins the same, a date of seven digits, an extension that is not merged,
    // and a copy with something behind its extension.
    const Case cases[] = {
        {"english.sync-conflict-20261215-103000-ABCDEF1.wrd", "wrd", "Syncthing"},
        {"english.sync-conflict-20261215-103000-7QX2ZZ9.log", "log", "Syncthing"},
        {"english (conflicted copy 2026-12-15 103000).stg", "stg", "Nextcloud"},
        {"english_conflict-20261215-103000.cfg", "cfg", "Nextcloud"},
        {"english (laptop's conflicted copy 2026-12-15).wrd", "wrd", "Dropbox"},
        {"english (Anna's Mac's conflicted copy 2026-12-15 (1)).wrd", "wrd", "Dropbox"},
        {"english (conflict_on_2026-12-15).wrd", "wrd", "Unison"},
        {"english (conflict #1_on_2026-12-15).stg", "stg", "Unison"},
        {"english.wrd", "", ""},
        {"english.laptop-3fa2c1d9.log", "", ""},
        {"english2.sync-conflict-20261215-103000-ABCDEF1.wrd", "", ""},
        {"english.sync-conflict-2026121-103000-ABCDEF1.wrd", "", ""},
        {"english.sync-conflict-20261215-103000-ABCDEF1.jnl", "", ""},
        {"english (conflicted copy 2026-12-15 103000).wrd.tmp", "", ""},
    };
    for (const Case& c : cases) {
        // A fresh copy for each name, so that a refused name must leave extension and maker empty
        // and cannot pass on what the name before it filled in.
        QKConflictCopy copy;
        EXPECT_EQ(QKParseConflictName("english", c.name, copy), *c.extension != '\0') << c.name;
        EXPECT_EQ(copy.extension, c.extension) << c.name;
        EXPECT_EQ(copy.maker, c.maker) << c.name;
    }
    // A set whose name has characters that patterns give a meaning to.
    QKConflictCopy copy;
    // The set's name has to match literally. Read as a pattern, "(1)" would be a group that
    // matches a bare "1", and this copy would be missed.
    EXPECT_TRUE(QKParseConflictName("my (1) words+",
                                    "my (1) words+.sync-conflict-20261215-103000-ABCDEF1.wrd", copy));
    // An unescaped "s+" would accept "wordss" as well and take in another set's copy.
    EXPECT_FALSE(QKParseConflictName("my (1) words+",
                                     "my (1) wordss.sync-conflict-20261215-103000-ABCDEF1.wrd", copy));
}

TEST(Computers, EachComputerWritesFilesOfItsOwn) {
    // The name starts with the host name up to its first dot, in lower case. The second argument
    // keeps computers of one host name apart, and the same pair has to give the same name each
    // time, or a computer would lose track of its own files.
    const std::string laptop = QKComputer::NameFor("Laptop.home.example", "0123456789abcdef0123456789abcdef");
    EXPECT_TRUE(laptop.starts_with("laptop-")) << laptop;
    EXPECT_TRUE(QKComputer::IsName(laptop));
    EXPECT_NE(laptop, QKComputer::NameFor("laptop", "fedcba9876543210fedcba9876543210"))
        << "two computers that share a host name";
    EXPECT_EQ(laptop, QKComputer::NameFor("Laptop.home.example", "0123456789abcdef0123456789abcdef"));
    // The "ü", two bytes in UTF-8, becomes one dash and the space another: "Büro PC" begins
    // "b-ro-p".
    EXPECT_EQ(QKComputer::NameFor("Büro PC", "x").substr(0, 6), "b-ro-p") << "only letters, digits and -";
    EXPECT_TRUE(QKComputer::NameFor("", "x").starts_with("computer-"));
    // A conflict copy's middle part also looks like words joined by dashes. Were it taken for a
    // computer's name, AllFiles would count the copy as one more computer's history.
    EXPECT_FALSE(QKComputer::IsName("sync-conflict-20261215-103000-ABCDEF1"));
    EXPECT_TRUE(QKComputer::IsName(QKComputer::Name()));

    TestFolder folder;
    const std::string set = folder.Path("s.wrd");
    // Of these five, AllFiles may return the first two. The others are a conflict copy, a history
    // of the set "t" and a journal; the file written next, under this computer's name, makes the
    // third result.
    for (const char* name : {"s.log", "s.desktop-0a1b2c3d.log", "s.sync-conflict-20261215-103000-ABCDEF1.log",
                             "t.desktop-0a1b2c3d.log", "s.desktop-0a1b2c3d.jnl"})
        WriteBytes(folder.Path(name), "x");
    WriteBytes(QKComputer::OwnFile(set, "log"), "x");
    const std::vector<std::string> histories = QKComputer::AllFiles(set, "log");
    ASSERT_EQ(histories.size(), 3u);
    EXPECT_EQ(histories[0], folder.Path("s.log")) << "an older version's shared history first";
    // The shared history has a fixed place, but these two are searched for, so the test does not
    // depend on how this computer's name sorts against "desktop".
    EXPECT_NE(std::find(histories.begin(), histories.end(), folder.Path("s.desktop-0a1b2c3d.log")),
              histories.end());
    EXPECT_NE(std::find(histories.begin(), histories.end(), QKComputer::OwnFile(set, "log")),
              histories.end());
}

TEST(SetLock, OnlyALiveHolderOnThisComputerStopsTheSet) {
    TestFolder folder;
    const std::string set = folder.Path("s.wrd");
    const std::string lockFile = QKSetLock::LockFileName(set);

    // A sandboxed program's own pid namespace: the file names process 1, which is alive here, yet nothing
    // holds the file.
    WriteBytes(lockFile, "1\nqklexorad-cli\n" + QDir::root().dirName().toStdString() + "\n");
    {
        // The inner scope ends this lock before the test looks for its file.
        QKSetLock lock;
        EXPECT_EQ(lock.Lock(set), QKSetLock::Result::Locked);
    }
    EXPECT_FALSE(QKPathExists(lockFile)) << "the lock goes with its holder";

    // Another program of this computer holds the file.
    QProcess holder;
    // -o: the lock stays with flock itself, which the test ends, and not with the shell it starts.
    holder.start(QStringLiteral("flock"),
                 {QStringLiteral("-o"), QString::fromStdString(lockFile), QStringLiteral("-c"),
                  QStringLiteral("printf '4242\\nQKLexorad\\nlaptop\\n' >'%1'; echo held; exec sleep 20")
                      .arg(QString::fromStdString(lockFile))});
    // The shell prints "held" after flock has the lock and the three lines are in the file, so
    // waiting for output keeps the next Lock from running too early.
    ASSERT_TRUE(holder.waitForReadyRead(30000));
    QKSetLock lock;
    // The holder sleeps for 20 seconds and so still has the file when a Lock given 300
    // milliseconds returns.
    EXPECT_EQ(lock.Lock(set, std::chrono::milliseconds(300)), QKSetLock::Result::Busy);
    // The process number is made up, which shows that the text is put together from the file's
    // three lines: number, program, computer.
    EXPECT_EQ(lock.Holder().toStdString(), "process 4242 (QKLexorad) on laptop");
    holder.kill();
    // Without this wait the killed process could still hold the file when Lock is tried again. The
    // file itself stays behind with the dead holder's lines, and they must not count.
    holder.waitForFinished();
    EXPECT_EQ(lock.Lock(set), QKSetLock::Result::Locked) << "a holder that died lets go";

    // A lock that a synchroniser brought from another computer is another computer's file.
    WriteBytes(folder.Path("t.laptop-0a1b2c3d.lock"), "4242\nQKLexorad\nlaptop\n");
    QKSetLock other;
    EXPECT_EQ(other.Lock(folder.Path("t.wrd")), QKSetLock::Result::Locked);
}

using Program = SetProgram;

// A set named in Latin-1 ("café" with one byte that is not UTF-8), as an old archive unpacks: every file
// beside it carries the name's bytes, and the program finds them all.
TEST(SetFiles, ASetWhoseNameIsNotTextKeepsItsBytes) {
    TestFolder folder;
    // In Latin-1 the byte E9 is "é", but alone at the end of a name it is not valid UTF-8. A path
    // that went through QString as UTF-8 on its way would come back with other bytes and name no
    // file.
    const std::string stem = folder.Root() + "/caf\xe9";
    const std::string path = stem + ".wrd";
    {
        Program maker(folder);
        maker.manager.SetPaths(path);
        maker.manager.CreateFileSet();
        FillStages(maker.stages, {1.0});
        AddItem(maker.records, "a", 1.0);
        ASSERT_TRUE(maker.manager.SaveFileSet());
    }
    const std::string otherHistory = stem + ".desktop-0a1b2c3d.log";
    WriteBytes(otherHistory, "");
    // The copy has the same bytes as the set, so the merge has no item to change and the test is
    // about finding and moving the file.
    const std::string conflict = stem + ".sync-conflict-20261215-103000-ABCDEF1.wrd";
    WriteBytes(conflict, ReadBytes(path));

    Program program(folder);
    ASSERT_EQ(program.manager.LockSet(path), QKSetLock::Result::Locked);
    const std::vector<std::string> names = QKFolderEntries(folder.Root());
    // The folder is searched for the raw bytes, which proves that the lock file was made under the
    // unchanged name and not under a converted one.
    EXPECT_NE(std::find(names.begin(), names.end(), "caf\xe9." + QKComputer::Name() + ".lock"), names.end());
    ASSERT_TRUE(program.Open(path));
    const std::vector<std::string> histories = program.manager.HistoryFileNames();
    EXPECT_NE(std::find(histories.begin(), histories.end(), otherHistory), histories.end());
    const std::vector<QKConflictCopy> copies = QKFindConflictCopies(path);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].path, conflict);

    // One save does both things checked below: it puts a backup with the single item "a" into the
    // backup folder, and it moves the conflict copy away.
    ASSERT_TRUE(program.manager.SaveFileSet());
    const std::vector<QKBackup> daily = QKBackups(path, folder.Path("backups")).List();
    ASSERT_EQ(daily.size(), 1u) << "the day's copy";
    EXPECT_EQ(daily[0].items, 1);
    ASSERT_EQ(program.manager.LastSave().conflictCopies.size(), 1u);
    EXPECT_TRUE(QKFileExists(program.manager.LastSave().conflictCopies[0].movedTo));
}

// Starts each test with a saved set "s" of the items a, b and c. All programs here run on one
// computer and so share one QKComputer name; files that are to be another computer's must be
// renamed, or they would land on this one's.
class TwoComputers : public ::testing::Test {
protected:
    void SetUp() override {
        Program maker(folder);
        maker.manager.SetPaths(path);
        maker.manager.CreateFileSet();
        // Four stages, numbered 0 to 3. On an item not answered before, the tests expect
        // Remembered to lead to stage 1 and GoodRemembered to stage 3.
        FillStages(maker.stages, {kSecond * 5, 1.0, 3.0, 30.0});
        for (const char* spelling : {"a", "b", "c"})
            AddItem(maker.records, spelling, QKNow() - 1.0);
        ASSERT_TRUE(maker.manager.SaveFileSet());
    }
    // The other computer's version of the set arrives as a synchroniser puts it: its files replace these,
    // and its history comes under its own name.
    void Arrive(const TestFolder& other) {
        // The files are moved, not copied, so the other folder has no set afterwards. This
        // folder's journal is left alone, as a synchroniser that brings only these files would
        // leave it.
        for (const char* name : {"s.wrd", "s.stg", "s.cfg"})
            ASSERT_EQ(std::rename(other.Path(name).c_str(), folder.Path(name).c_str()), 0);
        // Both sides wrote their history under the same computer name. Without the new name this
        // file would replace the history already here.
        ASSERT_EQ(std::rename(QKComputer::OwnFile(other.Path("s.wrd"), "log").c_str(),
                              folder.Path("s.desktop-0a1b2c3d.log").c_str()),
                  0);
    }
    // Takes no history and no journal along, so the other computer starts from the saved items
    // alone.
    void CopySetTo(const TestFolder& other) {
        for (const char* name : {"s.wrd", "s.stg", "s.cfg"})
            WriteBytes(other.Path(name), ReadBytes(folder.Path(name)));
    }
    TestFolder folder;
    // Built from folder, and members are initialised in the order of declaration, so it has to
    // stay below it.
    const std::string path = folder.Path("s.wrd");
    // Times count in days: an hour is 1/24, about 0.0417.
    const double hour = 1.0 / 24;
};

TEST_F(TwoComputers, AJournalDoesNotUndoAnswersGivenLaterElsewhere) {
    TestFolder desktop;
    // Copied before anyone answers, so that both computers start from the same items.
    CopySetTo(desktop);
    {
        auto laptop = std::make_unique<Program>(folder);
        ASSERT_TRUE(laptop->Open(path));
        laptop->Answer("a", QKAnswerKind::Remembered, QKNow());
        laptop->Answer("b", QKAnswerKind::Remembered, QKNow());
        // killed here, offline: the answers are in its journal only
        laptop->manager.History().Close();
        laptop->records.Clear();
    }
    {
        Program later(desktop);
        ASSERT_TRUE(later.Open(desktop.Path("s.wrd")));
        // An hour after the laptop's answer to the same item. The time of an answer decides which
        // one stands, not the order in which the files are read.
        later.Answer("a", QKAnswerKind::GoodRemembered, QKNow() + hour);
        ASSERT_TRUE(later.manager.SaveFileSet());
        // The history is closed before Arrive moves its file away.
        later.manager.History().Close();
    }
    Arrive(desktop);

    Program restarted(folder);
    ASSERT_TRUE(restarted.Open(path));
    EXPECT_EQ(restarted.StageOf("a"), 3) << "the desktop's later GoodRemembered stands";
    EXPECT_EQ(restarted.StageOf("b"), 1) << "the laptop's own answer comes back";
    // Both answers are in the journal, but "a" has a later one in the files that arrived, so "b"
    // alone counts.
    EXPECT_EQ(restarted.manager.BroughtBack(), 1u);
    EXPECT_TRUE(QKMergeMessages::BroughtBack(1).contains(QLatin1String("1")));
}

TEST_F(TwoComputers, ConflictCopiesAreMergedAndKeptWithTheBackups) {
    // The set as it was before the laptop's answer; it is put back below as the version that the
    // synchroniser kept.
    const std::string before = ReadBytes(path);
    {
        Program laptop(folder);
        ASSERT_TRUE(laptop.Open(path));
        laptop.Answer("a", QKAnswerKind::Remembered, QKNow());
        ASSERT_TRUE(laptop.manager.SaveFileSet());
    }
    // The synchroniser kept the other computer's version and put the laptop's beside it.
    const std::string copy = folder.Path("s.sync-conflict-20261215-103000-ABCDEF1.wrd");
    ASSERT_EQ(std::rename(path.c_str(), copy.c_str()), 0);
    WriteBytes(path, before);
    const std::string damaged = folder.Path("s (conflicted copy 2026-12-15 103000).wrd");
    WriteBytes(damaged, "not a record file");
    QKHistoryEntry split;
    split.kind = QKAnswerKind::Forgot;
    // Two days back, older than the laptop's answer, so that its place in the merged history can
    // be told from its time.
    split.time = QKNow() - 2.0;
    split.spelling = "c";
    const std::string history = folder.Path("s_conflict-20261215-103000.log");
    {
        QKHistoryWriter writer(history);
        ASSERT_TRUE(writer.Append(split));
    }

    Program desktop(folder);
    ASSERT_TRUE(desktop.Open(path));
    // Nothing has written to the set since it was opened; the copies lying beside it are enough to
    // ask for a merge.
    ASSERT_TRUE(desktop.manager.ChangedOutside());
    ASSERT_TRUE(desktop.manager.SaveFileSet());
    EXPECT_EQ(desktop.StageOf("a"), 1) << "the laptop's answer, which the copy held";
    const QKSaveReport& report = desktop.manager.LastSave();
    // The laptop's record file, the damaged one and the split history.
    ASSERT_EQ(report.conflictCopies.size(), 3u);
    EXPECT_FALSE(QKPathExists(copy));
    EXPECT_FALSE(QKPathExists(history));
    EXPECT_TRUE(QKPathExists(damaged)) << "a copy that cannot be read stays where it is";
    const QString message = QKMergeMessages::Merge(report);
    EXPECT_TRUE(message.contains(QLatin1String("s.sync-conflict-20261215-103000-ABCDEF1.wrd")) &&
                message.contains(QLatin1String("Syncthing")) && message.contains(QLatin1String("1 changed")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QLatin1String("cannot be read"))) << message.toStdString();
    const QKHistoryContents merged = QKReadHistory(desktop.manager.HistoryFileName());
    // The laptop ran under this computer's name, so its answer to "a" is already in this file. The
    // answer to "c" is added behind it although it is older.
    ASSERT_EQ(merged.entries.size(), 2u);
    EXPECT_EQ(merged.entries.back(), split) << "the split history's answer joins this computer's";
    for (const QKConflictCopyReport& kept : report.conflictCopies) {
        // An unreadable copy was not moved, so it has no new place to check.
        if (!kept.unreadable) {
            EXPECT_TRUE(QKFileExists(kept.movedTo)) << kept.movedTo;
        }
    }
    // The damaged file is still beside the set. If it counted again, each look at the folder would
    // call for another merge.
    EXPECT_FALSE(desktop.manager.ChangedOutside()) << "a copy that cannot be read is named once";
}

TEST_F(TwoComputers, ConflictCopiesOfOneItemAreMergedOneAfterTheOther) {
    // Two other computers answer the same item; the synchroniser keeps both their record files as conflict
    // copies and brings their histories.
    const struct {
        const char* copy;
        const char* history;
        QKAnswerKind answer;
        double hoursAgo;
    } versions[] = {
        {"s.sync-conflict-20261215-103000-ABCDEF1.wrd", "s.laptop-0a1b2c3d.log", QKAnswerKind::Remembered, 2},
        {"s.sync-conflict-20261215-113000-ABCDEF2.wrd", "s.tablet-1a2b3c4d.log", QKAnswerKind::GoodRemembered,
         1}};
    // An answer here came first.
    Program desktop(folder);
    ASSERT_TRUE(desktop.Open(path));
    desktop.Answer("a", QKAnswerKind::Remembered, QKNow() - 3 * hour);
    // Saved before the loop copies the set, so both other computers build on this answer.
    ASSERT_TRUE(desktop.manager.SaveFileSet());
    int lastStage = -1;
    for (const auto& version : versions) {
        TestFolder elsewhere;
        CopySetTo(elsewhere);
        Program other(elsewhere);
        ASSERT_TRUE(other.Open(elsewhere.Path("s.wrd")));
        other.Answer("a", version.answer, QKNow() - version.hoursAgo * hour);
        // Both also answer "b" from the same starting point. Merged, that has to give stage 1 and
        // not one step for each copy.
        other.Answer("b", QKAnswerKind::Remembered, QKNow() - version.hoursAgo * hour);
        // Overwritten in each round, so it ends as the stage after the answer of one hour ago, the
        // latest of all.
        lastStage = other.StageOf("a");
        ASSERT_TRUE(other.manager.SaveFileSet());
        ASSERT_EQ(std::rename(elsewhere.Path("s.wrd").c_str(), folder.Path(version.copy).c_str()), 0);
        ASSERT_EQ(std::rename(QKComputer::OwnFile(elsewhere.Path("s.wrd"), "log").c_str(),
                              folder.Path(version.history).c_str()),
                  0);
    }
    // Were both stages the same, the check of "a" below could not tell which copy had won.
    ASSERT_NE(lastStage, 2) << "the two answers must leave the item in two places";

    ASSERT_TRUE(desktop.manager.SaveFileSet());
    const QKSaveReport& report = desktop.manager.LastSave();
    ASSERT_EQ(report.conflictCopies.size(), 2u);
    EXPECT_FALSE(report.conflictCopies[0].unreadable || report.conflictCopies[1].unreadable);
    EXPECT_EQ(desktop.StageOf("a"), lastStage) << "the later answer stands, whichever copy comes first";
    EXPECT_EQ(desktop.StageOf("b"), 1);
    // Still three items: merging two copies of the same spellings must add no duplicates.
    EXPECT_EQ(desktop.records.Count(), 3u) << desktop.State();
}

TEST_F(TwoComputers, ASetBehindLinksIsOneSetWhicheverPathOpensIt) {
    TestFolder links;
    // Only these three files are linked. Lock, journal and history have no link, so the program
    // has to find their place from the file behind the link.
    for (const char* name : {"s.wrd", "s.stg", "s.cfg"})
        ASSERT_EQ(::symlink(folder.Path(name).c_str(), links.Path(name).c_str()), 0);
    {
        Program throughLink(links);
        ASSERT_EQ(throughLink.manager.LockSet(links.Path("s.wrd")), QKSetLock::Result::Locked);
        ASSERT_TRUE(throughLink.Open(links.Path("s.wrd")));
        Program direct(folder);
        // Both programs run in this one process, so the lock must also keep out a second manager
        // beside the first.
        EXPECT_EQ(direct.manager.LockSet(path), QKSetLock::Result::Busy) << "held through the link";
        throughLink.Answer("a", QKAnswerKind::Remembered, QKNow());
        EXPECT_EQ(throughLink.manager.JournalFileName(), QKComputer::OwnFile(path, "jnl"));
        // killed here: the answer is in the journal only
        throughLink.manager.History().Close();
        throughLink.records.Clear();
    }
    Program direct(folder);
    ASSERT_TRUE(direct.Open(path));
    EXPECT_EQ(direct.StageOf("a"), 1) << "the journal made through the link is the set's";
    EXPECT_EQ(direct.manager.BroughtBack(), 1u);
}

TEST_F(TwoComputers, AnAnswerIsSafeOnlyInAJournalThatIsThere) {
    Program program(folder);
    ASSERT_TRUE(program.Open(path));
    const std::string journal = program.manager.JournalFileName();
    program.Answer("a", QKAnswerKind::Remembered, QKNow());
    // A synchroniser renames the journal away, or another program removes it.
    ASSERT_EQ(std::rename(journal.c_str(), folder.Path("elsewhere.jnl").c_str()), 0);
    program.Answer("b", QKAnswerKind::Remembered, QKNow());
    EXPECT_TRUE(program.manager.JournalError().ok());
    // The answer to "b" must have made a new journal at the old path, without an error.
    ASSERT_TRUE(QKFileExists(journal));
    QKRemoveFile(journal);
    program.Answer("c", QKAnswerKind::Remembered, QKNow());
    const QKSetJournal::Contents contents = QKSetJournal::Read(journal);
    std::string spellings;
    for (const QKRecordChange& change : contents.changes)
        spellings += change.spelling;
    // The journal was lost twice, so each new one has to repeat the earlier answers. With the
    // latest answer alone this would read "c".
    EXPECT_EQ(spellings, "abc") << "every answer since the last save, in the journal at its path";
}

} // namespace
