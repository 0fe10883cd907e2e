/*
 * Checks the history log of answers: how entries are encoded and appended, how they are read back,
 * and what happens when the file is torn, damaged or foreign. Writers append to a file with an
 * eight-byte header, and readers return a status, the entries before any fault and the size of the
 * valid part. The central distinction is between an unfinished last entry, which the next append
 * replaces, and damage, which makes the writer refuse and leave every byte in place. The last test
 * runs the log beside a whole file set, whose saving and loading must not depend on it.
 */
#include "store/QKDateTime.h"
#include "store/QKHistoryFile.h"
#include "store/QKHistoryReading.h"
#include "support/TestSupport.h"
#include "sync/QKComputer.h"
#include "sync/clsQKLexoradManager.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace {

// Times are days counted from 1899-12-30, so the fraction .5 is noon. It has an exact binary form,
// which lets the entry time be compared for equality.
constexpr double kNoon = 46000.5;

// Every entry gets the same time, so tests tell entries apart by kind, spelling, stages and next
// times.
QKHistoryEntry Entry(QKAnswerKind kind, const std::string& spelling, int stageBefore, int stageAfter,
                     double nextBefore, double nextAfter, bool due = true) {
    QKHistoryEntry entry;
    entry.kind = kind;
    entry.time = kNoon;
    entry.spelling = spelling;
    entry.due = due;
    entry.stageBefore = stageBefore;
    entry.stageAfter = stageAfter;
    entry.nextBefore = nextBefore;
    entry.nextAfter = nextAfter;
    return entry;
}

// One of each kind, with the extremes the format has to carry.
std::vector<QKHistoryEntry> EveryKind() {
    // The limits tried are a stage of 300 where 255 is the most kept, a spelling of 70000 bytes, a
    // next time of zero and the learned time in either place. The spelling with a zero byte is
    // built with its length, since a plain C string would end after the "e".
    return {
        Entry(QKAnswerKind::Forgot, "apple", 3, 0, kNoon - 2.0, kNoon + 5 * kSecond),
        Entry(QKAnswerKind::Remembered, "bear", 12, 13, kNoon, QKLearnedTime),
        Entry(QKAnswerKind::GoodRemembered, "cat", 0, 12, kNoon - kSecond, kNoon + 7304.0),
        Entry(QKAnswerKind::Shown, "dog", 4, 4, kNoon + 1.0, kNoon + 1.0, false),
        Entry(QKAnswerKind::Deleted, std::string("e\0\xff", 3), 300, 300, QKLearnedTime, QKLearnedTime),
        Entry(QKAnswerKind::ReWritten, std::string(70000, 'f'), 2, 0, kNoon + 0.25, 0.0),
    };
}

// Next times are kept to the second, stages to 255 and spellings to what one entry holds.
void ExpectSame(const QKHistoryEntry& read, const QKHistoryEntry& written) {
    EXPECT_EQ(read.kind, written.kind);
    EXPECT_EQ(read.time, written.time);
    EXPECT_EQ(read.due, written.due);
    // A spelling longer than an entry holds keeps its beginning.
    EXPECT_EQ(read.spelling, written.spelling.substr(0, read.spelling.size()));
    // An entry is at most 0xFFFF bytes long with up to 27 of them besides the spelling, so of the
    // 70000 letters at least 65535 - 27 = 65508 must come back.
    EXPECT_GE(read.spelling.size(), std::min<std::size_t>(written.spelling.size(), 0xFFFF - 27));
    // Stages above the limit are clamped, not wrapped: 300 reads back as 255.
    EXPECT_EQ(read.stageBefore, std::min(written.stageBefore, 255));
    EXPECT_EQ(read.stageAfter, std::min(written.stageAfter, 255));
    // The learned time is a marker and has to survive exactly, while other next times may move by
    // half a second when rounded to whole seconds.
    for (const auto& [r, w] :
         {std::pair{read.nextBefore, written.nextBefore}, {read.nextAfter, written.nextAfter}})
        if (w == QKLearnedTime)
            EXPECT_EQ(r, QKLearnedTime);
        else
            EXPECT_NEAR(r, w, 0.5 * kSecond);
}

