/*
 * Checks that reading a history through a kept summary gives the same statuses, days and progress
 * figures as decoding every entry. The tests build history bytes in memory, write them to a
 * temporary folder and read them with QKReadHistoryDays, whose result is held against one added up
 * from QKReadHistory. The first reading of a long history leaves a summary in the cache folder;
 * the files are then extended, replaced or damaged and read again. A CacheFolder has to exist
 * before the first reading, because it redirects the cache location for the whole process.
 */
#include "engine/QKProgressFigures.h"
#include "store/QKFileIO.h"
#include "store/QKHistoryReading.h"
#include "support/TestSupport.h"

#include <QByteArray>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Noon, so that "a day ago" never crosses midnight by accident.
constexpr double kNow = 46000.5;
constexpr double kToday = 46000.0;
// The first of the 30 days of the figures.
constexpr double kFirstDay = kToday - 29.0;
// Seven letters and a byte of value 1. Encoded entries bring no header of their own, so a test
// file with entries starts with these eight bytes, once.
const std::string kHeader("QKLXLOG\x01", 8);
using Status = QKHistoryContents::Status;
using K = QKAnswerKind;

// The defaults make a plain review: due, remembered, going from stage 2 to 3 and next due a day
// after the answer. The spelling is the same in every entry, so entries differ only by time, kind,
// due and stages.
QKHistoryEntry Answer(double time, K kind = K::Remembered, bool due = true, int stage = 2) {
    QKHistoryEntry entry;
    entry.kind = kind;
    entry.time = time;
    entry.spelling = "word";
    entry.due = due;
    entry.stageBefore = stage;
    entry.stageAfter = kind == K::Forgot ? 0 : stage + 1;
    entry.nextBefore = time;
    entry.nextAfter = time + 1.0;
    return entry;
}

// A history long enough for its summary to be kept, its answers of a year ago ahead of those given.
std::string History(const std::vector<QKHistoryEntry>& recent) {
    // The 6000 answers are a second apart from 0.3 of a day (07:12) on, about 100 minutes in all,
    // so they stay within day 45635. That is far outside the 30 days and any streak expected here:
    // they lengthen the file without changing an expected figure.
    std::vector<QKHistoryEntry> yearAgo;
    for (int i = 0; i < 6000; ++i)
        yearAgo.push_back(Answer(kToday - 365.0 + 0.3 + i * kSecond, i % 3 ? K::Remembered : K::Forgot));
    return kHeader + QKEncodedHistory(yearAgo) + QKEncodedHistory(recent);
}

// One answer a day at 0.8 of the day, oldest first, the last on lastDay. DailyFor(5, kToday)
// covers days 45996 to 46000; its last answer, at 46000.8, lies after kNow but still counts as
// today's.
std::vector<QKHistoryEntry> DailyFor(int days, double lastDay) {
    std::vector<QKHistoryEntry> answers;
    for (int day = days - 1; day >= 0; --day)
        answers.push_back(Answer(lastDay - day + 0.8));
    return answers;
}

// The summaries go to a cache folder of the test's own.
class CacheFolder {
public:
    // The old value is saved while the members are initialised, before the body overwrites it.
    CacheFolder() : m_before(qgetenv("XDG_CACHE_HOME")) { Use(m_folder.Root()); }
    // A copy would put the old value back at its own end, while the first object still relied on
    // the test's folder.
    CacheFolder(const CacheFolder&) = delete;
    CacheFolder& operator=(const CacheFolder&) = delete;
    // A variable that was unset was saved as an empty array and comes back set but empty; the XDG
    // rules treat both alike.
    ~CacheFolder() { qputenv("XDG_CACHE_HOME", m_before); }

    void Use(const std::string& root) { qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(root)); }
    std::string Path(const std::string& name) const { return m_folder.Path(name); }
    // Until a summary is kept the folder need not exist; the error code turns that into an empty
    // list instead of an exception. The order of the paths is unspecified.
    std::vector<std::string> Summaries() const {
        std::vector<std::string> files;
        std::error_code none;
        for (const auto& file : std::filesystem::directory_iterator(m_folder.Path("QKLexorad/history"), none))
            files.push_back(file.path().string());
        return files;
    }

private:
    TestFolder m_folder;
    QByteArray m_before;
};

