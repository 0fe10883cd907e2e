// The four pictures of the progress window from a set of figures: every bar stands for its own day, stage
// or answer, and the value axis ends on a round mark above the highest bar.

#include "progress/QKProgressCharts.h"

#include <QDate>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// One case for the value axis: the highest bar, and the distance between marks and the end of the
// axis that must come out for it. The expected numbers are whole, so comparing doubles exactly
// holds.
struct ScaleCase {
    double highest;
    double step;
    double top;
};

class AxisScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(AxisScaleTest, EndsOnTheFirstRoundMarkAboveTheHighestBar) {
    const ScaleCase c = GetParam();
    const QKAxisScale scale = QKScaleFor(c.highest, 5);
    EXPECT_EQ(scale.step, c.step) << "highest " << c.highest;
    EXPECT_EQ(scale.top, c.top) << "highest " << c.highest;
}

// A case of 0 still gives an axis of one step, from 0 to 1. A bar that ends on a mark needs no
// further one: 10 stays at 10 with steps of 2. For 11 those steps would take six to reach 12, more
// than the five asked for, so the step grows to 5 and the top to 15.
INSTANTIATE_TEST_SUITE_P(Counts, AxisScaleTest,
                         ::testing::Values(ScaleCase{0, 1, 1}, ScaleCase{1, 1, 1}, ScaleCase{3.2, 1, 4},
                                           ScaleCase{7, 2, 8}, ScaleCase{10, 2, 10}, ScaleCase{11, 5, 15},
                                           ScaleCase{23, 5, 25}, ScaleCase{40, 10, 40},
                                           ScaleCase{99999, 20000, 100000}));

// Counts days from 30 December 1899, so 31 December 1899 is day 1.
std::int64_t dayOf(int year, int month, int day) {
    return QDate(1899, 12, 30).daysTo(QDate(year, month, day));
}

// Every figure differs from its neighbours, so that a bar shifted by one shows.
QKProgressFigures distinctFigures() {
    QKProgressFigures figures;
    figures.today = dayOf(2026, 12, 15);
    figures.dueNow = 7;
    for (std::uint32_t i = 0; i < QKProgressFigures::Days; ++i) {
        figures.dueOnDay[i] = 100 + i;
        // The fourth number is the show mode passes, 1 on odd days and 0 on even ones. Counted by
        // mistake, they would make the bar of day 29 175 high instead of 174.
        figures.reviewsOnDay[i] = {i, 2 * i, 3 * i, i % 2};
    }
    for (std::uint32_t stage = 0; stage < QKProgressFigures::Stages; ++stage)
        figures.itemsAtStage[stage] = 10 * stage + 1;
    figures.learned = 5;
    // Eight due answers, six of them remembered. The two stages below add up to only five of
    // eight, so the 75% expected for all answers can come from this total alone.
    figures.recall = {8, 6};
    figures.recallAtStage[2] = {3, 0};
    figures.recallAtStage[4] = {5, 5};
    return figures;
}

// Returns a reference into the chart, so the chart must outlive its use; the tests keep it in a
// local variable.
const std::vector<double>& valuesOf(const QKBarChartData& chart, std::size_t series) {
    return chart.series.at(series).values;
}

// The dates at the foot of the charts are read in American English, whatever the machine's language.
class ProgressChartsTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(m_before); }

private:
    // Taken when the fixture is constructed, which comes before SetUp, so it holds the default
    // locale that TearDown puts back.
    const QLocale m_before;
};

} // namespace

TEST_F(ProgressChartsTest, TheForecastStartsWithWhatIsOverdueThenOneBarADayFromToday) {
    const QKProgressFigures figures = distinctFigures();
    const QKBarChartData chart = QKProgressCharts::Forecast(figures);
    // Thirty days and the bar for overdue items in front. The count is asserted because the lines
    // below index into the list.
    ASSERT_EQ(chart.categories.size(), 31);
    EXPECT_EQ(chart.categories[0], "Now");
    EXPECT_EQ(chart.categories[1], "Dec 15");
    // Day i stands at index i + 1: index 17 is 16 days after 15 December, and the next one crosses
    // into the new year.
    EXPECT_EQ(chart.categories[17], "Dec 31");
    EXPECT_EQ(chart.categories[18], "Jan 1");
    EXPECT_EQ(chart.StackHeight(0), 7);
    EXPECT_EQ(valuesOf(chart, 0)[0], 7) << "overdue items have a colour of their own";
    for (int i = 0; i < QKProgressFigures::Days; ++i) {
        EXPECT_EQ(chart.StackHeight(i + 1), 100 + i) << "day " << i;
        EXPECT_EQ(valuesOf(chart, 0)[static_cast<std::size_t>(i + 1)], 0) << "day " << i;
    }
    // The last day has 100 + 29 items due.
    EXPECT_EQ(chart.Highest(), 129);
}

