/*
 * Checks the file set behind one record file: the names of its stage and settings files, their
 * exact bytes, and what loading, saving and program start do when one is missing, damaged,
 * unreadable or held elsewhere. Most tests go through one manager: SetPaths fixes the names, then
 * SaveFileSet or LoadFileSet moves data between real files in a temporary folder and the
 * collections given to the manager. Damage is made by writing raw bytes between those calls. The
 * last two tests cover the choice of the record file and the start, which work on objects shared
 * by the whole process.
 */
#include "store/QKFileNames.h"
#include "support/TestSupport.h"
#include "sync/QKProcessObjects.h"
#include "sync/QKProgramEntry.h"
#include "sync/clsQKLexoradManager.h"

#include <QDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FileSetTest : public ::testing::Test {
protected:
    // Tests that make their own collections clear them themselves in the same way.
    void TearDown() override {
        records.Clear();
        stages.Clear();
    }
    // A set as the create command leaves it: default stages, no items.
    void CreateSet(const std::string& path) {
        // The paths must be set before the save, which writes to them.
        manager.SetPaths(path);
        manager.CreateFileSet();
        for (const double value : clsQKStages::DefaultValues()) {
            stages.SetLoaded(true);
            stages.Put(value);
        }
        // A failed ASSERT returns only from this helper; the calling test runs on with an
        // incomplete set.
        ASSERT_TRUE(manager.SaveFileSet());
    }
    TestFolder folder;
    clsRecordArray records;
    clsQKStages stages;
    QKAppearanceSettings settings;
    // Declared last because it is built on the three members above, so it is also destroyed before
    // them.
    clsQKLexoradManager manager{records, stages, settings};
};

// Eleven four-byte fields, 44 bytes. The first is startupTip, the second the length of the picture
// path, whose text would follow at offset 8; here it is zero, so the next field follows directly.
const std::string kDefaultSettings =
    FromHex("00000000 00000000 30000000 24000000 30000000 FFFF0000 FF00FF00 FFFFFF00 "
            "00008000 00800000 00000000");

} // namespace

TEST(FileNames, DerivedNamesStayBesideTheRecordFile) {
    struct Case {
        const char* path;
        const char* stage;
    };
    // Only a dot after the last slash starts an extension, so "/my.data/anna" gains ".stg" and
    // keeps its folder. A name that already ends in ".stg" gets a second one; otherwise the record
    // file and its stage file would be the same file. A leading dot counts as an extension too.
    for (const Case c :
         {Case{"/data/anna.wrd", "/data/anna.stg"}, Case{"/data/anna.book.txt", "/data/anna.book.stg"},
          Case{"/my.data/anna", "/my.data/anna.stg"}, Case{"anna", "anna.stg"},
          Case{"/data/anna.stg", "/data/anna.stg.stg"}, Case{"/data/.hidden", "/data/.stg"}}) {
        EXPECT_EQ(QKDerivedFileName(c.path, ".stg"), c.stage) << c.path;
    }
    EXPECT_EQ(QKDerivedFileName("/opt/My.Tools/QKLexorad", ".wrd"), "/opt/My.Tools/QKLexorad.wrd");
    EXPECT_EQ(QKDerivedFileName("/opt/My.Tools/QKLexorad.exe", ".wrd"), "/opt/My.Tools/QKLexorad.wrd");
}

TEST_F(FileSetTest, SetPathsNamesTheThreeFilesAndOpensTheSet) {
    manager.SetPaths("/data/anna.book.txt");
    EXPECT_EQ(manager.RecordFileName(), "/data/anna.book.txt");
    EXPECT_EQ(manager.StageFileName(), "/data/anna.book.stg");
    EXPECT_EQ(manager.SettingsFileName(), "/data/anna.book.cfg");
    // Naming the set is enough to raise this flag; no file has been read at this point.
    EXPECT_TRUE(manager.UserDataOpen());
}