class HistoryFileTest : public ::testing::Test {
protected:
    // Each call uses a writer of its own that is gone on return, so a test can then read or
    // replace the file's bytes. A failed assertion here leaves only this helper, not the calling
    // test.
    void WriteAll(const std::vector<QKHistoryEntry>& entries) {
        QKHistoryWriter writer(path);
        for (const QKHistoryEntry& entry : entries)
            ASSERT_TRUE(writer.Append(entry));
    }
    // Has to stay declared before the path, whose initializer uses it.
    TestFolder folder;
    std::string path = folder.Path("me.log");
};

} // namespace

TEST_F(HistoryFileTest, EntriesReadBackAsTheyWereWrittenAcrossWriters) {
    const std::vector<QKHistoryEntry> entries = EveryKind();
    WriteAll({entries.begin(), entries.begin() + 2});
    // A second writer, as after the set is opened again, goes on behind the first one's entries.
    WriteAll({entries.begin() + 2, entries.end()});
    const QKHistoryContents contents = QKReadHistory(path);
    ASSERT_EQ(contents.status, QKHistoryContents::Status::Ok);
    ASSERT_EQ(contents.entries.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectSame(contents.entries[i], entries[i]);
    }
    // A file that does not exist has a status of its own, so it is not mistaken for a damaged or
    // foreign one.
    EXPECT_EQ(QKReadHistory(folder.Path("none.log")).status, QKHistoryContents::Status::Missing);
}

TEST_F(HistoryFileTest, ATornLastEntryIsDroppedAndTheNextAppendGoesBehindTheWholeOnes) {
    const std::vector<QKHistoryEntry> entries = EveryKind();
    WriteAll({entries.begin(), entries.begin() + 3});
    const std::string whole = ReadBytes(path);
    // The header's 8 bytes plus two encoded entries give the offset where the third entry begins.
    const std::size_t twoEntries =
        8 + QKEncodeHistoryEntry(entries[0]).size() + QKEncodeHistoryEntry(entries[1]).size();
    // The cuts run from no byte of the third entry up to all but its last one, and each must read
    // as two whole entries without an error.
    for (std::size_t cut = twoEntries; cut < whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        WriteBytes(path, whole.substr(0, cut));
        const QKHistoryContents torn = QKReadHistory(path);
        EXPECT_EQ(torn.status, QKHistoryContents::Status::Ok);
        EXPECT_EQ(torn.entries.size(), 2u);
        EXPECT_EQ(torn.validSize, twoEntries);
    }
    // A crash may also leave a tail of zeros or rubbish where the entry was to go.
    WriteBytes(path, whole.substr(0, twoEntries) + std::string(40, '\0'));
    // The zeros have to go before the new entry is written. Left in place, they would stand
    // between the second entry and the new one and keep a reader from reaching it.
    WriteAll({entries[3]});
    const QKHistoryContents after = QKReadHistory(path);
    ASSERT_EQ(after.entries.size(), 3u);
    ExpectSame(after.entries[2], entries[3]);
}

