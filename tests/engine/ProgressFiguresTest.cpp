/*
 * Computes the figures of the progress page from two sources: the items give the forecast, the
 * count per stage and the learned ones, and the history of answers gives reviews per day, recall
 * and the days in a row. The tests build records with AddItem or a history with History(), pass
 * both to QKComputeProgress with a fixed time, and compare whole arrays, so a count in a wrong
 * place fails as well as a missing one.
 */
#include "engine/QKProgressFigures.h"
#include "store/QKDateTime.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

// Noon, so that "a day ago" and "later today" never cross midnight by accident.
constexpr double kNow = 46000.5;
using Day = QKProgressFigures::DayReviews;
using Recall = QKProgressFigures::Recall;

// One answer in short form; a daysAgo of -1 puts it on tomorrow, as a clock that was set back
// would.
struct Answer {
    int daysAgo;
    QKAnswerKind kind;
    bool due;
    int stageBefore;
};

QKHistoryDays History(const std::vector<Answer>& answers) {
    QKHistoryDays history;
    for (const Answer& answer : answers) {
        QKHistoryEntry entry;
        entry.kind = answer.kind;
        // A tenth of a day before noon stays on the same calendar day: 0 days ago gives 46000.4, 1
        // day ago 45999.4.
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

// Days change at midnight, not 24 hours from now. From 46000.5, "tonight" at 46000.9 is still day
// 0, "after midnight" at 46001.1 is day 1, "last day" at 46029.9 is day 29, and "beyond" at
// 46030.5 falls outside the thirty days.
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
    // The overdue item and the one due at this very moment count here and not in dueOnDay[0],
    // which holds only what is still to come today.
    EXPECT_EQ(figures.dueNow, 2u);
    std::array<std::uint32_t, 30> due{};
    due[0] = 1;
    due[1] = 1;
    due[29] = 1;
    EXPECT_EQ(figures.dueOnDay, due);
    // Only stages 0 to 12 have a place. The learned item at 13 and the one at 15 appear in none of
    // them, and the latter is not counted as learned either.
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
    // The last element is today and the first is 29 days ago, so 4 days ago is index 25. The
    // answer from 30 days ago and the one from tomorrow have no place.
    std::array<Day, 30> days{};
    days[29] = {1, 1, 1, 1};
    days[28] = {0, 2, 0, 0};
    days[27] = {1, 0, 0, 0};
    days[25] = {0, 1, 0, 0};
    days[0] = {1, 0, 0, 0};
    EXPECT_EQ(figures.reviewsOnDay, days);
    EXPECT_EQ(figures.reviewsToday, 3u) << "the pass of a show mode is no review";
    EXPECT_EQ(figures.shownToday, 1u);
    // Six answers to due items lie inside the thirty days, and four of them were remembered. The
    // answers given before the item was due are left out, though they count as reviews of their
    // day.
    EXPECT_EQ(figures.recall, (Recall{6, 4}));
    std::array<Recall, 13> atStage{};
    // The stage is the one before the answer: stage 0 has today's good answer and the one
    // forgotten 29 days ago, so two with one remembered.
    atStage[0] = {2, 1};
    atStage[1] = {1, 1};
    atStage[2] = {2, 1};
    atStage[3] = {1, 1};
    EXPECT_EQ(figures.recallAtStage, atStage);
    // Today, yesterday and two days ago have reviews and three days ago has none, so the row ends
    // at 3. The answer two days ago was forgotten and not due, and still counts for its day.
    EXPECT_EQ(figures.streak, 3u);
}

TEST_F(ProgressFiguresTest, DaysInARowEndTodayOrYesterday) {
    struct Case {
        std::initializer_list<Answer> history;
        std::uint32_t streak;
    };
    using K = QKAnswerKind;
    // A forgotten answer keeps the row going like a remembered one. A row whose last day is the
    // day before yesterday is broken and gives 0, however long it was.
    for (const Case& c : {
             Case{{}, 0},
             Case{{{0, K::Forgot, true, 0}}, 1},
             // A day without reviews yet today leaves yesterday's run standing.
             Case{{{1, K::Remembered, false, 0}, {2, K::Remembered, true, 0}}, 2},
             Case{{{0, K::Forgot, true, 0}, {1, K::Forgot, true, 0}, {3, K::Forgot, true, 0}}, 2},
             Case{{{2, K::Forgot, true, 0}, {3, K::Forgot, true, 0}}, 0},
             // Removing and re-writing items are no reviews.
             Case{{{0, K::Deleted, false, 0}, {1, K::ReWritten, false, 0}}, 0},
         }) {
        SCOPED_TRACE(c.streak);
        EXPECT_EQ(QKComputeProgress(records, History(c.history), kNow).streak, c.streak);
    }
}

// Only Forgot, Remembered and GoodRemembered are reviews: the passes of the show modes, however many, and
// deletions and re-writes count in no review, no recall and no day of the row.
TEST_F(ProgressFiguresTest, ShowModePassesAreNoReviews) {
    using K = QKAnswerKind;
    struct Case {
        const char* name;
        std::vector<Answer> history;
        std::uint32_t reviewsToday;
        std::uint32_t shownToday;
        Recall recall;
        std::uint32_t streak;
    };
    // Due and not due alternate and the stages run through 0 to 12, so a pass that slipped into
    // recall would show whatever its stage.
    const auto passes = [](int daysAgo, int count) {
        std::vector<Answer> shown;
        for (int i = 0; i < count; ++i)
            shown.push_back({daysAgo, K::Shown, i % 2 == 0, i % 13});
        return shown;
    };
    // Takes the first list by value and appends to that copy, so a row can mix passes with
    // answers.
    const auto with = [](std::vector<Answer> answers, const std::vector<Answer>& more) {
        answers.insert(answers.end(), more.begin(), more.end());
        return answers;
    };
    // Passes today neither extend nor break the row: the answers of the two days before still give
    // 2. Passes alone yesterday leave a gap, so today's answer gives 1. Beside the passes, two
    // answers today make two reviews, but only the due one enters recall, hence {1, 1}.
    const Case cases[] = {
        {"a quarter of an hour of show mode C", passes(0, 346), 0, 346, {0, 0}, 0},
        {"passes today before yesterday's answers",
         with(passes(0, 20), {{1, K::Forgot, true, 0}, {2, K::Remembered, true, 1}}),
         0,
         20,
         {2, 1},
         2},
        {"a day of passes only breaks the row",
         with(passes(1, 20), {{0, K::Forgot, true, 0}, {2, K::Remembered, true, 1}}),
         1,
         0,
         {2, 1},
         1},
        {"answers beside passes",
         with(passes(0, 5), {{0, K::Remembered, true, 3}, {0, K::GoodRemembered, false, 3}}),
         2,
         5,
         {1, 1},
         1},
        {"deleted and re-written",
         with(passes(0, 3), {{0, K::Deleted, true, 2}, {0, K::ReWritten, true, 2}, {1, K::Deleted, true, 0}}),
         0,
         3,
         {0, 0},
         0},
    };
    for (const Case& c : cases) {
        const QKProgressFigures figures = QKComputeProgress(records, History(c.history), kNow);
        EXPECT_EQ(figures.reviewsToday, c.reviewsToday) << c.name;
        EXPECT_EQ(figures.shownToday, c.shownToday) << c.name;
        EXPECT_EQ(figures.recall, c.recall) << c.name;
        EXPECT_EQ(figures.streak, c.streak) << c.name;
        EXPECT_EQ(figures.reviewsOnDay.back().shown, c.shownToday) << c.name << ": the passes stay, apart";
    }
}

TEST_F(ProgressFiguresTest, AnswersFromAClockGoneWildCountOnNoDay) {
    QKHistoryDays history;
    QKHistoryEntry entry;
    entry.kind = QKAnswerKind::Remembered;
    // None of these values fits a day number, and converting such a double to an integer is
    // undefined in C++, so they have to be sorted out before any conversion.
    for (const double time :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity(), 1e300, -1e300}) {
        entry.time = time;
        history.Add(entry);
    }
    // The entries are already dropped by Add, so the figures computed afterwards never meet them.
    EXPECT_TRUE(history.Days().empty());
    EXPECT_EQ(QKComputeProgress(records, history, kNow).streak, 0u);
}
