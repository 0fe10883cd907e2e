#include "store/QKBackups.h"
#include "store/QKFileIO.h"
#include "support/TestSupport.h"

#include <QDate>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The files of a set of these items, with a stage table and settings of the default length.
void MakeSet(const std::string& path, const std::vector<std::string>& spellings) {
    clsRecordArray records;
    records.AttachFile(path, false);
    records.SetLoaded(true);
    for (const std::string& spelling : spellings)
        AddItem(records, spelling, 1.0);
    ASSERT_TRUE(records.SaveToFile());
    records.Clear();
    clsQKStages stages;
    stages.AttachFile(path.substr(0, path.rfind('.')) + ".stg", false);
    FillStages(stages, {1.0, 3.0});
    ASSERT_TRUE(stages.SaveToFile());
    stages.Clear();
    WriteBytes(path.substr(0, path.rfind('.')) + ".cfg", std::string(44, '\0'));
}

std::vector<std::string> Names(const QKBackups& backups) {
    std::vector<std::string> names;
    for (const QKBackup& backup : backups.List())
        names.push_back(backup.name);
    return names;
}

// Days on which the set was saved: from the first, one a day for count days.
struct Days {
    QDate first;
    int count;
};

struct ThinningCase {
    const char* name;
    std::vector<Days> runs;
    std::vector<std::string> kept; // newest first
};

class BackupsThinning : public ::testing::TestWithParam<ThinningCase> {};

} // namespace