TEST_F(HistoryFileTest, AForeignOrDamagedHistoryIsRefusedAndLeftAsItIs) {
    WriteAll(EveryKind());
    std::string newer = ReadBytes(path);
    // The last byte of the header tells the version, so a file from a later format is refused like
    // a foreign one.
    newer[7] = 2;
    std::string damaged = ReadBytes(path);
    damaged[8 + 6] ^= 0x01; // the first entry's kind, with a whole entry longer than a torn one behind it
    struct Case {
        const char* name;
        std::string bytes;
        QKHistoryContents::Status status;
    };
    for (const Case& c :
         {Case{"foreign", "#!/bin/sh\necho this is no history\n", QKHistoryContents::Status::Foreign},
          Case{"newer version", newer, QKHistoryContents::Status::Foreign},
          Case{"damaged", damaged, QKHistoryContents::Status::Damaged}}) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, c.bytes);
        const QKHistoryContents contents = QKReadHistory(path);
        EXPECT_EQ(contents.status, c.status);
        // This holds for the damaged file too, because its fault lies in the very first entry.
        EXPECT_TRUE(contents.entries.empty());
        QKHistoryWriter writer(path);
        EXPECT_FALSE(writer.Append(EveryKind()[0]));
        EXPECT_TRUE(writer.Refused());
        // Closed before the comparison, so that anything the writer might still do to the file
        // would show up in the bytes.
        writer.Close();
        EXPECT_EQ(ReadBytes(path), c.bytes);
    }
}

TEST_F(HistoryFileTest, DamageNearTheEndIsNoTornEntryAndCutsNothing) {
    std::vector<QKHistoryEntry> entries;
    for (int i = 0; i < 5000; ++i)
        entries.push_back(
            Entry(QKAnswerKind::Remembered, "word" + std::to_string(i), 1, 2, kNoon, kNoon + 1.0));
    WriteAll(entries);
    const std::string whole = ReadBytes(path);
    // The last entry ends with the file, so its start is the file size less its encoded size.
    const std::size_t lastEntry = whole.size() - QKEncodeHistoryEntry(entries.back()).size();
    struct Case {
        const char* where;
        std::size_t at;
    };
    // In the last two cases the final entry has its full length and only its content is wrong.
    // Taking that for a torn entry would let the next append cut it away.
    for (const Case& c : {Case{"3000 bytes before the end", whole.size() - 3000},
                          Case{"in the last entry's checksum", lastEntry + 2},
                          Case{"in the last entry's spelling", whole.size() - 1}}) {
        SCOPED_TRACE(c.where);
        std::string damaged = whole;
        // Flipping one bit keeps the file's length, so only the checksum can reveal the change.
        damaged[c.at] ^= 0x01;
        WriteBytes(path, damaged);
        const QKHistoryContents contents = QKReadHistory(path);
        EXPECT_EQ(contents.status, QKHistoryContents::Status::Damaged);
        EXPECT_GT(contents.entries.size(), 4800u) << "the entries before the damage are read";
        EXPECT_LT(contents.entries.size(), 5000u);
        // Reading by days must report the same damage for the file and not pass over it.
        EXPECT_EQ(QKReadHistoryDays({path}).files.at(0).status, QKHistoryContents::Status::Damaged);
        QKHistoryWriter writer(path);
        EXPECT_FALSE(writer.Append(entries[0]));
        EXPECT_TRUE(writer.Refused());
        writer.Close();
        EXPECT_EQ(ReadBytes(path), damaged) << "kept whole, for the learner or a tool to mend";
    }
}

