#include "store/QKChangeList.h"
#include "store/clsRecord.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Kind = QKRecordChange::Kind;

void ExpectSameChanges(const std::vector<QKRecordChange>& got, const std::vector<QKRecordChange>& expected,
                       std::size_t first) {
    ASSERT_EQ(got.size(), expected.size() - first) << "from " << first;
    for (std::size_t i = 0; i < got.size(); ++i) {
        const QKRecordChange& a = got[i];
        const QKRecordChange& b = expected[first + i];
        ASSERT_TRUE(a.kind == b.kind && a.time == b.time && a.nextTime == b.nextTime && a.stage == b.stage &&
                    a.spelling == b.spelling && a.question == b.question && a.answer == b.answer)
            << "change " << first + i << " from " << first;
    }
}

} // namespace

// Enough changes of every kind and length to fill several pieces of the list: from whichever change the
// journal takes them on (the first of a piece, the last of one), they come back as they were told, and a
// removal keeps its spelling, next time and stage alone.
TEST(ChangeList, GivesBackTheChangesFromAnyOneOnAcrossItsPieces) {
    QKChangeList list;
    std::vector<QKRecordChange> told;
    for (int i = 0; i < 3000; ++i) {
        clsRecord item;
        const std::string spelling = "word" + std::to_string(i);
        const std::string question(static_cast<std::size_t>(i % 301), 'q');
        ASSERT_TRUE(item.SetTexts(spelling, question, i % 5 == 0 ? "" : "an answer"));
        item.nextTime = 46000.5 + i;
        item.stage = i % 13 - 1;
        const Kind kind = i % 7 == 3 ? Kind::Remove : Kind::Put;
        const double time = 46001.0 + i / 3.0;
        list.Add(kind, time, item);
        told.push_back({kind, item.nextTime, item.stage, time, spelling,
                        kind == Kind::Put ? item.question : "", kind == Kind::Put ? item.answer : ""});
    }
    ASSERT_EQ(list.Size(), told.size());
    for (std::size_t first = 0; first <= told.size(); first += first < 10 || first > 2990 ? 1 : 7)
        ExpectSameChanges(list.From(first), told, first);

    // The changes a journal brings back are kept as they were read, times and all.
    list.Assign({told.begin() + 10, told.begin() + 20});
    ExpectSameChanges(list.From(0), {told.begin() + 10, told.begin() + 20}, 0);
    list.Clear();
    EXPECT_EQ(list.Size(), 0u);
    EXPECT_TRUE(list.From(0).empty());
}