// Each day's first save makes the day's copy and thins the others, as a learner who studies every day
// with the clock of the machine, right or wrong, would have them. The copies are empty folders here, as
// only their names count, and hundreds of whole copies would take long to make durable.
TEST_P(BackupsThinning, KeepsTheWeekAndTheNewestOfEachOfTheFourWeeksBefore) {
    TestFolder folder;
    const std::string path = folder.Path("s.wrd");
    MakeSet(path, {"a"});
    QKBackups backups(path, folder.Path("backups"));
    for (const Days& run : GetParam().runs)
        for (int day = 0; day < run.count; ++day) {
            const QDate today = run.first.addDays(day);
            std::filesystem::create_directories(backups.SetFolder() + "/" +
                                                today.toString(Qt::ISODate).toStdString());
            backups.Thin(today);
        }
    EXPECT_EQ(Names(backups), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Clock, BackupsThinning,
    ::testing::Values(
        // Ends on a Thursday: the Monday to Wednesday copies of the week before the last 7 days go.
        ThinningCase{"SixtyDays",
                     {{QDate(2026, 11, 2), 60}},
                     {"2026-12-31", "2026-12-30", "2026-12-29", "2026-12-28", "2026-12-27", "2026-12-26",
                      "2026-12-25", "2026-12-24", "2026-12-20", "2026-12-13", "2026-12-06"}},
        // Ends on the Sunday of the 53rd week of 2026, which runs into 2027.
        ThinningCase{"FourHundredDaysToTheEndOfAWeek",
                     {{QDate(2025, 11, 30), 400}},
                     {"2027-01-03", "2027-01-02", "2027-01-01", "2026-12-31", "2026-12-30", "2026-12-29",
                      "2026-12-28", "2026-12-27", "2026-12-20", "2026-12-13", "2026-12-06"}},
        // Ends on a Monday past a leap day: that Monday's week holds one copy before the last 7 days.
        ThinningCase{"FourHundredDaysToAMonday",
                     {{QDate(2027, 2, 1), 400}},
                     {"2028-03-06", "2028-03-05", "2028-03-04", "2028-03-03", "2028-03-02", "2028-03-01",
                      "2028-02-29", "2028-02-28", "2028-02-27", "2028-02-20", "2028-02-13"}},
        // A clock set a year ahead for one save takes away no more than a week without study would.
        ThinningCase{"ClockAYearAhead",
                     {{QDate(2026, 12, 8), 8}, {QDate(2027, 12, 31), 1}},
                     {"2027-12-31", "2026-12-15", "2026-12-14", "2026-12-13", "2026-12-12", "2026-12-11",
                      "2026-12-10", "2026-12-09"}},
        // Set right again, the copy of the wrong date stays, and the others go on as if it were not there.
        ThinningCase{"ClockAYearAheadThenRight",
                     {{QDate(2026, 12, 8), 8}, {QDate(2027, 12, 31), 1}, {QDate(2026, 12, 16), 1}},
                     {"2027-12-31", "2026-12-16", "2026-12-15", "2026-12-14", "2026-12-13", "2026-12-12",
                      "2026-12-11", "2026-12-10", "2026-12-09"}},
        // A clock put back by weeks leaves the copies it takes to be of the future alone; set right
        // again, it thins them with those made meanwhile.
        ThinningCase{"ClockWeeksBehind",
                     {{QDate(2026, 12, 1), 15}, {QDate(2026, 11, 20), 3}},
                     {"2026-12-15", "2026-12-14", "2026-12-13", "2026-12-12", "2026-12-11", "2026-12-10",
                      "2026-12-09", "2026-12-08", "2026-12-06", "2026-11-22", "2026-11-21", "2026-11-20"}},
        ThinningCase{"ClockWeeksBehindThenRight",
                     {{QDate(2026, 12, 1), 15}, {QDate(2026, 11, 20), 3}, {QDate(2026, 12, 16), 1}},
                     {"2026-12-16", "2026-12-15", "2026-12-14", "2026-12-13", "2026-12-12", "2026-12-11",
                      "2026-12-10", "2026-12-09", "2026-12-06", "2026-11-22"}}),
    [](const ::testing::TestParamInfo<ThinningCase>& info) { return std::string(info.param.name); });

// The files that a save replaces whole are taken into the day's copy as second names of the same files,
// and keep the copy's bytes when the set is saved again; the journal, which grows where it is, is copied.
TEST(BackupsTest, ADayCopySharesTheFilesASaveReplacesAndCopiesTheJournal) {
    TestFolder folder;
    const std::string path = folder.Root() + "/s.wrd";
    MakeSet(path, {"a", "b"});
    WriteBytes(folder.Root() + "/s.jnl", "answers not saved yet");
    const std::string made = ReadBytes(path);
    QKBackups backups(path, folder.Root() + "/backups");
    ASSERT_TRUE(backups.MakeDaily(QDate(2026, 12, 15)).ok());
    const std::string copy = backups.SetFolder() + "/2026-12-15/";
    const auto names = [](const std::string& file) { return std::filesystem::hard_link_count(file); };
    for (const char* name : {"s.wrd", "s.stg", "s.cfg"})
        EXPECT_EQ(names(copy + name), 2u) << name;
    EXPECT_EQ(names(copy + "s.jnl"), 1u);

    MakeSet(path, {"c"});
    WriteBytes(folder.Root() + "/s.jnl", "more answers");
    EXPECT_EQ(ReadBytes(copy + "s.wrd"), made);
    EXPECT_EQ(ReadBytes(copy + "s.jnl"), "answers not saved yet");
    EXPECT_EQ(backups.List().at(0).items, 2);
}

// As an old archive unpacks a set named in Latin-1: "café" in one byte that is not UTF-8.
TEST(BackupsTest, ASetWhoseNameIsNotTextKeepsItsBytes) {
    TestFolder folder;
    const std::string path = folder.Root() + "/caf\xe9.wrd";
    MakeSet(path, {"a", "b"});
    const std::string made = ReadBytes(path);
    QKBackups backups(path, folder.Root() + "/backups");
    ASSERT_TRUE(backups.MakeDaily(QDate(2026, 12, 15)).ok());
    EXPECT_EQ(backups.SetFolder(), folder.Root() + "/backups/caf\xe9");
    const std::vector<QKBackup> copies = backups.List();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].items, 2);
    EXPECT_TRUE(QKFileExists(copies[0].folder + "/caf\xe9.wrd"));

    MakeSet(path, {});
    ASSERT_TRUE(backups.Restore(copies[0]).ok());
    EXPECT_EQ(ReadBytes(path), made);
}

