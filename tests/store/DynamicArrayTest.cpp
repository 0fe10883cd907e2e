/*
 * Checks the memory pool and the ordered array of doubles, from the release of single blocks up to
 * the exact bytes of a stage file. A collection is either marked loaded by hand or attached to a
 * file, and is then filled by appending, by sorted insertion or by overwriting an equal key. A
 * stage file is a four-byte little-endian count followed by eight bytes for each value, and the
 * tests write and compare those bytes directly. Live block counts taken before and after some work
 * show whether elements were released or went into storage set aside earlier.
 */
#include "store/QKFileIO.h"
#include "store/QKMemoryManager.h"
#include "store/clsQKStages.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Reads by index in stored order, so an unsorted collection shows up as such. Count() does not
// load an attached file, so a collection not yet read gives an empty vector.
std::vector<double> Values(const clsQKStages& stages) {
    std::vector<double> values;
    for (std::uint32_t i = 0; i < stages.Count(); ++i)
        values.push_back(stages[i]);
    return values;
}

} // namespace

TEST(MemoryManager, ReleasesOnlyLiveBlocksAndAlwaysClearsThePointer) {
    QKMemoryManager memory;
    char* block = static_cast<char*>(memory.ApplyBlock(16));
    ASSERT_NE(block, nullptr);
    // An address eight bytes into the block is not the start of one, so releasing it must leave
    // the block alive and only clear the pointer.
    char* inside = block + 8;
    memory.FreeBlock(inside);
    EXPECT_EQ(inside, nullptr);
    EXPECT_TRUE(memory.IsLiveBlock(block));

    // FreeBlock nulls the variable passed to it, so the address is copied first to make a second
    // release possible.
    char* again = block;
    memory.FreeBlock(block);
    EXPECT_EQ(block, nullptr);
    memory.FreeBlock(again); // a second release of the same block changes nothing
    EXPECT_EQ(memory.LiveBlockCount(), 0u);

    void* late = memory.ApplyBlock(4);
    memory.FreeMemory();
    EXPECT_EQ(memory.LiveBlockCount(), 0u);
    memory.FreeBlock(late); // arrives after the pool is gone
    EXPECT_EQ(late, nullptr);
}

TEST(DynamicArray, GrowsByHalfFromTwo) {
    clsQKStages stages;
    stages.SetLoaded(true);
    std::vector<std::uint32_t> capacities;
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(stages.Append(i));
        // A capacity is noted only when it changes. Each growth adds half, rounded down: 2 + 1 =
        // 3, 3 + 1 = 4, 4 + 2 = 6, 6 + 3 = 9, 9 + 4 = 13, which is enough for ten values.
        if (capacities.empty() || capacities.back() != stages.Capacity())
            capacities.push_back(stages.Capacity());
    }
    EXPECT_EQ(capacities, (std::vector<std::uint32_t>{2, 3, 4, 6, 9, 13}));
    stages.Clear();
}

TEST(DynamicArray, OrderedInsertionAndFind) {
    clsQKStages stages;
    stages.SetLoaded(true);
    std::uint32_t position = 77;
    EXPECT_FALSE(stages.Find(1.0, position));
    EXPECT_EQ(position, 77u) << "an empty collection leaves the position alone";

    for (const double v : {3.0, 1.0, 2.0, 5.0})
        stages.InsertSorted(v);
    EXPECT_EQ(Values(stages), (std::vector<double>{1, 2, 3, 5}));

    struct Case {
        double key;
        bool found;
        std::uint32_t position;
    };
    // A missing key yields the index where it would be inserted: 4.0 belongs before the 5 at index
    // 3, and 9.0 gets 4, one past the last value.
    for (const Case c : {Case{0.5, false, 0}, Case{1.0, true, 0}, Case{4.0, false, 3}, Case{5.0, true, 3},
                         Case{9.0, false, 4}}) {
        EXPECT_EQ(stages.Find(c.key, position), c.found) << c.key;
        EXPECT_EQ(position, c.position) << c.key;
    }

    EXPECT_TRUE(stages.Put(2.0));
    EXPECT_EQ(stages.Count(), 4u) << "an equal key overwrites";
    EXPECT_TRUE(stages.Put(4.0));
    EXPECT_EQ(Values(stages), (std::vector<double>{1, 2, 3, 4, 5}));

    // Valid indexes end at Count() - 1, so a removal at Count() is refused.
    EXPECT_FALSE(stages.RemoveAt(stages.Count()));
    EXPECT_TRUE(stages.RemoveAt(0));
    EXPECT_EQ(Values(stages), (std::vector<double>{2, 3, 4, 5}));
    stages.Clear();
}