TEST_F(FileSetTest, CreatedSetFilesAndSettingsBytes) {
    // Gives the first field the zero that kDefaultSettings expects.
    settings.startupTip = 0;
    CreateSet(folder.Path("new.wrd"));
    // An empty set is a four-byte count of zero.
    EXPECT_EQ(ReadBytes(folder.Path("new.wrd")), std::string(4, '\0'));
    // A four-byte count and 13 stages of eight bytes each: 4 + 13 * 8 = 108.
    EXPECT_EQ(ReadBytes(folder.Path("new.stg")).size(), 108u);
    EXPECT_EQ(ReadBytes(folder.Path("new.cfg")), kDefaultSettings);

    manager.SetBackgroundImagePath("/pics/a.jp");
    ASSERT_TRUE(manager.SaveFileSet());
    const std::string withPicture = ReadBytes(folder.Path("new.cfg"));
    // The ten bytes of the path come on top of the 44: 44 + 10 = 54.
    ASSERT_EQ(withPicture.size(), 54u);
    EXPECT_EQ(withPicture.substr(4, 4), FromHex("0A000000"));
    EXPECT_EQ(withPicture.substr(8, 10), "/pics/a.jp");

    // "0" stands for no picture and is stored as length zero without text, which brings the file
    // back to 44 bytes.
    manager.SetBackgroundImagePath("0");
    ASSERT_TRUE(manager.SaveFileSet());
    EXPECT_EQ(ReadBytes(folder.Path("new.cfg")), kDefaultSettings) << "a shorter path leaves no stale bytes";
    EXPECT_TRUE(QDir(QString::fromStdString(folder.Root()))
                    .entryList({"*tmp*"}, QDir::Files | QDir::Hidden)
                    .isEmpty());
}

TEST_F(FileSetTest, LoadTakesItemsStagesAndSettings) {
    CreateSet(folder.Path("s.wrd"));
    AddItem(records, "apple", 2.0, 4);
    settings.questionFontColor = 0x00123456;
    manager.SetBackgroundImagePath("/pics/bg.jpg");
    ASSERT_TRUE(manager.SaveFileSet());

    // A second manager with collections of its own: whatever it holds after the load can only have
    // come from the files.
    QKAppearanceSettings fresh;
    clsRecordArray otherRecords;
    clsQKStages otherStages;
    clsQKLexoradManager other(otherRecords, otherStages, fresh);
    other.SetPaths(folder.Path("s.wrd"));
    ASSERT_TRUE(other.LoadFileSet());
    EXPECT_EQ(otherRecords.Count(), 1u);
    EXPECT_EQ(otherRecords.StageCount(4), 1u);
    EXPECT_EQ(otherStages.Count(), 13u);
    EXPECT_EQ(fresh, settings);
    EXPECT_EQ(other.BackgroundImagePath(), "/pics/bg.jpg");
    otherRecords.Clear();
    otherStages.Clear();
}

TEST_F(FileSetTest, WhatALoadDoesWithMissingOrDamagedFiles) {
    const std::string path = folder.Path("s.wrd");
    CreateSet(path);
    std::remove(folder.Path("s.wrd").c_str());
    std::remove(folder.Path("s.cfg").c_str());
    // A marker value: if it survives a load, the settings were left alone.
    settings.answerFontSize = 77;
    manager.SetBackgroundImagePath("/old.jpg");
    ASSERT_TRUE(manager.LoadFileSet()) << "no record file: an empty set";
    EXPECT_EQ(records.Count(), 0u);
    EXPECT_EQ(settings.answerFontSize, 77u) << "no settings file: settings stay";
    // Unlike the other settings, the picture path does not outlive a load without a settings file.
    EXPECT_EQ(manager.BackgroundImagePath(), "0");

    struct Case {
        const char* what;
        std::string settingsBytes;
    };
    // The length field holds 3000 (0x0BB8, low byte first) and 3000 bytes do follow, so the file
    // is complete and only the limit on the path can refuse it.
    const std::string longPath =
        FromHex("00000000 B80B0000") + std::string(3000, 'x') + kDefaultSettings.substr(8);
    // A settings file that is there but cannot be read refuses the set, so that no save replaces it with
    // defaults.
    for (const Case& c : {Case{"empty", ""}, Case{"too short", kDefaultSettings.substr(0, 43)},
                          Case{"path over 2999 bytes", longPath}}) {
        WriteBytes(folder.Path("s.cfg"), c.settingsBytes);
        EXPECT_FALSE(manager.LoadFileSet()) << c.what;
        EXPECT_EQ(settings.answerFontSize, 77u) << c.what;
        EXPECT_EQ(ReadBytes(folder.Path("s.cfg")), c.settingsBytes) << c.what;
    }
    std::remove(folder.Path("s.cfg").c_str());

    // A sound record file with one item, followed by a stage table whose count is zero. The load
    // takes records, stages and settings in that order, so the failure in the middle shows which
    // steps ran.
    WriteBytes(folder.Path("s.wrd"),
               FromHex("01000000 0000000000000000 03000000 616263 00000000 01000000 78 00000000"));
    WriteBytes(folder.Path("s.stg"), FromHex("00000000"));
    // Startup tip 7 would show up in the settings if this file were read.
    WriteBytes(folder.Path("s.cfg"), FromHex("07000000") + kDefaultSettings.substr(4));
    EXPECT_FALSE(manager.LoadFileSet()) << "an empty stage table";
    EXPECT_EQ(records.Count(), 1u) << "the items read stay";
    EXPECT_NE(settings.startupTip, 7) << "the settings file is not read";
    EXPECT_TRUE(manager.UserDataOpen()) << "the caller clears the flag";
}