// The folder of a set is renamed (mv a b): its copies are found by its name while the old path is gone,
// and its next copy takes them over. A set of that name whose old path is still there keeps its own.
TEST(BackupsTest, AMovedSetFindsItsCopiesByItsName) {
    TestFolder folder;
    const std::string root = folder.Path("backups");
    ASSERT_TRUE(QKMakeFolders(folder.Path("a")));
    MakeSet(folder.Path("a/s.wrd"), {"a", "b"});
    const std::string made = ReadBytes(folder.Path("a/s.wrd"));
    ASSERT_TRUE(QKBackups(folder.Path("a/s.wrd"), root).MakeDaily(QDate(2026, 12, 14)).ok());
    // Another set of the name, elsewhere, with copies of its own.
    ASSERT_TRUE(QKMakeFolders(folder.Path("c")));
    MakeSet(folder.Path("c/s.wrd"), {"c"});
    QKBackups other(folder.Path("c/s.wrd"), root);
    ASSERT_TRUE(other.MakeDaily(QDate(2026, 12, 14)).ok());
    const std::string otherFolder = other.SetFolder();

    ASSERT_EQ(std::rename(folder.Path("a").c_str(), folder.Path("b").c_str()), 0);
    QKBackups moved(folder.Path("b/s.wrd"), root);
    EXPECT_EQ(moved.MovedFrom(), folder.Path("a/s.wrd"));
    std::vector<QKBackup> copies = moved.List();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].items, 2);
    MakeSet(folder.Path("b/s.wrd"), {});
    ASSERT_TRUE(moved.Restore(copies[0]).ok());
    EXPECT_EQ(ReadBytes(folder.Path("b/s.wrd")), made);

    ASSERT_TRUE(moved.MakeDaily(QDate(2026, 12, 15)).ok());
    EXPECT_EQ(moved.MovedFrom(), "") << "the folder is the moved set's own now";
    EXPECT_EQ(Names(moved), (std::vector<std::string>{"2026-12-15", "2026-12-14"}));
    EXPECT_EQ(other.SetFolder(), otherFolder);
    EXPECT_EQ(Names(other), std::vector<std::string>{"2026-12-14"});

    // The other set moves too: its old path is gone, and its copies are found by its name in its own
    // folder, not in the one the first set took over.
    ASSERT_EQ(std::rename(folder.Path("c").c_str(), folder.Path("d").c_str()), 0);
    QKBackups otherMoved(folder.Path("d/s.wrd"), root);
    EXPECT_EQ(otherMoved.MovedFrom(), folder.Path("c/s.wrd"));
    EXPECT_EQ(otherMoved.SetFolder(), otherFolder);
}

namespace {

// What happens to one file of a copy: the bytes it keeps.
struct Damage {
    const char* name;
    const char* file; // the file of the copy that is changed
    std::function<std::string(const std::string&)> change;
    const char* damaged; // the file that the list names, or "" for a sound copy
};

std::string Settings(std::uint32_t pictureLength, std::size_t pictureBytes) {
    std::string bytes(4, '\0');
    QKAppendU32(bytes, pictureLength);
    return bytes + std::string(pictureBytes, 'p') + std::string(36, '\0');
}

class DamagedCopy : public ::testing::TestWithParam<Damage> {};

} // namespace

// A copy is read as opening the set would read it, before it is listed with its count or restored: a
// damaged one is named, and restoring it leaves the set as it was.
TEST_P(DamagedCopy, IsNamedAndNeverRestored) {
    TestFolder folder;
    const std::string path = folder.Path("s.wrd");
    MakeSet(path, {"a", "b", "c"});
    QKBackups backups(path, folder.Path("backups"));
    ASSERT_TRUE(backups.MakeDaily(QDate(2026, 12, 15)).ok());
    const std::string copied = backups.SetFolder() + "/2026-12-15/" + GetParam().file;
    WriteBytes(copied, GetParam().change(ReadBytes(copied)));
    MakeSet(path, {"d"});
    std::vector<std::string> set;
    for (const char* name : {"s.wrd", "s.stg", "s.cfg"})
        set.push_back(ReadBytes(folder.Path(name)));

    const std::vector<QKBackup> copies = backups.List();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].damaged, GetParam().damaged);
    const bool sound = *GetParam().damaged == '\0';
    EXPECT_EQ(copies[0].items, sound || std::string(GetParam().file) != "s.wrd" ? 3 : -1);
    EXPECT_EQ(backups.Restore(copies[0]).code, sound ? 0 : EBADMSG);
    if (!sound) {
        for (std::size_t i = 0; const char* name : {"s.wrd", "s.stg", "s.cfg"})
            EXPECT_EQ(ReadBytes(folder.Path(name)), set[i++]) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedCopy,
    ::testing::Values(
        Damage{"Sound", "s.cfg", [](const std::string&) { return Settings(4, 4); }, ""},
        Damage{"RecordsCut", "s.wrd", [](const std::string& b) { return b.substr(0, b.size() - 3); },
               "s.wrd"},
        Damage{"RecordsShorterThanTheirHeader", "s.wrd", [](const std::string& b) { return b.substr(0, 2); },
               "s.wrd"},
        Damage{"RecordsCountingMore", "s.wrd", [](const std::string& b) { return "\x04" + b.substr(1); },
               "s.wrd"},
        Damage{"StagesCut", "s.stg", [](const std::string& b) { return b.substr(0, b.size() - 3); }, "s.stg"},
        Damage{"NoStages", "s.stg", [](const std::string&) { return std::string(4, '\0'); }, "s.stg"},
        Damage{"SettingsCut", "s.cfg", [](const std::string& b) { return b.substr(0, 43); }, "s.cfg"},
        Damage{"PictureLongerThanItMayBe", "s.cfg", [](const std::string&) { return Settings(3000, 3000); },
               "s.cfg"},
        Damage{"PictureLongerThanTheFile", "s.cfg", [](const std::string&) { return Settings(10, 5); },
               "s.cfg"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });
