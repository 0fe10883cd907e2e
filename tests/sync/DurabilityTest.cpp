#include "SetProgram.h"
#include "engine/QKReviewRules.h"
#include "store/QKBackups.h"
#include "store/QKDateTime.h"
#include "store/QKFileIO.h"
#include "support/TestSupport.h"
#include "sync/QKComputer.h"
#include "sync/QKMergeMessages.h"
#include "sync/clsQKLexoradManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSysInfo>
#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

using Program = SetProgram;

// A synchroniser finishing a download as this program renames a file onto a name the test chose. It looked
// at the file a moment before, found it as it knew it, and now renames its own version there: just before
// this program's rename, after which it sets the time of whatever then stands under that name to its
// version's, as Syncthing does; or just after. Renames reach the kernel directly, so that nothing else in the
// process changes.
struct SynchroniserRename {
    std::string target;
    std::string version;
    bool afterThisProgram = false;
    bool landed = false;
};
SynchroniserRename* synchroniser = nullptr;

int renameInKernel(int from, const char* old, int to, const char* now, unsigned int flags) {
    return static_cast<int>(::syscall(SYS_renameat2, from, old, to, now, flags));
}

int renameBesideSynchroniser(int from, const char* old, int to, const char* now, unsigned int flags) {
    if (synchroniser == nullptr || synchroniser->landed || synchroniser->target != now)
        return renameInKernel(from, old, to, now, flags);
    synchroniser->landed = true;
    if (synchroniser->afterThisProgram) {
        const int result = renameInKernel(from, old, to, now, flags);
        const int error = errno;
        renameInKernel(AT_FDCWD, synchroniser->version.c_str(), AT_FDCWD, now, 0);
        errno = error;
        return result;
    }
    struct stat version {};
    ::stat(synchroniser->version.c_str(), &version);
    renameInKernel(AT_FDCWD, synchroniser->version.c_str(), AT_FDCWD, now, 0);
    const int result = renameInKernel(from, old, to, now, flags);
    const int error = errno;
    const std::array<timespec, 2> times{version.st_mtim, version.st_mtim};
    ::utimensat(AT_FDCWD, now, times.data(), 0);
    errno = error;
    return result;
}

} // namespace

extern "C" int rename(const char* old, const char* now) noexcept {
    return renameBesideSynchroniser(AT_FDCWD, old, AT_FDCWD, now, 0);
}
extern "C" int renameat2(int from, const char* old, int to, const char* now, unsigned int flags) noexcept {
    return renameBesideSynchroniser(from, old, to, now, flags);
}

namespace {

class DurabilityTest : public ::testing::Test {
protected:
    // A saved set of due items a, b, c, d, e, due in that order.
    void MakeSet() {
        Program maker(folder);
        maker.manager.SetPaths(path);
        maker.manager.CreateFileSet();
        FillStages(maker.stages, {kSecond * 5, 1.0, 3.0, 30.0});
        int i = 0;
        for (const char* spelling : {"a", "b", "c", "d", "e"})
            AddItem(maker.records, spelling, 1.0 + i++);
        ASSERT_TRUE(maker.manager.SaveFileSet());
    }
    // Another program's version of the set, with an item "outside" of its own, waits beside it as
    // other.wrd.
    void WriteOtherVersion() {
        TestFolder elsewhere;
        for (const char* name : {"s.wrd", "s.stg", "s.cfg"})
            WriteBytes(elsewhere.Path(name), ReadBytes(folder.Path(name)));
        Program other(elsewhere);
        ASSERT_TRUE(other.Open(elsewhere.Path("s.wrd")));
        AddItem(other.records, "outside", 9.0);
        ASSERT_TRUE(other.manager.SaveFileSet());
        WriteBytes(folder.Path("other.wrd"), ReadBytes(elsewhere.Path("s.wrd")));
    }
    TestFolder folder;
    const std::string path = folder.Path("s.wrd");
    const std::string journal = QKComputer::OwnFile(path, "jnl");
};

} // namespace

