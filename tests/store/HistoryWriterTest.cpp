/*
 * Checks how QKHistoryWriter adds entries to a history on disk: where it finds the end, which
 * files it refuses, what it does when the file at its path changes between two appends, and how it
 * writes many entries at once. Each test prepares a file or starts without one, appends, closes
 * the writer, and then compares the raw bytes or the entries that QKReadHistory decodes. A refusal
 * shows in three ways together: Append returns false, Refused is true, and the file keeps its
 * bytes.
 */
#include "store/QKHistoryFile.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

constexpr double kNoon = 46000.5;
// The last byte, at index 7, is the one a case below raises to 2 for a newer version's file.
const std::string kHeader("QKLXLOG\x01", 8);

// The number leads the spelling and x fills it up: Answer(7) gives "7" and eleven x. A size below
// the number of digits cuts the number instead, so Answer(4000, 1) is spelled "4". Times rise by a
// second with each number.
QKHistoryEntry Answer(int i, std::size_t spellingSize = 12) {
    QKHistoryEntry entry;
    entry.kind = i % 4 == 0 ? QKAnswerKind::Forgot : QKAnswerKind::Remembered;
    entry.time = kNoon - 30.0 + i * kSecond;
    entry.spelling = std::to_string(i);
    entry.spelling.resize(spellingSize, 'x');
    entry.due = true;
    entry.stageBefore = i % 13;
    entry.stageAfter = i % 13 + 1;
    entry.nextBefore = entry.time;
    entry.nextAfter = entry.time + 1.0;
    return entry;
}

// Gives the spellings in file order and leaves the status aside, so a file that is missing simply
// gives none.
std::vector<std::string> SpellingsIn(const std::string& path) {
    std::vector<std::string> spellings;
    for (const QKHistoryEntry& entry : QKReadHistory(path).entries)
        spellings.push_back(entry.spelling);
    return spellings;
}

} // namespace

// Years of answers: far more than the few hundred kilobytes at its end that the writer reads.
TEST(HistoryWriter, FindsTheEndOfALongHistoryByItsTail) {
    std::vector<QKHistoryEntry> answers;
    for (int i = 0; i < 12000; ++i)
        answers.push_back(Answer(i));
    const std::string whole = kHeader + QKEncodedHistory(answers);
    // At least 393,246 bytes, so that the end cannot be found in the tail by having read the whole
    // file.
    ASSERT_GT(whole.size(), 6 * 65541u);
    // Five spellings of 60,000 bytes put over 300,000 bytes behind the short entries, so that few
    // entry boundaries lie near the end.
    std::vector<QKHistoryEntry> longOnes;
    for (int i = 0; i < 5; ++i)
        longOnes.push_back(Answer(20000 + i, 60000));
    const std::string lastLong = QKEncodeHistoryEntry(Answer(20005, 60000));
    const std::string lastShort = QKEncodeHistoryEntry(answers.back());
    std::string damagedFurtherIn = whole;
    // Nine bytes past the first 100 entry lengths, far ahead of the tail. All spellings here have
    // 12 bytes, which is why the last entry's length serves for the others.
    damagedFurtherIn[kHeader.size() + 100 * lastShort.size() + 9] ^= 0x01;
    std::string newer = whole;
    newer[7] = 2;

    struct Case {
        const char* name;
        std::string bytes;
        // The entries a full reading finds before the new one; none: the file is refused.
        std::optional<std::size_t> kept;
    };
    const std::size_t all = answers.size();
    // What follows the last whole entry decides. A torn entry or 4096 zeros could be what one
    // interrupted write left, and the new entry takes their place; even 30,000 bytes of a long
    // entry still fit that. 70,000 zeros are more than one entry can take, so the file is refused.
    const Case cases[] = {
        {"whole", whole, all},
        {"torn in its length", whole + lastShort.substr(0, 1), all},
        {"torn in its checksum", whole + lastShort.substr(0, 4), all},
        {"torn in its fields", whole + lastShort.substr(0, lastShort.size() - 1), all},
        {"zeros where an entry was to go", whole + std::string(4096, '\0'), all},
        {"entries near the longest", whole + QKEncodedHistory(longOnes), all + longOnes.size()},
        {"a long one torn", whole + QKEncodedHistory(longOnes) + lastLong.substr(0, 30000),
         all + longOnes.size()},
        // Not for the writer to find; the damage stays for readers to see.
        {"damage further in", damagedFurtherIn, 0},
        {"more behind the last entry than one entry", whole + std::string(70000, '\0'), std::nullopt},
        {"a newer version's", newer, std::nullopt},
    };
    // One list serves every case: those without the long entries compare only its first 12,000.
    std::vector<QKHistoryEntry> expected = answers;
    expected.insert(expected.end(), longOnes.begin(), longOnes.end());
    const QKHistoryEntry next = Answer(30000);
    TestFolder folder;
    const std::string path = folder.Path("me.log");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, c.bytes);
        QKHistoryWriter writer(path);
        const bool appended = writer.Append(next);
        writer.Close();
        if (!c.kept) {
            EXPECT_FALSE(appended);
            EXPECT_TRUE(writer.Refused());
            // A refused file must be left as it was, byte for byte.
            EXPECT_EQ(ReadBytes(path), c.bytes);
            continue;
        }
        ASSERT_TRUE(appended);
        // Zero marks the damaged file: the entry goes behind the last one, nothing is cut off, and
        // a full reading still reports the damage.
        if (*c.kept == 0) {
            EXPECT_EQ(ReadBytes(path), c.bytes + QKEncodeHistoryEntry(next));
            EXPECT_EQ(QKReadHistory(path).status, QKHistoryContents::Status::Damaged);
            continue;
        }
        const QKHistoryContents read = QKReadHistory(path);
        ASSERT_EQ(read.status, QKHistoryContents::Status::Ok);
        // The count is asserted first, since the comparison below would otherwise run past the end
        // of the expected entries.
        ASSERT_EQ(read.entries.size(), *c.kept + 1);
        EXPECT_TRUE(std::equal(read.entries.begin(), read.entries.end() - 1, expected.begin()));
        EXPECT_EQ(read.entries.back(), next);
    }
}

