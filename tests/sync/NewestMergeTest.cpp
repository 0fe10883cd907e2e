#include "store/QKHistoryEntry.h"
#include "support/TestSupport.h"
#include "sync/QKNewestMerge.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Days, as items keep their times; the answers of a case come at these hours of one day.
constexpr double kDay = 46000.0;
constexpr double kHour = 1.0 / 24.0;

struct Item {
    const char* spelling;
    int stage;
    double next;
    const char* question = "q";
};

// A line of a history: what was done to which item at which hour, and where it stood before and after.
struct Done {
    QKAnswerKind kind;
    const char* spelling;
    double hour;
    int stageBefore;
    double nextBefore;
    int stageAfter;
    double nextAfter;
};

struct Case {
    const char* name;
    std::vector<Item> ours;
    std::vector<Item> theirs;
    std::vector<Done> history;
    // What ours changed since it last saw theirs, for a merge with the file that replaced its own; none
    // for a conflict copy beside it.
    std::vector<const char*> changedHere;
    bool laterFile;
    // The merged items, "spelling:stage:question" in order of next time.
    const char* merged;
    QKMergeCounts counts;
};

void fill(clsRecordArray& records, const std::vector<Item>& items) {
    for (const Item& item : items)
        AddItem(records, item.spelling, kDay + item.next, item.stage, item.question);
}

std::string describe(const clsRecordArray& records) {
    std::string text;
    for (std::uint32_t i = 0; i < records.Count(); ++i)
        text += std::string(text.empty() ? "" : " ") + records[i].spelling + ":" +
                std::to_string(records[i].stage) + ":" + records[i].question;
    return text;
}

QKHistoryEntry entryOf(const Done& done) {
    QKHistoryEntry entry;
    entry.kind = done.kind;
    entry.spelling = done.spelling;
    entry.time = kDay + done.hour * kHour;
    entry.stageBefore = done.stageBefore;
    entry.nextBefore = kDay + done.nextBefore;
    entry.stageAfter = done.stageAfter;
    entry.nextAfter = kDay + done.nextAfter;
    return entry;
}

using K = QKAnswerKind;

const Case kCases[] = {
    {"both answered, theirs later",
     {{"apple", 1, 1.0}},
     {{"apple", 2, 2.0}},
     {{K::Remembered, "apple", 9, 0, 0.0, 1, 1.0}, {K::GoodRemembered, "apple", 10, 0, 0.0, 2, 2.0}},
     {"apple"},
     true,
     "apple:2:q",
     {0, 1, 0, 0}},
    {"both answered, ours later",
     {{"apple", 1, 1.0}},
     {{"apple", 2, 2.0}},
     {{K::GoodRemembered, "apple", 9, 0, 0.0, 2, 2.0}, {K::Remembered, "apple", 10, 0, 0.0, 1, 1.0}},
     {"apple"},
     true,
     "apple:1:q",
     {0, 0, 0, 1}},
    {"answered here, deleted there later",
     {{"apple", 1, 1.0}, {"pear", 0, 0.5}},
     {{"pear", 0, 0.5}},
     {{K::Remembered, "apple", 9, 0, 0.0, 1, 1.0}, {K::Deleted, "apple", 10, 0, 0.0, 0, 0.0}},
     {"apple"},
     true,
     "pear:0:q",
     {0, 0, 1, 0}},
    {"deleted there, answered here after the deletion",
     {{"apple", 1, 1.0}, {"pear", 0, 0.5}},
     {{"pear", 0, 0.5}},
     {{K::Deleted, "apple", 9, 0, 0.0, 0, 0.0}, {K::Remembered, "apple", 10, 0, 0.0, 1, 1.0}},
     {"apple"},
     true,
     "pear:0:q apple:1:q",
     {}},
    {"deleted here, the other version untouched",
     {{"pear", 0, 0.5}},
     {{"apple", 0, 0.0}, {"pear", 0, 0.5}},
     {{K::Deleted, "apple", 9, 0, 0.0, 0, 0.0}},
     {},
     false,
     "pear:0:q",
     {}},
    {"re-written there",
     {{"apple", 3, 3.0}},
     {{"apple", 0, 0.0, "a fruit"}},
     {{K::Remembered, "apple", 8, 2, 2.0, 3, 3.0}, {K::ReWritten, "apple", 9, 3, 3.0, 0, 0.0}},
     {},
     false,
     "apple:0:a fruit",
     {0, 1, 0, 0}},
    {"the same word imported on both sides in another letter case",
     {{"Kiwi", 0, 0.1}},
     {{"kiwi", 0, 0.1}},
     {{K::Imported, "Kiwi", 8, 0, 0.1, 0, 0.1}, {K::Imported, "kiwi", 9, 0, 0.1, 0, 0.1}},
     {"Kiwi"},
     true,
     "kiwi:0:q",
     {0, 1, 0, 0}},
    {"an answer that moved nothing is no change",
     {{"apple", 0, 0.2}},
     {{"apple", 1, 1.0}},
     {{K::Forgot, "apple", 8, 1, 1.0, 0, 0.2}, {K::Remembered, "apple", 9, 1, 1.0, 1, 1.0}},
     {},
     false,
     "apple:0:q",
     {}},
    {"added on each side",
     {{"apple", 0, 0.1}},
     {{"pear", 0, 0.2}},
     {},
     {"apple"},
     true,
     "apple:0:q pear:0:q",
     {1, 0, 0, 0}},
    {"no history: the file that replaced ours wins where ours did not change",
     {{"apple", 0, 0.1}, {"fig", 2, 2.0}},
     {{"apple", 1, 1.0}, {"fig", 3, 3.0}},
     {},
     {"fig"},
     true,
     "apple:1:q fig:2:q",
     {0, 1, 0, 0}},
    {"no history: a conflict copy beside the set takes nothing it cannot date",
     {{"apple", 0, 0.1}},
     {{"apple", 1, 1.0}, {"pear", 0, 0.2}},
     {},
     {},
     false,
     "apple:0:q pear:0:q",
     {1, 0, 0, 0}},
};

} // namespace