// A reader that keeps a few spellings checks only their entries: damage elsewhere does not end its reading,
// damage in one of them does, as it would end a reading of every entry.
TEST_F(HistoryFileTest, AReaderOfSomeSpellingsChecksTheirEntriesAlone) {
    std::vector<QKHistoryEntry> entries;
    std::vector<std::size_t> offsets;
    // Entries begin behind the eight-byte header, and each later offset adds the encoded size of
    // the entry before it.
    std::size_t offset = 8;
    for (int i = 0; i < 5000; ++i) {
        entries.push_back(
            Entry(QKAnswerKind::Remembered, "word" + std::to_string(i), 1, 2, kNoon, kNoon + 1.0));
        offsets.push_back(offset);
        offset += QKEncodeHistoryEntry(entries.back()).size();
    }
    WriteAll(entries);
    const std::string whole = ReadBytes(path);
    const std::set<std::string> kept{"word7", "word4000", "word4500"};
    // The set holds strings and looks them up as such, so the view is copied into one for each
    // lookup.
    const std::function<bool(std::string_view)> keeps = [&kept](std::string_view spelling) {
        return kept.count(std::string(spelling)) != 0;
    };
    struct Case {
        const char* name;
        int damaged; // the entry whose checksum is damaged
        bool filtered;
        std::vector<std::string> visited;
    };
    const std::vector<std::string> firstTen{"word0", "word1", "word2", "word3", "word4",
                                            "word5", "word6", "word7", "word8", "word9"};
    // With the filter, damage in entry 10 is stepped over and all three kept words arrive. Damage
    // in entry 4000 ends the reading there, so word4500 is not reached either. Without a filter,
    // entry 10 stops it after the first ten.
    for (const Case& c : {Case{"another spelling's entry", 10, true, {"word7", "word4000", "word4500"}},
                          Case{"a kept spelling's entry", 4000, true, {"word7"}},
                          Case{"every entry read", 10, false, firstTen}}) {
        SCOPED_TRACE(c.name);
        std::string damaged = whole;
        // Two bytes into the entry lies its checksum. The entry's length stays intact, so a reader
        // that skips the entry still finds the next one.
        damaged[offsets[c.damaged] + 2] ^= 0x01;
        WriteBytes(path, damaged);
        std::vector<std::string> visited;
        // The result is true even where damage ends the reading early, so only the visited
        // spellings show how far it got. An empty function means that no entry is filtered out.
        EXPECT_TRUE(QKForEachHistoryEntry(
            path, [&visited](const QKHistoryEntry& entry) { visited.push_back(entry.spelling); },
            c.filtered ? keeps : std::function<bool(std::string_view)>()));
        EXPECT_EQ(visited, c.visited);
    }
}

TEST(HistoryBesideTheSet, OutlivesSavesAndIsNeverNeededToOpenTheSet) {
    TestFolder folder;
    clsRecordArray records;
    clsQKStages stages;
    QKAppearanceSettings settings;
    {
        clsQKLexoradManager manager{records, stages, settings};
        manager.SetPaths(folder.Path("me.wrd"));
        manager.CreateFileSet();
        FillStages(stages, {5 * kSecond, 1.0});
        AddItem(records, "apple", kNoon);
        ASSERT_TRUE(manager.SaveFileSet());
        EXPECT_EQ(manager.HistoryFileName(), QKComputer::OwnFile(folder.Path("me.wrd"), "log"));
        ASSERT_TRUE(manager.History().Append(EveryKind()[0]));
        // The second save, made after the append, must neither replace nor remove the history,
        // which is still expected to hold one entry below.
        ASSERT_TRUE(manager.SaveFileSet());
        EXPECT_FALSE(QKFileExists(manager.JournalFileName()));
    }
    const std::string history = QKComputer::OwnFile(folder.Path("me.wrd"), "log");
    EXPECT_EQ(QKReadHistory(history).entries.size(), 1u);

    // A set whose history is foreign opens as before, and neither its files nor the history change.
    const std::string foreign = "not a history";
    WriteBytes(history, foreign);
    // Taken before the set is opened again, to show afterwards that loading beside a foreign
    // history rewrote nothing.
    const std::string recordFile = ReadBytes(folder.Path("me.wrd"));
    {
        clsQKLexoradManager manager{records, stages, settings};
        manager.SetPaths(folder.Path("me.wrd"));
        ASSERT_TRUE(manager.LoadFileSet());
        EXPECT_EQ(Spellings(records), "apple");
        // The set has loaded normally, and the foreign history shows only here, as a refused
        // append.
        EXPECT_FALSE(manager.History().Append(EveryKind()[1]));
        EXPECT_TRUE(manager.History().Refused());
    }
    EXPECT_EQ(ReadBytes(history), foreign);
    EXPECT_EQ(ReadBytes(folder.Path("me.wrd")), recordFile);
    // The collections were declared ahead of both managers and outlive them, so the test empties
    // them itself.
    records.Clear();
    stages.Clear();
}
