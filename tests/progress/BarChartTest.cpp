// The painting of a bar chart at the sizes a window gives it: every bar inside the chart, in the order of
// its category, as tall as its value says, and names at the foot that never run into one another.

#include "progress/QKBarChart.h"
#include "progress/QKProgressCharts.h"

#include <QAccessible>
#include <QDate>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

struct ChartCase {
    const char* name;
    bool minimumSize;
    std::uint32_t scale; // the items at each stage are multiples of it
};

void PrintTo(const ChartCase& c, std::ostream* os) {
    *os << c.name;
}

class BarChartTest : public ::testing::TestWithParam<ChartCase> {};

TEST_P(BarChartTest, BarsStandInOrderAndNamesKeepApart) {
    const ChartCase& c = GetParam();
    QKProgressFigures figures;
    figures.today = QDate(1899, 12, 30).daysTo(QDate(2026, 12, 15));
    for (std::uint32_t stage = 0; stage < QKProgressFigures::Stages; ++stage)
        figures.itemsAtStage[stage] = (stage + 1) * c.scale;
    figures.learned = 7 * c.scale;
    for (const QKBarChartData& data :
         {QKProgressCharts::Stages(figures), QKProgressCharts::Forecast(figures)}) {
        QKBarChart chart;
        chart.SetData(data);
        chart.resize(c.minimumSize ? chart.minimumSizeHint() : chart.sizeHint());
        chart.grab();
        const std::vector<QRect>& bars = chart.PaintedBars();
        const std::vector<QRect>& names = chart.PaintedNames();
        ASSERT_EQ(bars.size(), static_cast<std::size_t>(data.categories.size())) << data.title.toStdString();

        const QRect* previousBar = nullptr;
        for (std::size_t i = 0; i < bars.size(); ++i) {
            if (data.StackHeight(static_cast<int>(i)) <= 0) {
                EXPECT_TRUE(bars[i].isEmpty()) << "no value, no bar: " << i;
                continue;
            }
            EXPECT_TRUE(chart.rect().contains(bars[i])) << data.title.toStdString() << " bar " << i;
            if (previousBar != nullptr) {
                EXPECT_GT(bars[i].left(), previousBar->right()) << "bar " << i;
                EXPECT_EQ(bars[i].bottom(), previousBar->bottom()) << "bar " << i;
            }
            previousBar = &bars[i];
        }
        if (data.title == QKProgressCharts::Stages(figures).title) {
            // Thirteen items at stage 12 stand almost twice as tall as seven learned ones.
            const double ratio = static_cast<double>(bars[12].height()) / bars[13].height();
            EXPECT_NEAR(ratio, 13.0 / 7.0, 0.15) << bars[12].height() << " / " << bars[13].height();
        }

        EXPECT_FALSE(names.front().isEmpty()) << "the first category is always named";
        EXPECT_FALSE(names.back().isEmpty()) << "the last category is always named";
        const QRect* previousName = nullptr;
        for (const QRect& name : names) {
            if (name.isEmpty())
                continue;
            EXPECT_TRUE(chart.rect().contains(name)) << data.title.toStdString();
            if (previousName != nullptr) {
                EXPECT_GT(name.left(), previousName->right()) << data.title.toStdString();
            }
            previousName = &name;
        }
    }
}

// A new set has all its items at stage 0, so that the value axis reaches 300 or 400 and the last name,
// "Learned", is wider than its bar's slot: it must not push the name of stage 12 out.
TEST(StageChart, EveryStageIsNamedAtTheSizesAWindowGivesIt) {
    for (const std::uint32_t newItems : {300U, 301U, 100000U}) {
        QKProgressFigures figures;
        figures.itemsAtStage[0] = newItems;
        QKBarChart chart;
        chart.SetData(QKProgressCharts::Stages(figures));
        const QSize usual = chart.sizeHint();
        for (const int width : {usual.width(), usual.width() * 9 / 10}) {
            chart.resize(width, usual.height());
            chart.grab();
            const std::vector<QRect>& names = chart.PaintedNames();
            for (std::size_t i = 0; i < names.size(); ++i) {
                EXPECT_FALSE(names[i].isEmpty())
                    << chart.Data().categories[static_cast<int>(i)].toStdString() << " left out at " << width
                    << " px, " << newItems << " items";
                EXPECT_TRUE(chart.rect().contains(names[i]));
            }
        }
    }
}

TEST(ChartReading, AChartReadsAsAChartNamedAfterItsTitleAndDescribedByItsFigures) {
    QKProgressFigures figures;
    figures.itemsAtStage[0] = 1300;
    figures.itemsAtStage[4] = 2;
    figures.learned = 12;
    QKBarChart chart;
    chart.SetData(QKProgressCharts::Stages(figures));
    QAccessibleInterface* reading = QAccessible::queryAccessibleInterface(&chart);
    EXPECT_EQ(reading->role(), QAccessible::Chart);
    EXPECT_EQ(reading->text(QAccessible::Name), chart.Data().title);
    EXPECT_EQ(
        reading->text(QAccessible::Description),
        QStringLiteral("0: %1 In study; 4: 2 In study; Learned: 12 Learned").arg(QLocale().toString(1300)));

    chart.SetData(QKProgressCharts::Stages(QKProgressFigures{}));
    EXPECT_EQ(reading->text(QAccessible::Description), chart.Data().emptyText);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BarChartTest,
                         ::testing::Values(ChartCase{"SmallestWindowFewItems", true, 1},
                                           ChartCase{"UsualWindowFewItems", false, 1},
                                           ChartCase{"SmallestWindowManyItems", true, 9000},
                                           ChartCase{"UsualWindowManyItems", false, 9000}),
                         [](const ::testing::TestParamInfo<ChartCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
