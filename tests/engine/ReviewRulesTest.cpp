/*
 * Checks how an answer changes an item's next time and stage, first on a single record and then on
 * the front item of a list sorted by next time. The stage table holds times in days since the last
 * Forgot, so a Remembered answer waits for the difference between two neighbouring stages. The
 * tests hand in the time of each answer and then look at the item, the order of the list and its
 * counter for each stage. The position that the show modes move through the list is checked as
 * well.
 */
#include "engine/QKCurrentPosition.h"
#include "engine/QKReviewRules.h"
#include "store/QKDateTime.h"
#include "support/TestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr double kNow = 46000.5; // a fixed "now": tests never wait for the clock

class ReviewRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        records.SetLoaded(true);
        stages.SetLoaded(true);
    }
    void TearDown() override {
        records.Clear();
        stages.Clear();
    }
    void UseDefaultStages() {
        stages.Clear();
        for (const double value : clsQKStages::DefaultValues()) {
            stages.SetLoaded(true);
            stages.Put(value);
        }
    }
    std::vector<std::uint32_t> Counts() const {
        std::vector<std::uint32_t> counts;
        for (int s = 0; s < clsRecordArray::CountedStages; ++s)
            counts.push_back(records.StageCount(s));
        return counts;
    }
    clsRecordArray records;
    clsQKStages stages;
};

} // namespace

TEST(ReviewConstants, LearnedTimeBitsAndDefaultStages) {
    // The constant is pinned by its bits: encoding the very date and time it prints gives a
    // different double, so one cannot stand in for the other.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(QKLearnedTime), 0x414692407FFF9EF2u);
    EXPECT_EQ(QKFormatFixed(QKLearnedTime), "9999-12-30 23:59:59");
    EXPECT_NE(QKLearnedTime, QKEncodeDateTime(QDate(9999, 12, 30), QTime(23, 59, 59)));
    const std::vector<double> values = clsQKStages::DefaultValues();
    ASSERT_EQ(values.size(), 13u);
    // Values are days: 5.0 / 86400 is five seconds and 1.0 / 3 is eight hours. Day zero is
    // 1899-12-30, hence the text expected for the first value.
    EXPECT_EQ(values[0], 5.0 / 86400);
    EXPECT_EQ(values[3], 1.0 / 3);
    EXPECT_EQ(values[12], 7304.0);
    EXPECT_EQ(QKFormatFixed(values[0]), "1899-12-30 00:00:05");
}

TEST_F(ReviewRulesTest, ThreeStages) {
    FillStages(stages, {5 * kSecond, 30 * kSecond, 120 * kSecond});
    clsRecord item;
    QKReview::SetForgot(item, stages, kNow);
    EXPECT_EQ(item.stage, 0);
    EXPECT_EQ(item.nextTime, kNow + 5 * kSecond);

    double t = item.nextTime;
    EXPECT_EQ(QKReview::SetRemembered(item, stages, t), 0);
    EXPECT_EQ(item.stage, 1);
    // The wait is 30 - 5 = 25 seconds. The sum is written in this order because EXPECT_EQ wants
    // the identical double, and t plus 25 seconds may round differently.
    EXPECT_EQ(item.nextTime, (t + 30 * kSecond) - 5 * kSecond);
    EXPECT_NEAR((item.nextTime - t) * 86400, 25, 1e-6);

    // Answering one second late shows that the new wait, 120 - 30 = 90 seconds, runs from the
    // answer and not from the time the item was due.
    t = item.nextTime + kSecond;
    EXPECT_EQ(QKReview::SetRemembered(item, stages, t), 0);
    EXPECT_EQ(item.stage, 2);
    EXPECT_NEAR((item.nextTime - t) * 86400, 90, 1e-6);

    t = item.nextTime;
    EXPECT_EQ(QKReview::SetRemembered(item, stages, t), -1);
    EXPECT_EQ(item.stage, 3) << "the stage passes the last one";
    EXPECT_EQ(item.nextTime, QKLearnedTime);
}

TEST_F(ReviewRulesTest, DefaultTableWaitsAlongTheStages) {
    UseDefaultStages();
    AddItem(records, "word", kNow);
    QKReview::ForgotFirst(records, stages, kNow);
    EXPECT_NEAR((records[0].nextTime - kNow) * 86400, 5, 1e-3);
    // Gaps between neighbouring default stages, from 300 - 5 = 295 seconds up to 7304 - 3652 =
    // 3652 days.
    const double expectedDays[] = {295.0 / 86400, 1500.0 / 86400, 7.5 / 24, 16.0 / 24, 2, 3, 25, 151, 183,
                                   730,           2557,           3652};
    double now = records[0].nextTime;
    for (const double days : expectedDays) {
        // Each answer comes exactly at the item's next time, which already counts as due; any
        // earlier and RememberedFirst would leave the item alone.
        QKReview::RememberedFirst(records, stages, now);
        EXPECT_NEAR(records[0].nextTime - now, days, 1e-6) << "stage " << records[0].stage;
        now = records[0].nextTime;
    }
    EXPECT_EQ(records[0].stage, 12);
    QKReview::RememberedFirst(records, stages, now);
    EXPECT_EQ(records[0].nextTime, QKLearnedTime);
    EXPECT_EQ(records[0].stage, 13);
    EXPECT_EQ(Counts(), std::vector<std::uint32_t>(13, 0)) << "a learned item is in no counter";
}