// What reading every entry of each file gives.
QKHistoryReading FullReading(const std::vector<std::string>& paths) {
    QKHistoryReading reading;
    for (const std::string& path : paths) {
        const QKHistoryContents contents = QKReadHistory(path);
        reading.files.push_back({path, contents.status});
        // Entries are added whatever the status, so a damaged file still contributes those decoded
        // ahead of its damage. All files add to the same days.
        for (const QKHistoryEntry& entry : contents.entries)
            reading.days.Add(entry);
    }
    return reading;
}

void ExpectSameFigures(const QKHistoryDays& read, const QKHistoryDays& full) {
    // With no records, nothing but the days can make the two sets of figures differ.
    const clsRecordArray none;
    const QKProgressFigures a = QKComputeProgress(none, read, kNow);
    const QKProgressFigures b = QKComputeProgress(none, full, kNow);
    EXPECT_EQ(a.reviewsOnDay, b.reviewsOnDay);
    EXPECT_EQ(a.recall, b.recall);
    EXPECT_EQ(a.recallAtStage, b.recallAtStage);
    EXPECT_EQ(a.streak, b.streak);
    EXPECT_EQ(a.reviewsToday, b.reviewsToday);
    EXPECT_EQ(a.shownToday, b.shownToday);
}

// The same statuses and days as reading every entry; the figures follow from the days.
QKHistoryReading ExpectAsFullReading(const std::vector<std::string>& paths) {
    // The reading under test may keep a summary as it goes, so a call of this function also sets
    // the stage for the next reading of the same paths.
    const QKHistoryReading read = QKReadHistoryDays(paths);
    const QKHistoryReading full = FullReading(paths);
    EXPECT_EQ(read.files.size(), paths.size());
    for (std::size_t i = 0; i < read.files.size(); ++i) {
        EXPECT_EQ(read.files[i].path, paths[i]);
        EXPECT_EQ(read.files[i].status, full.files[i].status) << paths[i];
    }
    EXPECT_TRUE(read.days == full.days);
    ExpectSameFigures(read.days, full.days);
    return read;
}

} // namespace