TEST_F(DurabilityTest, EveryAnswerSinceTheLastSaveComesBackAfterACrash) {
    MakeSet();
    auto first = std::make_unique<Program>(folder);
    ASSERT_TRUE(first->Open(path));
    const double now = QKNow();
    QKReview::ForgotFirst(first->records, first->stages, now);
    QKReview::RememberedFirst(first->records, first->stages, now);
    QKReview::GoodRememberedFirst(first->records, first->stages, now);
    first->records.DeleteAt(first->Find("d"));
    {
        const QKChangeGroup rewrite(first->manager);
        first->records.DeleteAt(first->Find("e"));
        clsRecord item;
        ASSERT_TRUE(item.SetTexts("E", "new question", "new answer"));
        first->records.Add(item);
    }
    const std::string answered = first->State();
    // The program dies here: no save, and the record file still holds the five items as they were.
    first.reset();
    ASSERT_TRUE(QKFileExists(journal));

    Program second(folder);
    ASSERT_TRUE(second.Open(path));
    EXPECT_EQ(second.State(), answered);
    EXPECT_STREQ(second.records[second.Find("E")].question, "new question");

    // An entry cut short by the crash is dropped, and the entries before it still count.
    const std::string whole = ReadBytes(journal);
    WriteBytes(journal, whole + std::string("\x30\0\0\0\x01\x02", 6));
    Program third(folder);
    ASSERT_TRUE(third.Open(path));
    EXPECT_EQ(third.State(), answered);

    // Once saved, the journal goes; replaying it over the saved files again would change nothing.
    ASSERT_TRUE(third.manager.SaveFileSet());
    EXPECT_FALSE(QKPathExists(journal));
    WriteBytes(journal, whole);
    Program fourth(folder);
    ASSERT_TRUE(fourth.Open(path));
    EXPECT_EQ(fourth.State(), answered);
}

TEST_F(DurabilityTest, AJournalThisVersionCannotReadIsLeftAsItIs) {
    MakeSet();
    std::string answered;
    {
        Program first(folder);
        ASSERT_TRUE(first.Open(path));
        QKReview::RememberedFirst(first.records, first.stages, QKNow());
        answered = ReadBytes(journal);
    }
    std::string newer = answered;
    newer[7] = 3;
    struct Case {
        const char* what;
        std::string bytes;
        bool readable; // a journal this version reads or begins anew
    };
    for (const Case& c :
         {Case{"newer version", newer, false}, Case{"no journal", "#!/bin/sh\nexit 0\n", false},
          Case{"header cut short", answered.substr(0, 20), true},
          Case{"magic cut short", answered.substr(0, 4), true}, Case{"empty", "", true}}) {
        WriteBytes(journal, c.bytes);
        Program program(folder);
        ASSERT_TRUE(program.Open(path)) << c.what;
        EXPECT_EQ(program.manager.JournalRefused(), !c.readable) << c.what;
        EXPECT_EQ(program.manager.BroughtBack(), 0u) << c.what;
        QKReview::ForgotFirst(program.records, program.stages, QKNow());
        EXPECT_EQ(program.manager.JournalError().ok(), c.readable) << c.what;
        EXPECT_EQ(QKSetJournal::Read(journal).changes.size(), c.readable ? 1u : 0u) << c.what;
        ASSERT_TRUE(program.manager.SaveFileSet()) << c.what;
        if (c.readable) {
            EXPECT_FALSE(QKPathExists(journal)) << c.what;
        } else {
            EXPECT_EQ(ReadBytes(journal), c.bytes) << c.what << ": neither cut, written nor removed";
            EXPECT_TRUE(QKMergeMessages::UnreadableJournal(journal).contains(QLatin1String("s.")));
        }
    }
}