TEST(DynamicArray, FindScansInFileOrderWhenTheFileIsNotSorted) {
    TestFolder folder;
    const std::string path = folder.Path("unsorted.stg");
    // 1, 5, 2, 3, 4: not ascending, as a hand-edited file may be.
    WriteBytes(path, FromHex("05000000 000000000000F03F 0000000000001440 0000000000000040 0000000000000840 "
                             "0000000000001040"));
    clsQKStages stages;
    stages.AttachFile(path, true);
    EXPECT_EQ(Values(stages), (std::vector<double>{1, 5, 2, 3, 4})) << "loading keeps the file order";
    std::uint32_t position = 0;
    // 1 is smaller than 4 and 5 is greater, so the search ends at index 1 without reaching the 4
    // stored at index 4.
    EXPECT_FALSE(stages.Find(4.0, position)) << "the scan stops at the first greater key";
    EXPECT_EQ(position, 1u);
    // The insertion goes to the place where the search stopped, so a second 4 now stands before
    // the 5.
    stages.InsertSorted(4.0);
    EXPECT_EQ(Values(stages), (std::vector<double>{1, 4, 5, 2, 3, 4}));
    stages.Clear();
}

TEST(DynamicArray, StageFileBytes) {
    TestFolder folder;
    clsQKStages stages;
    stages.AttachFile(folder.Path("default.stg"), false);
    for (const double value : clsQKStages::DefaultValues()) {
        stages.SetLoaded(true);
        stages.Put(value);
    }
    ASSERT_TRUE(stages.SaveToFile());
    const std::string bytes = ReadBytes(folder.Path("default.stg"));
    // Thirteen values, 0D in the count, take 4 + 13 * 8 = 108 bytes, and the last one starts at 4
    // + 12 * 8 = 100.
    ASSERT_EQ(bytes.size(), 108u);
    EXPECT_EQ(bytes.substr(0, 12), FromHex("0D000000 74E501C93A570E3F"));
    EXPECT_EQ(bytes.substr(100), FromHex("0000000000 88BC40"));

    FillStages(stages, {1.0});
    stages.AttachFile(folder.Path("one.stg"), false);
    FillStages(stages, {1.0});
    ASSERT_TRUE(stages.SaveToFile());
    EXPECT_EQ(ReadBytes(folder.Path("one.stg")), FromHex("01000000 000000000000F03F"));

    stages.Clear();
    ASSERT_TRUE(stages.SaveToFile());
    // An empty collection still writes its count of zero, because a file of no bytes at all is
    // refused on loading.
    EXPECT_EQ(ReadBytes(folder.Path("one.stg")), std::string(4, '\0'));
}

TEST(DynamicArray, ShortTruncatedOrOverlongFilesLoadEmpty) {
    TestFolder folder;
    const std::string path = folder.Path("s.stg");
    clsQKStages stages;
    // A stage file is exactly its count of values long; anything else was damaged and must not be cut to
    // what the count covers.
    for (const std::string& bytes :
         {std::string(), FromHex("01"), FromHex("0100"), FromHex("010000"),
          FromHex("02000000 000000000000F03F"), FromHex("FFFFFFFF 00"),
          FromHex("01000000 000000000000F03F 0000000000000040"), FromHex("01000000 000000000000F03F 00")}) {
        // Files of zero to three bytes lack a whole count, a count of 2 with one value is too
        // short, and a count of 1 with 16 or 9 bytes behind it is too long.
        WriteBytes(path, bytes);
        stages.AttachFile(path, true);
        EXPECT_EQ(stages.Count(), 0u) << bytes.size() << " bytes";
        EXPECT_FALSE(stages.LoadFromFile());
        // A refused file still leaves the collection marked as loaded, only empty.
        EXPECT_TRUE(stages.Loaded());
    }
}