TEST_F(ProgressChartsTest, ReviewsEndWithTodayAndStackTheAnswersWithoutTheShowModePasses) {
    const QKBarChartData chart = QKProgressCharts::Reviews(distinctFigures());
    ASSERT_EQ(chart.categories.size(), 30);
    // The oldest day comes first: 16 November is 29 days before 15 December.
    EXPECT_EQ(chart.categories.front(), "Nov 16");
    EXPECT_EQ(chart.categories.back(), "Dec 15");
    ASSERT_EQ(chart.series.size(), 3u);
    EXPECT_EQ(chart.series[0].name, "Forgot");
    EXPECT_EQ(chart.series[2].name, "GoodRemembered");
    for (std::size_t i = 0; i < 30; ++i) {
        const double day = static_cast<double>(i);
        EXPECT_EQ(valuesOf(chart, 0)[i], day);
        EXPECT_EQ(valuesOf(chart, 1)[i], 2 * day);
        EXPECT_EQ(valuesOf(chart, 2)[i], 3 * day);
        EXPECT_EQ(chart.StackHeight(static_cast<int>(i)), 6 * day) << "day " << i << " has passes too";
    }
}

TEST_F(ProgressChartsTest, StagesEndWithTheLearnedItemsAndCarryTheirCounts) {
    const QKBarChartData chart = QKProgressCharts::Stages(distinctFigures());
    ASSERT_EQ(chart.categories.size(), 14);
    EXPECT_EQ(chart.categories[0], "0");
    EXPECT_EQ(chart.categories[12], "12");
    EXPECT_EQ(chart.categories[13], "Learned");
    for (int stage = 0; stage < 13; ++stage) {
        EXPECT_EQ(chart.StackHeight(stage), 10 * stage + 1);
        EXPECT_EQ(chart.barLabels[stage], QString::number(10 * stage + 1));
    }
    // Series 1 holds the learned items, and its last value belongs to the category "Learned",
    // after stages 0 to 12.
    EXPECT_EQ(valuesOf(chart, 1).back(), 5) << "learned items have a colour of their own";
    EXPECT_EQ(chart.barLabels[13], "5");
}

TEST_F(ProgressChartsTest, RecallIsAShareOfTheDueAnswersAndSilentWhereThereWereNone) {
    const QKBarChartData chart = QKProgressCharts::Recall(distinctFigures());
    EXPECT_TRUE(chart.percent);
    ASSERT_EQ(chart.categories.size(), 14);
    EXPECT_EQ(chart.categories[0], "All");
    // "All" takes index 0, so stage s stands at s + 1: index 3 is stage 2 with none of three
    // remembered, index 5 is stage 4 with five of five.
    EXPECT_EQ(chart.categories[3], "2");
    EXPECT_EQ(valuesOf(chart, 0)[0], 75);
    EXPECT_EQ(chart.barLabels[0], "75%");
    EXPECT_EQ(valuesOf(chart, 0)[3], 0);
    EXPECT_EQ(chart.barLabels[3], "0%") << "answered and all forgotten is not the same as not answered";
    EXPECT_EQ(chart.barLabels[5], "100%");
    EXPECT_EQ(chart.barLabels[1], "") << "stage 0 had no due answers";
    // Two of three is 66.7 percent, rounded to the nearest whole number.
    EXPECT_EQ(QKProgressCharts::RecallPercent({3, 2}), "67%");
    EXPECT_EQ(chart.emptyText, "");

    // With eight answers and none remembered every bar has height 0, so the chart must tell "no
    // answers" by their number and not by the height of its bars.
    QKProgressFigures allForgotten;
    allForgotten.recall = {8, 0};
    const QKBarChartData forgotten = QKProgressCharts::Recall(allForgotten);
    EXPECT_EQ(forgotten.barLabels[0], "0%");
    EXPECT_EQ(forgotten.emptyText, "") << "answers were given, so the chart does not say there were none";
}

TEST_F(ProgressChartsTest, EmptyFiguresLeaveEveryChartWithoutBarsAndSayWhy) {
    const QKProgressFigures none;
    // The list holds the four charts until the loop ends, so the reference stays valid in each
    // round.
    for (const QKBarChartData& chart : {QKProgressCharts::Forecast(none), QKProgressCharts::Stages(none),
                                        QKProgressCharts::Reviews(none), QKProgressCharts::Recall(none)}) {
        EXPECT_EQ(chart.Highest(), 0) << chart.title.toStdString();
        EXPECT_FALSE(chart.emptyText.isEmpty()) << chart.title.toStdString();
    }
}