// Each case is read twice: once with nothing kept from before, and once more after answers were added,
// from the summary that the first reading kept.
TEST(HistoryReading, GivesTheFiguresOfAFullReading) {
    struct File {
        // The whole file at the first reading, header included.
        std::string first;
        // Appended before the second reading.
        std::string then;
    };
    struct Case {
        const char* name;
        std::vector<File> files;
        // Expected after the second reading, over all files of the case together.
        std::uint32_t reviewsToday;
        std::uint32_t streak;
    };
    const std::string torn = QKEncodeHistoryEntry(Answer(kNow)).substr(0, 20);
    // Yesterday's answer stands ahead of the 3000 daily ones. The flipped bit lies 2500 entry
    // lengths before the end, so some 500 daily answers precede it; they end 2500 days before
    // today and reach neither the 30 days nor the streak.
    std::string damaged = History({Answer(kNow - 1.0)}) + QKEncodedHistory(DailyFor(3000, kToday));
    // More whole entries behind the damaged one than a torn entry could leave.
    damaged[damaged.size() - 2500 * QKEncodeHistoryEntry(Answer(kNow)).size()] ^= 0x01;
    // In the first case today's answers are those at 46000.0 and one second before 46001.0; the
    // one at 46001.0 is tomorrow's, and with none yesterday the streak is 1. The long streak joins
    // days 45956 to 45995 from the summary with 45996 to 46000 from the added part: 40 + 5 = 45.
    // With two files, the answers at -0.2, -0.1, 0 and +0.1 days from noon make 4 reviews today. A
    // day without a review so far does not break a streak; it then ends yesterday.
    const Case cases[] = {
        {"answers at the edges of the 30 days",
         {{History({Answer(kFirstDay - kSecond), Answer(kFirstDay), Answer(kFirstDay + 1.0 - kSecond)}),
           QKEncodedHistory({Answer(kToday), Answer(kToday + 1.0 - kSecond), Answer(kToday + 1.0)})}},
         2,
         1},
        {"a torn last entry",
         {{History({Answer(kNow - 1.0)}) + torn.substr(0, 9), ""},
          {History({Answer(kNow - 2.0)}), QKEncodedHistory({Answer(kNow, K::Forgot)}) + torn}},
         1,
         3},
        {"a streak longer than 30 days",
         {{History(DailyFor(40, kToday - 5.0)), QKEncodedHistory(DailyFor(5, kToday))}},
         1,
         45},
        // Today's pass of a show mode is no review: the row ends yesterday.
        {"clocks set back and ahead",
         {{History({Answer(kNow - 3.0), Answer(kNow - 40.0), Answer(kNow + 1.0)}),
           QKEncodedHistory({Answer(kNow - 1.0, K::GoodRemembered), Answer(kNow - 60.0),
                             Answer(kNow, K::Shown), Answer(kNow - 2.0, K::Forgot, false)})}},
         0,
         3},
        {"show-mode passes on both sides of the summary",
         {{History({Answer(kNow - 1.0), Answer(kNow - 0.2, K::Shown), Answer(kNow - 2.0, K::Shown)}),
           QKEncodedHistory({Answer(kNow, K::Shown, false), Answer(kNow, K::Shown, true)})}},
         0,
         1},
        {"answers of today written long ago by a clock set ahead",
         {{kHeader + QKEncodedHistory({Answer(kNow, K::Forgot, true, 0)}) +
               History({}).substr(kHeader.size()),
           QKEncodedHistory({Answer(kNow - 1.0)})}},
         1,
         2},
        {"deletions and re-writes are no reviews",
         {{History({Answer(kNow - 2.0), Answer(kNow - 1.0, K::Deleted), Answer(kNow, K::ReWritten)}),
           QKEncodedHistory({Answer(kNow, K::Deleted)})}},
         0,
         0},
        {"answers in two files",
         {{History({Answer(kNow - 2.0), Answer(kNow - 0.1)}), QKEncodedHistory({Answer(kNow)})},
          {History({Answer(kNow - 1.0, K::Forgot, true, 12), Answer(kNow - 0.2, K::Remembered, true, 14)}),
           QKEncodedHistory({Answer(kNow + 0.1)})}},
         4,
         3},
        // The damaged file counts up to its damage: yesterday's answer makes two days in a row.
        {"a damaged file beside a whole one",
         {{History({Answer(kNow)}), ""}, {damaged, QKEncodedHistory({Answer(kNow)})}},
         1,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new cache for each case, so that its first reading cannot find a summary from an
        // earlier one.
        const CacheFolder cache;
        TestFolder folder;
        std::vector<std::string> paths;
        for (std::size_t i = 0; i < c.files.size(); ++i) {
            paths.push_back(folder.Path("computer" + std::to_string(i) + ".log"));
            WriteBytes(paths.back(), c.files[i].first);
        }
        ExpectAsFullReading(paths);
        // One summary for each file, torn and damaged ones included. Without this check the second
        // reading could pass by decoding everything again.
        EXPECT_EQ(cache.Summaries().size(), c.files.size());
        // The old bytes are written back unchanged with the addition behind them, so what the
        // summary was made from is still the beginning of the file.
        for (std::size_t i = 0; i < c.files.size(); ++i)
            WriteBytes(paths[i], ReadBytes(paths[i]) + c.files[i].then);
        const QKHistoryReading read = ExpectAsFullReading(paths);
        const QKProgressFigures figures = QKComputeProgress(clsRecordArray(), read.days, kNow);
        // The comparison above would miss an error that both ways of reading share; these figures
        // are worked out by hand.
        EXPECT_EQ(figures.reviewsToday, c.reviewsToday);
        EXPECT_EQ(figures.streak, c.streak);
    }
}

TEST(HistoryReading, NamesEachFileItCannotRead) {
    const CacheFolder cache;
    TestFolder folder;
    WriteBytes(folder.Path("ours.log"), kHeader + QKEncodedHistory({Answer(kNow)}));
    WriteBytes(folder.Path("foreign.log"), "#!/bin/sh\necho this is no history\n");
    // Three right letters are still too short for a header, so this file is foreign, whereas an
    // empty file is a history without entries.
    WriteBytes(folder.Path("short.log"), "QKL");
    WriteBytes(folder.Path("empty.log"), "");
    // A folder at the path exists but cannot be read as a file, which has to be told apart from a
    // missing one.
    ASSERT_TRUE(QKMakeFolders(folder.Path("folder.log")));
    const std::vector<std::string> paths = {folder.Path("ours.log"),  folder.Path("foreign.log"),
                                            folder.Path("short.log"), folder.Path("empty.log"),
                                            folder.Path("none.log"),  folder.Path("folder.log")};
    const QKHistoryReading read = ExpectAsFullReading(paths);
    std::vector<Status> statuses;
    for (const QKHistoryReading::File& file : read.files)
        statuses.push_back(file.status);
    EXPECT_EQ(statuses, (std::vector<Status>{Status::Ok, Status::Foreign, Status::Foreign, Status::Ok,
                                             Status::Missing, Status::Unreadable}));
    // The files that cannot be read do not keep the answer in the first one from being counted.
    EXPECT_EQ(QKComputeProgress(clsRecordArray(), read.days, kNow).reviewsToday, 1u);
    // Short histories are read again faster than their summaries would be.
    EXPECT_TRUE(cache.Summaries().empty());
}

TEST(HistoryReading, TakesASummaryOnlyForTheFileItWasMadeFrom) {
    TestFolder folder;
    const std::string path = folder.Path("me.log");
    const std::string mine = History(DailyFor(10, kToday));
    // Another computer's history of the same length, on other days.
    const std::string theirs = History(DailyFor(10, kToday - 5.0));
    // With equal lengths, a summary cannot be turned down by the size of the file alone.
    ASSERT_EQ(mine.size(), theirs.size());
    struct Case {
        const char* name;
        std::function<void(const CacheFolder& cache)> change;
    };
    // The older copy holds the answer of day 45991 only, which is also the first of the ten in
    // mine. It is therefore a true beginning of mine, nine entries shorter, and the summary covers
    // more than the file now has.
    const Case cases[] = {
        {"put in its place by a synchroniser", [&](const CacheFolder&) { WriteBytes(path, theirs); }},
        {"an older copy restored",
         [&](const CacheFolder&) { WriteBytes(path, History(DailyFor(1, kToday - 9.0))); }},
        {"the summary damaged",
         [&](const CacheFolder& cache) {
             for (const std::string& summary : cache.Summaries()) {
                 std::string bytes = ReadBytes(summary);
                 // A single bit in the middle changes; the length of the summary stays the same.
                 bytes[bytes.size() / 2] ^= 0x01;
                 WriteBytes(summary, bytes);
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CacheFolder cache;
        // Undoes the change of the case before, as all cases share one path.
        WriteBytes(path, mine);
        ExpectAsFullReading({path});
        // If no summary had been kept, the reading after the change would prove nothing.
        ASSERT_EQ(cache.Summaries().size(), 1u);
        c.change(cache);
        ExpectAsFullReading({path});
    }
    // No cache folder to keep summaries in costs only time.
    CacheFolder cache;
    // A plain file stands where the cache root should be, so no folder can be made below it.
    WriteBytes(cache.Path("not a folder"), "");
    cache.Use(cache.Path("not a folder"));
    WriteBytes(path, mine);
    ExpectAsFullReading({path});
    WriteBytes(path, mine + QKEncodedHistory({Answer(kNow)}));
    // Today's two are the last of the ten daily answers, at 46000.8, and the one just added at
    // noon.
    EXPECT_EQ(QKComputeProgress(clsRecordArray(), ExpectAsFullReading({path}).days, kNow).reviewsToday, 2u);
}

// Damage in what a summary covers is not looked for again; readers of every entry still find it.
TEST(HistoryReading, ReadsNoMoreThanWhatWasAddedSinceItsSummary) {
    const CacheFolder cache;
    TestFolder folder;
    const std::string path = folder.Path("me.log");
    std::string bytes = History(DailyFor(10, kToday - 1.0));
    WriteBytes(path, bytes);
    const QKHistoryReading before = ExpectAsFullReading({path});
    // Byte 108 lies among the answers of a year ago, which the summary covers. The file keeps its
    // length up to the added entry.
    bytes[kHeader.size() + 100] ^= 0x01;
    WriteBytes(path, bytes + QKEncodedHistory({Answer(kNow)}));
    // Makes sure that the flipped bit really is damage to a reader of every entry.
    ASSERT_EQ(QKReadHistory(path).status, Status::Damaged);
    const QKHistoryReading after = QKReadHistoryDays({path});
    EXPECT_EQ(after.files.front().status, Status::Ok);
    // The days wanted are the summary's plus the one added answer. A full reading cannot serve as
    // the measure here, since it stops at the damage.
    QKHistoryDays expected = before.days;
    expected.Add(Answer(kNow));
    EXPECT_TRUE(after.days == expected);
}