TEST(NewestMerge, EachItemTakesTheVersionChangedLast) {
    for (const Case& c : kCases) {
        clsRecordArray ours;
        clsRecordArray theirs;
        fill(ours, c.ours);
        fill(theirs, c.theirs);
        const QKVersionDifference difference(ours, QKItemsOf(theirs));
        QKChangeTimes times;
        times.Watch(difference.Spellings());
        for (const Done& done : c.history)
            times.AddHistory(entryOf(done));
        std::unordered_set<std::string> changedHere(c.changedHere.begin(), c.changedHere.end());
        QKMergeCounts counts;
        ours.ApplyChanges(
            difference.NewestChanges(times, kDay, counts, c.laterFile ? &changedHere : nullptr));
        EXPECT_EQ(describe(ours), c.merged) << c.name;
        EXPECT_EQ(counts.added, c.counts.added) << c.name;
        EXPECT_EQ(counts.changed, c.counts.changed) << c.name;
        EXPECT_EQ(counts.removed, c.counts.removed) << c.name;
        EXPECT_EQ(counts.olderThere, c.counts.olderThere) << c.name;
        ours.Clear();
        theirs.Clear();
    }
}

TEST(NewestMerge, AJournalChangeCarriesItsTimeAndTexts) {
    // The same place on the stage table with other texts: only the journal, which keeps the texts, tells
    // the two versions apart.
    clsRecordArray ours;
    clsRecordArray theirs;
    AddItem(ours, "apple", kDay, 0, "old question");
    AddItem(theirs, "apple", kDay, 0, "new question");
    QKRecordChange change;
    change.spelling = "apple";
    change.question = "new question";
    change.answer = "a";
    change.nextTime = kDay;
    change.time = kDay + kHour;
    QKChangeTimes times;
    times.AddChanges({change});
    QKMergeCounts counts;
    ours.ApplyChanges(QKVersionDifference(ours, QKItemsOf(theirs)).NewestChanges(times, kDay, counts));
    EXPECT_STREQ(ours[0].question, "new question");
    EXPECT_EQ(counts.changed, 1u);
    ours.Clear();
    theirs.Clear();
}