TEST_F(FileSetTest, APipeOrAFolderInPlaceOfAFileIsRefusedAtOnce) {
    const std::string path = folder.Path("s.wrd");
    for (const char* name : {"s.wrd", "s.stg", "s.cfg"}) {
        for (const bool pipe : {true, false}) {
            // Rebuilds all three files, so that just the one named in this round is out of order.
            CreateSet(path);
            std::remove(folder.Path(name).c_str());
            if (pipe)
                ASSERT_EQ(::mkfifo(folder.Path(name).c_str(), 0600), 0);
            else
                ASSERT_TRUE(QDir().mkdir(QString::fromStdString(folder.Path(name))));
            // A pipe opened for reading would wait for a writer for ever.
            EXPECT_FALSE(manager.LoadFileSet()) << name << (pipe ? " pipe" : " folder");
            // The name must be free again before the next CreateSet saves a regular file there.
            if (pipe)
                std::remove(folder.Path(name).c_str());
            else
                QDir().rmdir(QString::fromStdString(folder.Path(name)));
        }
    }
}

TEST_F(FileSetTest, ADamagedRecordFileIsNeitherOpenedNorOverwritten) {
    const std::string path = folder.Path("s.wrd");
    CreateSet(path);
    // The count says five, but the bytes of a single item follow.
    const std::string damaged =
        FromHex("05000000 0000000000000000 03000000 616263 00000000 01000000 78 00000000");
    // Shorter than its count: cut short, or never written whole.
    for (const std::string& bytes : {damaged, std::string(), std::string("\x01\x00\x00", 3)}) {
        WriteBytes(path, bytes);
        EXPECT_FALSE(manager.LoadFileSet()) << bytes.size() << " bytes";
        // Fewer than four bytes cannot even hold the count, which is told apart from a count that
        // the rest does not bear out.
        EXPECT_EQ(records.LastLoadResult(),
                  bytes.size() < 4 ? QKLoadResult::TooShort : QKLoadResult::Damaged);
        EXPECT_EQ(ReadBytes(path), bytes);
    }
    // The loop left the three-byte file behind.
    WriteBytes(path, damaged);

    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    if (::access(path.c_str(), R_OK) != 0) { // root reads it anyway
        EXPECT_FALSE(manager.LoadFileSet()) << "an unreadable record file is no empty set";
        EXPECT_EQ(records.LastLoadResult(), QKLoadResult::Unreadable);
    }
    ::chmod(path.c_str(), 0644);
}

TEST_F(FileSetTest, AFailedSaveKeepsTheOldFilesAndSaysSo) {
    const std::string path = folder.Path("s.wrd");
    CreateSet(path);
    AddItem(records, "kept", 1.0);
    ASSERT_TRUE(manager.SaveFileSet());
    const std::string before = ReadBytes(path);
    // A folder in the way of the settings file makes its replacement fail.
    std::remove(folder.Path("s.cfg").c_str());
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(folder.Path("s.cfg"))));
    AddItem(records, "more", 2.0);
    // One failed file makes the whole result false, yet the files are replaced one by one: the
    // record file already holds the second item.
    EXPECT_FALSE(manager.SaveFileSet());
    EXPECT_GT(ReadBytes(path).size(), before.size()) << "the other files are still written";
    EXPECT_TRUE(QDir(QString::fromStdString(folder.Root()))
                    .entryList({"*tmp*"}, QDir::Files | QDir::Hidden)
                    .isEmpty());
}