TEST_F(DurabilityTest, AWriteThatLandsWhileTheFilesAreWrittenIsMergedNotReplaced) {
    MakeSet();
    WriteOtherVersion();
    Program program(folder);
    ASSERT_TRUE(program.Open(path));
    program.Answer("a", QKAnswerKind::GoodRemembered, QKNow());

    // The other program puts its version in place the moment this save has written the stage file, while
    // the settings and record files are still being written.
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, folder.Root().c_str(), IN_MOVED_TO), 0);
    bool landed = false;
    std::thread otherProgram([&] {
        alignas(inotify_event) char events[4096];
        pollfd ready{watch, POLLIN, 0};
        while (!landed && ::poll(&ready, 1, 10000) > 0) {
            const ssize_t size = ::read(watch, events, sizeof events);
            for (ssize_t at = 0; at < size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                if (!landed && event->len > 0 && std::string_view(event->name) == "s.stg")
                    landed = std::rename(folder.Path("other.wrd").c_str(), path.c_str()) == 0;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    });
    const bool saved = program.manager.SaveFileSet();
    otherProgram.join();
    ::close(watch);
    ASSERT_TRUE(saved);
    ASSERT_TRUE(landed);
    // Had it landed after the rename of this program's record file, it is another program's change still.
    if (program.manager.ChangedOutside()) {
        ASSERT_TRUE(program.manager.SaveFileSet());
    }

    Program reopened(folder);
    ASSERT_TRUE(reopened.Open(path));
    EXPECT_EQ(reopened.StageOf("outside"), 0) << "the other program's item is kept";
    EXPECT_EQ(reopened.StageOf("a"), 3) << "and so is this program's answer";
}

class SynchroniserLandingTest : public DurabilityTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SynchroniserLandingTest, AVersionPutInPlaceAsThisSaveReplacesTheFileIsMergedNotLost) {
    MakeSet();
    WriteOtherVersion();
    Program program(folder);
    ASSERT_TRUE(program.Open(path));
    program.Answer("a", QKAnswerKind::GoodRemembered, QKNow());

    SynchroniserRename landing{path, folder.Path("other.wrd"), GetParam()};
    synchroniser = &landing;
    const bool saved = program.manager.SaveFileSet();
    synchroniser = nullptr;
    ASSERT_TRUE(saved);
    ASSERT_TRUE(landing.landed);
    EXPECT_FALSE(program.manager.ChangedOutside()) << "the file on disk is the one this program wrote";

    Program reopened(folder);
    ASSERT_TRUE(reopened.Open(path));
    EXPECT_EQ(reopened.StageOf("outside"), 0) << "the synchroniser's item is kept";
    EXPECT_EQ(reopened.StageOf("a"), 3) << "and so is this program's answer";
}

INSTANTIATE_TEST_SUITE_P(BeforeAndAfterThisProgramsRename, SynchroniserLandingTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "JustAfter" : "JustBefore";
                         });

TEST_F(DurabilityTest, ChangesMadeElsewhereAreMergedItemByItem) {
    MakeSet();
    Program here(folder);
    Program there(folder);
    ASSERT_TRUE(here.Open(path));
    ASSERT_TRUE(there.Open(path));
    const double now = QKNow();

    QKReview::RememberedAt(there.records, there.Find("b"), there.stages, now); // changed there only
    there.records.DeleteAt(there.Find("c")); // removed there, unchanged here
    QKReview::RememberedAt(there.records, there.Find("e"), there.stages, now); // changed on both sides
    AddItem(there.records, "x", 2.5);                                          // new there
    FillStages(there.stages, {kSecond * 5, 2.0});
    there.settings.answerFontSize = 60;
    ASSERT_TRUE(there.manager.SaveFileSet());

    QKReview::ForgotFirst(here.records, here.stages, now); // a: changed here only
    QKReview::GoodRememberedAt(here.records, here.Find("e"), here.stages,
                               now);       // e: this program's answer wins
    here.records.DeleteAt(here.Find("d")); // removed here, unchanged there
    AddItem(here.records, "y", 3.5);       // new here
    ASSERT_TRUE(here.manager.SaveFileSet());

    const QKSaveReport& report = here.manager.LastSave();
    EXPECT_TRUE(report.merged);
    EXPECT_EQ(report.itemsAddedThere, 1u);   // x
    EXPECT_EQ(report.itemsChangedThere, 1u); // b
    EXPECT_EQ(report.itemsRemovedThere, 1u); // c
    EXPECT_TRUE(report.stagesTakenFromThere);
    EXPECT_TRUE(report.settingsTakenFromThere);

    Program after(folder);
    ASSERT_TRUE(after.Open(path));
    EXPECT_EQ(after.records.Count(), 5u) << after.State();
    EXPECT_EQ(after.records.FindEqual("c"), -1);
    EXPECT_EQ(after.records.FindEqual("d"), -1);
    EXPECT_EQ(after.records[after.Find("a")].stage, 0);
    EXPECT_EQ(after.records[after.Find("b")].stage, 1) << "the answer given there";
    EXPECT_EQ(after.records[after.Find("e")].stage, 3) << "GoodRemembered here: the last of the four stages";
    EXPECT_NE(after.records.FindEqual("x"), -1);
    EXPECT_NE(after.records.FindEqual("y"), -1);
    EXPECT_EQ(after.stages.Count(), 2u);
    EXPECT_EQ(after.settings.answerFontSize, 60u);

    // With nothing changed elsewhere, a save is no merge.
    ASSERT_TRUE(here.manager.SaveFileSet());
    EXPECT_FALSE(here.manager.LastSave().merged);
}

