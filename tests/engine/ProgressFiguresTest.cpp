#include "engine/QKProgressFigures.h"
#include "store/QKDateTime.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// Noon, so that "a day ago" and "later today" never cross midnight by accident.
constexpr double kNow = 46000.5;
using Day = QKProgressFigures::DayReviews;
using Recall = QKProgressFigures::Recall;

struct Answer {
    int daysAgo;
    QKAnswerKind kind;
    bool due;
    int stageBefore;
};

QKHistoryDays History(std::initializer_list<Answer> answers) {
    QKHistoryDays history;
    for (const Answer& answer : answers) {
        QKHistoryEntry entry;
        entry.kind = answer.kind;
        entry.time = kNow - answer.daysAgo - 0.1;
        entry.due = answer.due;
        entry.stageBefore = answer.stageBefore;
        history.Add(entry);
    }
    return history;
}

class ProgressFiguresTest : public ::testing::Test {
protected:
    ~ProgressFiguresTest() override { records.Clear(); }
    clsRecordArray records;
};

} // namespace

TEST_F(ProgressFiguresTest, TheForecastAndStagesComeFromTheItems) {
    AddItem(records, "overdue", kNow - 3.0, 4);
    AddItem(records, "just due", kNow, 0);
    AddItem(records, "tonight", kNow + 0.4, 1);
    AddItem(records, "after midnight", kNow + 0.6, 1);
    AddItem(records, "last day", kNow + 29.4, 7);
    AddItem(records, "beyond", kNow + 30.0, 7);
    AddItem(records, "learned", QKLearnedTime, 13);
    AddItem(records, "past a shortened table", kNow + 400.0, 15);
    const QKProgressFigures figures = QKComputeProgress(records, {}, kNow);
    EXPECT_EQ(figures.dueNow, 2u);
    std::array<std::uint32_t, 30> due{};
    due[0] = 1;
    due[1] = 1;
    due[29] = 1;
    EXPECT_EQ(figures.dueOnDay, due);
    EXPECT_EQ(figures.itemsAtStage, (std::array<std::uint32_t, 13>{1, 2, 0, 0, 1, 0, 0, 2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(figures.learned, 1u);
}

TEST_F(ProgressFiguresTest, ReviewsPerDayAndRecallComeFromTheHistory) {
    using K = QKAnswerKind;
    const QKProgressFigures figures = QKComputeProgress(records,
                                                        History({
                                                            {0, K::Forgot, true, 2},
                                                            {0, K::Remembered, true, 2},
                                                            {0, K::GoodRemembered, true, 0},
                                                            {0, K::Shown, true, 4},
                                                            {0, K::Deleted, true, 4},
                                                            {0, K::ReWritten, true, 4},
                                                            {1, K::Remembered, true, 1},
                                                            {1, K::Remembered, false, 1},
                                                            {2, K::Forgot, false, 0},
                                                            {4, K::Remembered, true, 3},
                                                            {29, K::Forgot, true, 0},
                                                            {30, K::Remembered, true, 0},
                                                            {-1, K::Remembered, true, 0},
                                                        }),
                                                        kNow);
    std::array<Day, 30> days{};
    days[29] = {1, 1, 1, 1};
    days[28] = {0, 2, 0, 0};
    days[27] = {1, 0, 0, 0};
    days[25] = {0, 1, 0, 0};
    days[0] = {1, 0, 0, 0};
    EXPECT_EQ(figures.reviewsOnDay, days);
    EXPECT_EQ(figures.reviewsToday, 4u);
    EXPECT_EQ(figures.recall, (Recall{6, 4}));
    std::array<Recall, 13> atStage{};
    atStage[0] = {2, 1};
    atStage[1] = {1, 1};
    atStage[2] = {2, 1};
    atStage[3] = {1, 1};
    EXPECT_EQ(figures.recallAtStage, atStage);
    EXPECT_EQ(figures.streak, 3u);
}

TEST_F(ProgressFiguresTest, DaysInARowEndTodayOrYesterday) {
    struct Case {
        std::initializer_list<Answer> history;
        std::uint32_t streak;
    };
    using K = QKAnswerKind;
    for (const Case& c : {
             Case{{}, 0},
             Case{{{0, K::Forgot, true, 0}}, 1},
             // A day without reviews yet today leaves yesterday's run standing.
             Case{{{1, K::Shown, false, 0}, {2, K::Remembered, true, 0}}, 2},
             Case{{{0, K::Forgot, true, 0}, {1, K::Forgot, true, 0}, {3, K::Forgot, true, 0}}, 2},
             Case{{{2, K::Forgot, true, 0}, {3, K::Forgot, true, 0}}, 0},
             // Removing and re-writing items are no reviews.
             Case{{{0, K::Deleted, false, 0}, {1, K::ReWritten, false, 0}}, 0},
         }) {
        SCOPED_TRACE(c.streak);
        EXPECT_EQ(QKComputeProgress(records, History(c.history), kNow).streak, c.streak);
    }
}

TEST_F(ProgressFiguresTest, AnswersFromAClockGoneWildCountOnNoDay) {
    QKHistoryDays history;
    QKHistoryEntry entry;
    entry.kind = QKAnswerKind::Remembered;
    for (const double time :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity(), 1e300, -1e300}) {
        entry.time = time;
        history.Add(entry);
    }
    EXPECT_TRUE(history.Days().empty());
    EXPECT_EQ(QKComputeProgress(records, history, kNow).streak, 0u);
}