TEST_F(ReviewRulesTest, GoodRememberedOnlyMovesDueItems) {
    UseDefaultStages();
    AddItem(records, "due", kNow - kSecond);
    AddItem(records, "later", kNow + 10);
    QKReview::GoodRememberedFirst(records, stages, kNow);
    EXPECT_EQ(Spellings(records), "later due");
    EXPECT_EQ(records[1].stage, 12);
    // Unlike Remembered, this waits the whole last stage, 7304 days, without taking off the stage
    // before it.
    EXPECT_EQ(records[1].nextTime, kNow + 7304);
    EXPECT_EQ(records.StageCount(0), 1u);
    EXPECT_EQ(records.StageCount(12), 1u);

    const std::vector<std::uint32_t> before = Counts();
    QKReview::GoodRememberedFirst(records, stages, kNow);
    QKReview::RememberedFirst(records, stages, kNow);
    EXPECT_EQ(Spellings(records), "later due");
    EXPECT_EQ(records[0].nextTime, kNow + 10);
    EXPECT_EQ(records[0].stage, 0);
    EXPECT_EQ(Counts(), before);
}

TEST_F(ReviewRulesTest, ForgotAppliesToItemsNotYetDueAndGoesBeforeEqualTimes) {
    FillStages(stages, {5 * kSecond, 60 * kSecond});
    AddItem(records, "a", kNow + kSecond, 1);
    AddItem(records, "b", kNow + 5 * kSecond);
    AddItem(records, "c", kNow + 5 * kSecond);
    QKReview::ForgotFirst(records, stages, kNow);
    // The new time of "a", now + 5 seconds, equals that of the other two. "c" stands before "b"
    // because an added item also goes ahead of equal times.
    EXPECT_EQ(Spellings(records), "a c b") << "the reviewed item goes before items with its new next time";
    EXPECT_EQ(records[0].stage, 0);
    EXPECT_EQ(records.StageCount(0), 3u);
    EXPECT_EQ(records.StageCount(1), 0u);
}

TEST_F(ReviewRulesTest, ItemsBeyondTheTable) {
    FillStages(stages, {5 * kSecond, 60 * kSecond});
    AddItem(records, "far", kNow - 1, 15);
    AddItem(records, "other", kNow, 13);
    QKReview::RememberedFirst(records, stages, kNow);
    // Stage 15 lies past a table of two stages, so the answer makes the item learned and it sorts
    // behind the other one.
    EXPECT_EQ(Spellings(records), "other far");
    EXPECT_EQ(records[1].nextTime, QKLearnedTime);
    QKReview::RememberedFirst(records, stages, kNow);
    EXPECT_EQ(records[1].nextTime, QKLearnedTime) << "two learned items both stay";
    EXPECT_EQ(records.Count(), 2u);
    QKReview::ForgotFirst(records, stages, kNow);
    EXPECT_EQ(records.StageCount(0), 1u);
}

TEST_F(ReviewRulesTest, NothingHappensWithoutItemsOrStages) {
    QKReview::ForgotFirst(records, stages, kNow);
    QKReview::RememberedFirst(records, stages, kNow);
    QKReview::GoodRememberedFirst(records, stages, kNow);
    EXPECT_FALSE(records.DeleteAt(0));
    EXPECT_EQ(records.Count(), 0u);
    AddItem(records, "x", kNow - 1);
    QKReview::ForgotFirst(records, stages, kNow); // no stage table
    EXPECT_EQ(records[0].nextTime, kNow - 1);
    EXPECT_EQ(records.StageCount(0), 1u);
}

TEST_F(ReviewRulesTest, ShowModePositionWrapsAndIsCheckedAfterDeletes) {
    for (const char* word : {"a", "b", "c"})
        AddItem(records, word, kNow);
    QKCurrentPosition position;
    std::vector<std::uint32_t> seen;
    for (int i = 0; i < 5; ++i) {
        seen.push_back(position.Value());
        position.Advance(records);
    }
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{0, 1, 2, 0, 1}));
    // Five steps over three items end on index 2. Deleting there leaves two items, so the position
    // is out of range until Check puts it back to 0.
    ASSERT_EQ(position.Value(), 2u);
    EXPECT_TRUE(position.DeleteShown(records));
    position.Check(records);
    EXPECT_EQ(position.Value(), 0u);

    records.Clear();
    position.Advance(records);
    EXPECT_EQ(position.Value(), 0u);
}

TEST(ReviewOrder, AnswerKeepsALargeCollectionInOrder) {
    clsRecordArray records;
    clsQKStages stages;
    records.SetLoaded(true);
    FillStages(stages, {5 * kSecond, 60 * kSecond});
    for (int i = 0; i < 2000; ++i)
        AddItem(records, "w" + std::to_string(i), kNow - 1 + i * kSecond);
    // All 2000 items are due before now, one second apart. Forgot sends "w0" to now + 5 seconds,
    // so it has to pass the other 1999, the longest move this list allows.
    QKReview::ForgotFirst(records, stages, kNow);
    ASSERT_EQ(records.Count(), 2000u);
    for (std::uint32_t i = 1; i < records.Count(); ++i)
        ASSERT_LE(records[i - 1].nextTime, records[i].nextTime) << i;
    EXPECT_STREQ(records[0].spelling, "w1");
    records.Clear();
    stages.Clear();
}