TEST_F(DurabilityTest, ARecordFileDamagedElsewhereIsNeitherMergedNorReplaced) {
    MakeSet();
    Program here(folder);
    ASSERT_TRUE(here.Open(path));
    QKReview::ForgotFirst(here.records, here.stages, QKNow());
    // Another program's write was cut short inside the last item.
    std::string damaged = ReadBytes(path);
    damaged.resize(damaged.size() - 2);
    WriteBytes(path, damaged);

    EXPECT_FALSE(here.manager.SaveFileSet());
    EXPECT_TRUE(here.manager.LastSave().unreadableThere);
    EXPECT_EQ(ReadBytes(path), damaged);
    EXPECT_EQ(here.records.Count(), 5u) << "nothing of the damaged file was taken";
}

TEST_F(DurabilityTest, OneProgramAtATimeHoldsASetAndADeadHolderIsTakenOver) {
    MakeSet();
    Program one(folder);
    Program two(folder);
    EXPECT_EQ(one.manager.LockSet(path), QKSetLock::Result::Locked);
    EXPECT_EQ(two.manager.LockSet(path), QKSetLock::Result::Busy);
    EXPECT_TRUE(two.manager.LockHolder().contains(QString::number(QCoreApplication::applicationPid())))
        << two.manager.LockHolder().toStdString();
    one.manager.UnlockSet();
    EXPECT_EQ(two.manager.LockSet(path), QKSetLock::Result::Locked);
    two.manager.UnlockSet();

    // The lock of a program that died on this machine.
    QProcess gone;
    gone.start(QStringLiteral("true"));
    ASSERT_TRUE(gone.waitForFinished());
    const qint64 deadPid = gone.processId() != 0 ? gone.processId() : 999999;
    WriteBytes(QKSetLock::LockFileName(path),
               std::to_string(deadPid) + "\nQKLexorad\n" + QSysInfo::machineHostName().toStdString() + "\n");
    EXPECT_EQ(one.manager.LockSet(path), QKSetLock::Result::Locked);
}

TEST_F(DurabilityTest, ASaveClearsWhatInterruptedSavesLeftAndLongNamesSave) {
    MakeSet();
    const std::string debris[] = {folder.Path(".s.wrd.qktmp-Ab12Cd"), folder.Path("s.stg.tmp-zz99zz"),
                                  folder.Path(".s.cfg.qktmp-000000")};
    for (const std::string& file : debris)
        WriteBytes(file, "half a file");
    const std::string unrelated = folder.Path(".other.wrd.qktmp-Ab12Cd");
    WriteBytes(unrelated, "another set's");
    Program program(folder);
    ASSERT_TRUE(program.Open(path));
    ASSERT_TRUE(program.manager.SaveFileSet());
    for (const std::string& file : debris)
        EXPECT_FALSE(QKPathExists(file)) << file;
    EXPECT_TRUE(QKPathExists(unrelated));

    // A name at the file system's limit leaves no room for a suffix on the temporary file.
    const std::string longPath = folder.Path(std::string(246, 'n') + ".wrd");
    Program longName(folder);
    longName.manager.SetPaths(longPath);
    longName.manager.CreateFileSet();
    FillStages(longName.stages, {1.0});
    AddItem(longName.records, "w", 1.0);
    ASSERT_TRUE(longName.manager.SaveFileSet()) << longName.manager.LastSave().error.code;
    ASSERT_TRUE(longName.Open(longPath));
    EXPECT_EQ(longName.records.Count(), 1u);
}

