#include "store/QKBackups.h"
#include "store/QKFileIO.h"
#include "support/TestSupport.h"

#include <QDate>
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

} // namespace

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