TEST(DynamicArray, AttachWithoutLoadReadsOnFirstOrderedUse) {
    TestFolder folder;
    const std::string path = folder.Path("s.stg");
    WriteBytes(path, FromHex("02000000 000000000000F03F 0000000000000040"));
    clsQKStages stages;
    stages.AttachFile(path, false);
    EXPECT_EQ(stages.Count(), 0u);
    // This insertion triggers the pending load, so 1.5 lands between the 1 and 2 from the file
    // instead of standing alone.
    stages.InsertSorted(1.5);
    EXPECT_EQ(Values(stages), (std::vector<double>{1, 1.5, 2}));

    // A modified collection attached to no new file is saved to its own and otherwise left as it is.
    stages.AttachFile("", true);
    EXPECT_FALSE(stages.Modified());
    EXPECT_EQ(stages.Count(), 3u);
    // Three values make 4 + 3 * 8 = 28 bytes, which proves that the inserted one reached the file.
    EXPECT_EQ(ReadBytes(path).size(), 28u);
    stages.Clear();
}

TEST(DynamicArray, ReleasesWhatItRemovesAndClears) {
    // The count is compared with its earlier value rather than with zero, as the shared pool may
    // hold blocks from elsewhere.
    const std::size_t before = QKMemory().LiveBlockCount();
    {
        clsRecordArray records;
        records.SetLoaded(true);
        for (int i = 0; i < 20; ++i)
            AddItem(records, "w" + std::to_string(i), i);
        records.DeleteAt(3);
        records.Put(records[0]); // overwrite by an equal key
        records.Clear();
    }
    EXPECT_EQ(QKMemory().LiveBlockCount(), before);
}

TEST(DynamicArray, PreallocatedStorageAndTheBackingFileNamedZero) {
    clsQKStages stages;
    stages.SetLoaded(true);
    EXPECT_FALSE(stages.PreallocateElements()) << "no item array yet";
    // Preallocation needs the item array to exist, and reserving creates it while the collection
    // stays empty.
    ASSERT_TRUE(stages.Reserve(4));
    ASSERT_TRUE(stages.PreallocateElements());
    const std::size_t blocks = QKMemory().LiveBlockCount();
    for (const double v : {3.0, 1.0, 2.0})
        stages.InsertSorted(v);
    EXPECT_EQ(QKMemory().LiveBlockCount(), blocks) << "the elements went into the preallocated block";
    EXPECT_EQ(Values(stages), (std::vector<double>{1, 2, 3}));
    stages.RemoveAt(0);
    EXPECT_EQ(Values(stages), (std::vector<double>{2, 3}));
    EXPECT_FALSE(stages.PreallocateElements()) << "only for an empty collection";
    stages.Clear();

    TestFolder folder;
    const std::string zero = folder.Path("0");
    WriteBytes(zero, "keep");
    const std::string real = folder.Path("s.stg");
    WriteBytes(real, std::string(4, '\0'));
    const QString before = QDir::currentPath();
    // The relative name "0" must resolve to the existing file here, or the deletion could not hit
    // it and the check would prove nothing.
    QDir::setCurrent(QString::fromStdString(folder.Root()));
    stages.AttachFile("0", false);
    stages.DeleteBackingFile();
    // The current directory belongs to the whole process, so it is put back before anything else
    // is checked.
    QDir::setCurrent(before);
    EXPECT_EQ(ReadBytes(zero), "keep") << "the name \"0\" stands for no file";
    stages.AttachFile(real, false);
    stages.DeleteBackingFile();
    EXPECT_FALSE(QKFileExists(real));
}
