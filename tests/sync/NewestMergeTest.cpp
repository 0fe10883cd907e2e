#include "store/QKHistoryEntry.h"
#include "support/TestSupport.h"
#include "sync/QKNewestMerge.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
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

namespace {

// One version's item, its texts kept here.
struct Version {
    std::string spelling;
    std::string question;
    int stage;
    double next;
};

// A removal names the item; a put gives its texts too.
std::string changeText(const QKRecordChange& change) {
    if (change.kind == QKRecordChange::Kind::Remove)
        return "-" + change.spelling + ":" + std::to_string(change.stage);
    return "+" + change.spelling + ":" + change.question + ":" + std::to_string(change.stage);
}

// The pairs of two versions worked out the plain way, as the changes that let the other version's items
// stand wherever they differ: the first item of each spelling key in ours stands for the key, and each
// item of theirs in turn takes the one of its key unless an earlier one did.
std::vector<std::string> plainPairing(const clsRecordArray& ours, const std::vector<Version>& theirs) {
    std::map<std::string, std::uint32_t> first;
    for (std::uint32_t i = 0; i < ours.Count(); ++i)
        first.emplace(QKSpellingKey(ours[i].spelling), i);
    std::set<std::uint32_t> taken;
    std::vector<std::string> changes;
    for (const Version& there : theirs) {
        const auto standing = first.find(QKSpellingKey(there.spelling));
        const clsRecord* found = nullptr;
        if (standing != first.end() && taken.insert(standing->second).second)
            found = &ours[standing->second];
        if (found != nullptr && found->spelling == there.spelling && found->question == there.question &&
            found->stage == there.stage && found->nextTime == there.next)
            continue;
        if (found != nullptr && found->spelling != there.spelling)
            changes.push_back("-" + std::string(found->spelling) + ":" + std::to_string(found->stage));
        changes.push_back("+" + there.spelling + ":" + there.question + ":" + std::to_string(there.stage));
    }
    for (std::uint32_t i = 0; i < ours.Count(); ++i)
        if (first.at(QKSpellingKey(ours[i].spelling)) == i && taken.count(i) == 0)
            changes.push_back("-" + std::string(ours[i].spelling) + ":" + std::to_string(ours[i].stage));
    return changes;
}

} // namespace

// Versions that differ as versions of one set do (items added, removed, changed and moved on either side,
// spellings in another letter case, the duplicates of an old program's files), and one with every item in
// the other order: the pairs come out as the plain pairing gives them, in its order.
TEST(VersionDifference, PairsAsThePlainPairingDoes) {
    std::mt19937 random(11);
    const auto chance = [&random](int percent) { return static_cast<int>(random() % 100) < percent; };
    const auto spelling = [&](int vocabulary) {
        std::string word = "w" + std::to_string(random() % vocabulary);
        if (chance(5))
            word[0] = 'W';
        return word;
    };
    struct Shape {
        const char* name;
        int items;
        bool reversed;
    };
    for (const Shape& shape : {Shape{"small, many duplicates", 300, false}, Shape{"large", 6000, false},
                               Shape{"every item in the other order", 70000, true}}) {
        SCOPED_TRACE(shape.name);
        std::vector<Version> ours;
        for (int i = 0; i < shape.items; ++i)
            ours.push_back({spelling(shape.items), "q", static_cast<int>(random() % 13), kDay + i});
        std::vector<Version> theirs;
        for (const Version& item : ours) {
            if (chance(3))
                continue; // removed there, or added here
            theirs.push_back(item);
            if (chance(3))
                theirs.back().question = "changed there";
            if (chance(2))
                theirs.push_back({spelling(2 * shape.items), "added there", 0, kDay});
        }
        for (int swaps = 0; swaps < shape.items / 50; ++swaps)
            std::swap(theirs[random() % theirs.size()], theirs[random() % theirs.size()]);
        if (shape.reversed)
            std::reverse(theirs.begin(), theirs.end());

        clsRecordArray records;
        for (const Version& here : ours) {
            clsRecord item;
            item.SetTexts(here.spelling, here.question, "a");
            item.nextTime = here.next;
            item.stage = here.stage;
            records.Put(item);
        }
        const QKVersionItems theirItems = [&theirs](const QKItemVisitor& visit) {
            for (const Version& there : theirs)
                visit({there.spelling, there.question, "a", there.next, there.stage});
        };
        const QKVersionDifference difference(records, theirItems);
        const std::unordered_set<std::string> nothingChangedHere;
        QKMergeCounts counts;
        std::vector<std::string> changes;
        for (const QKRecordChange& change :
             difference.NewestChanges(QKChangeTimes(), kDay, counts, &nothingChangedHere))
            changes.push_back(changeText(change));
        EXPECT_EQ(changes, plainPairing(records, theirs));
        records.Clear();
    }
}