// The day's copy gives the set's files second names, which changes their status times only: the save that
// makes it takes its own files for what they are, and still merges a version that did come from elsewhere.
TEST_F(DurabilityTest, TheDaysCopyIsNoVersionMadeElsewhere) {
    MakeSet();
    Program here(folder);
    ASSERT_TRUE(here.Open(path));
    AddItem(here.records, "x", 9.0);
    ASSERT_TRUE(here.manager.SaveFileSet());
    ASSERT_EQ(QKBackups(path, folder.Path("backups")).List().size(), 1u) << "the day's copy";
    EXPECT_FALSE(here.manager.LastSave().merged);

    // Another version of a second set, written whole as another program writes it, is renamed over its
    // record file before the save that makes that set's copy of the day.
    const auto make = [this](const std::string& set, std::initializer_list<const char*> spellings) {
        Program maker(folder);
        maker.manager.SetPaths(set);
        maker.manager.CreateFileSet();
        FillStages(maker.stages, {1.0});
        for (const char* spelling : spellings)
            AddItem(maker.records, spelling, 1.0);
        ASSERT_TRUE(maker.manager.SaveFileSet());
    };
    const std::string second = folder.Path("t.wrd");
    make(second, {"a"});
    Program again(folder);
    ASSERT_TRUE(again.Open(second));
    make(folder.Path("u.wrd"), {"a", "y"});
    ASSERT_EQ(std::rename(folder.Path("u.wrd").c_str(), second.c_str()), 0);
    AddItem(again.records, "z", 7.0);
    ASSERT_TRUE(again.manager.SaveFileSet());
    ASSERT_EQ(QKBackups(second, folder.Path("backups")).List().size(), 1u) << "the day's copy";
    EXPECT_TRUE(again.manager.LastSave().merged);
    EXPECT_GE(again.records.FindEqual("y"), 0) << again.State();
    EXPECT_GE(again.records.FindEqual("z"), 0) << again.State();
}

TEST_F(DurabilityTest, DailyCopiesKeepAWeekAndOneAWeekForAMonth) {
    MakeSet();
    QKBackups backups(path, folder.Path("backups"));
    const QDate today(2026, 12, 15);
    ASSERT_TRUE(backups.MakeDaily(today).ok());
    WriteBytes(path, std::string(4, '\0'));
    ASSERT_TRUE(backups.MakeDaily(today).ok());
    ASSERT_EQ(backups.List().size(), 1u);
    EXPECT_EQ(backups.List()[0].items, 5) << "the first copy of the day stays";

    for (int age = 1; age <= 40; ++age)
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(
            backups.SetFolder() + "/" + today.addDays(-age).toString(Qt::ISODate).toStdString())));
    backups.Thin(today);
    QStringList kept;
    for (const QKBackup& backup : backups.List())
        kept << QString::fromStdString(backup.name);
    // The 7 days to Tuesday the 15th, then the newest copy of each calendar week before: Tuesday the 8th
    // (Monday the 7th goes), and the Sundays the 6th, the 29th and the 22nd.
    QStringList expected;
    for (const int age : {0, 1, 2, 3, 4, 5, 6, 7, 9, 16, 23})
        expected << today.addDays(-age).toString(Qt::ISODate);
    EXPECT_EQ(kept, expected);

    // Another set of the same name elsewhere keeps its copies apart.
    TestFolder elsewhere;
    const QKBackups other(elsewhere.Path("s.wrd"), folder.Path("backups"));
    EXPECT_NE(other.SetFolder(), backups.SetFolder());
}

TEST_F(DurabilityTest, CopiesMadeWithinOneSecondKeepEachOther) {
    MakeSet();
    QKBackups backups(path, folder.Path("backups"));
    // Two restores in one second each keep the files they replace under the same time of day.
    const std::string second = "2026-12-15_173546";
    const std::string first = backups.UnusedName(second);
    ASSERT_TRUE(backups.MakeNamed(first).ok());
    WriteBytes(path, std::string(4, '\0'));
    const std::string next = backups.UnusedName(second);
    ASSERT_TRUE(backups.MakeNamed(next).ok());
    EXPECT_NE(first, next);
    const std::vector<QKBackup> copies = backups.List();
    ASSERT_EQ(copies.size(), 2u);
    std::map<std::string, std::int64_t> items;
    for (const QKBackup& copy : copies)
        items[copy.name] = copy.items;
    EXPECT_EQ(items[first], 5) << "the first copy still holds the five items";
    EXPECT_EQ(items[next], 0);
}