// A synchroniser renames the file into a conflict copy or puts another computer's version in its place
// while the program has it open.
TEST(HistoryWriter, AppendsToTheFileThatIsAtThePathNow) {
    const auto named = [](const std::string& spelling) {
        QKHistoryEntry entry = Answer(0);
        entry.spelling = spelling;
        return entry;
    };
    // Writing aside and renaming puts a different file at the path, while a writer that has the
    // old one open still holds the old one. Writing straight to the path would only change the
    // contents of the same file.
    const auto putInPlace = [](const std::string& path, const std::string& bytes) {
        const std::string other = path + ".new";
        WriteBytes(other, bytes);
        ASSERT_EQ(std::rename(other.c_str(), path.c_str()), 0);
    };
    using Spellings = std::vector<std::string>;
    struct Case {
        const char* name;
        std::function<void(const std::string& path, const std::string& copy)> change;
        // None: the file at the path is refused.
        Spellings atPath;
        // Empty when the case leaves no copy to look at.
        Spellings inCopy;
    };
    // Entries appended before the change stay with the file they went to: "second" ends up in the
    // conflict copy, or goes with the file that was replaced. The copy of itself is read while the
    // writer is still open and must hold "second" already, so an entry has to reach the file by
    // the time Append returns.
    const Case cases[] = {
        {"moved away as a conflict copy",
         [](const std::string& path, const std::string& copy) {
             ASSERT_EQ(std::rename(path.c_str(), copy.c_str()), 0);
         },
         {"after"},
         {"first", "second"}},
        {"replaced by another computer's",
         [&](const std::string& path, const std::string&) {
             putInPlace(path, kHeader + QKEncodedHistory({named("theirs")}));
         },
         {"theirs", "after"},
         {}},
        {"replaced by a copy of itself",
         [&](const std::string& path, const std::string&) { putInPlace(path, ReadBytes(path)); },
         {"first", "second", "after"},
         {}},
        {"removed",
         [](const std::string& path, const std::string&) { ASSERT_EQ(std::remove(path.c_str()), 0); },
         {"after"},
         {}},
        {"replaced by another program's file",
         [&](const std::string& path, const std::string&) { putInPlace(path, "not a history"); },
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        const std::string path = folder.Path("me.log");
        const std::string copy = folder.Path("me (conflict).log");
        WriteBytes(path, kHeader + QKEncodeHistoryEntry(named("first")));
        QKHistoryWriter writer(path);
        // Has the writer at work on the first file before the change; otherwise it would merely
        // open whatever is there afterwards.
        ASSERT_TRUE(writer.Append(named("second")));
        c.change(path, copy);
        const bool appended = writer.Append(named("after"));
        writer.Close();
        if (c.atPath.empty()) {
            EXPECT_FALSE(appended);
            EXPECT_TRUE(writer.Refused());
            EXPECT_EQ(ReadBytes(path), "not a history");
            continue;
        }
        EXPECT_TRUE(appended);
        EXPECT_EQ(SpellingsIn(path), c.atPath);
        if (!c.inCopy.empty()) {
            EXPECT_EQ(SpellingsIn(copy), c.inCopy);
        }
    }
}

// An import's entries go in blocks: the file holds every one of them, in order, as if each had gone alone.
TEST(HistoryWriter, AppendsManyEntriesInBlocksAsOneByOne) {
    std::vector<QKHistoryEntry> answers;
    // Spellings of 1 to 40 bytes give entries of varying length, so block ends do not fall into
    // step with entry ends.
    for (int i = 0; i < 5000; ++i)
        answers.push_back(Answer(i, 1 + i % 40));
    ASSERT_GT(QKEncodedHistory(answers).size(), 3 * 64 * 1024u);
    TestFolder folder;
    const std::string path = folder.Path("me.log");
    QKHistoryWriter writer(path);
    // There is no file yet, so this append also creates it with its header; the blocks then have
    // to go behind an entry without a second header.
    ASSERT_TRUE(writer.Append(Answer(-1)));
    ASSERT_TRUE(writer.Append(answers));
    // An empty span succeeds and adds nothing, as the comparison of bytes below shows.
    ASSERT_TRUE(writer.Append(std::span<const QKHistoryEntry>()));
    EXPECT_TRUE(writer.Close().ok());
    EXPECT_EQ(ReadBytes(path), kHeader + QKEncodeHistoryEntry(Answer(-1)) + QKEncodedHistory(answers));
}