TEST_F(FileSetTest, SavedFileKeepsItsPermissions) {
    const std::string path = folder.Path("s.wrd");
    CreateSet(path);
    // A mode that new files do not get under the usual umask, so it survives only if the save
    // carries it over.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(manager.SaveFileSet());
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // st_mode also holds the file type; the mask leaves the permission bits.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(DataFileChoice, CommandLineAndProgramName) {
    TestFolder folder;
    const std::string program = folder.Path("QKLexorad");
    const std::string beside = folder.Path("QKLexorad.wrd");
    const std::string given = folder.Path("given set.wrd");
    WriteBytes(given, std::string(4, '\0'));

    // No argument and no file beside the program is no error: the choice is empty and carries no
    // message.
    EXPECT_EQ(QKResolveDataFile("", program).recordFile, "");
    EXPECT_EQ(QKResolveDataFile("", program).message, 0);
    WriteBytes(beside, std::string(4, '\0'));
    EXPECT_EQ(QKResolveDataFile("", program).recordFile, beside);
    EXPECT_EQ(QKResolveDataFile(given, program).recordFile, given) << "the command line wins";
    // The file beside the program exists by now, so the empty result shows that a wrong argument
    // does not fall back to it.
    const QKDataFileChoice missing = QKResolveDataFile(folder.Path("nothing.wrd"), program);
    EXPECT_EQ(missing.recordFile, "") << "the default file is not tried";
    EXPECT_EQ(missing.message, QKStrInvalidDataFilePath);
}

TEST(DataSideStart, OpensTheSetBesideTheProgramOrReportsWhy) {
    TestFolder folder;
    const std::string program = folder.Path("QKLexorad");
    WriteBytes(folder.Path("QKLexorad.wrd"), std::string(4, '\0'));

    // A missing record file would pass as an empty set, but a missing stage file makes the load
    // fail.
    QKDataSideStart start = QKStartDataSide("", program);
    EXPECT_EQ(start.messages, std::vector<int>{QKStrCannotOpenDataFiles}) << "no stage file";
    // LoadFileSet leaves the flag raised on failure; the start is the caller that lowers it.
    EXPECT_FALSE(QKUserDataManager().UserDataOpen());
    EXPECT_EQ(start.programFolder, folder.Root() + "/");
    EXPECT_FALSE(start.stop);

    // One stage with the value 1.0 is enough for a valid table.
    WriteBytes(folder.Path("QKLexorad.stg"), FromHex("01000000 000000000000F03F"));
    start = QKStartDataSide("", program);
    EXPECT_TRUE(start.messages.empty());
    EXPECT_TRUE(QKUserDataManager().UserDataOpen());
    EXPECT_NE(QKSharedText().Block(), nullptr);
    EXPECT_EQ(QKSharedText().BlockSize(), 3000u);

    // A set that another program holds is not opened; the start names the holder.
    QKUserDataManager().UnlockSet();
    {
        // The inner block bounds the life of this lock: it is let go at the closing brace, which
        // the start after the block depends on.
        QKSetLock other;
        ASSERT_EQ(other.Lock(folder.Path("QKLexorad.wrd")), QKSetLock::Result::Locked);
        start = QKStartDataSide("", program);
        EXPECT_EQ(start.busySet, folder.Path("QKLexorad.wrd"));
        EXPECT_FALSE(start.busyHolder.isEmpty());
        EXPECT_FALSE(QKUserDataManager().UserDataOpen());
    }
    EXPECT_TRUE(QKStartDataSide("", program).busySet.empty()) << "free once the other program has let go";
    QKUserDataManager().UnlockSet();

    EXPECT_TRUE(QKStartDataSide("", "QKLexorad").stop) << "a program path without a folder";
    // These collections belong to the process, not to this test, and would carry their contents
    // into later ones.
    QKRecordCollection().Clear();
    QKStageCollection().Clear();
}
