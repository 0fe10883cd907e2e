/*
 * Turns one set of progress figures into the data of four bar charts, and formats the dates,
 * counts and percentages that go with them. A chart function fills the categories first and the
 * series after them, because values and bar labels belong to a category by position alone. Nothing
 * is kept between calls, so a result depends on the figures passed, the translation and the
 * locale.
 */
#include "progress/QKProgressCharts.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("QKProgressCharts", text);
}

// The answer colours of the study buttons' meaning: red for forgot, blue and green for the two rememberings.
const QColor ForgotColor(0xD9, 0x53, 0x4F);
const QColor RememberedColor(0x4A, 0x86, 0xC8);
const QColor GoodRememberedColor(0x3C, 0xA0, 0x5A);
const QColor OverdueColor(0xE0, 0x8A, 0x1E);

// One zero per category, so that a series can set just its own bars and still line up with its
// neighbour.
std::vector<double> zeros(qsizetype count) {
    return std::vector<double>(static_cast<std::size_t>(count), 0.0);
}

} // namespace

namespace QKProgressCharts {

// Day 0 is 30 December 1899, so day 2 is 1 January 1900 and day 45000 is 15 March 2023.
QDate DateOf(std::int64_t day) {
    return QDate(1899, 12, 30).addDays(day);
}

// The pattern is translated as well as the locale, so a language can put the day before the month.
QString DayLabel(std::int64_t day) {
    // Month names in the interface language, whatever the machine's region.
    //: The locale whose month names go with the interface language.
    const QLocale language(tr("en_US"));
    //: A date at the foot of a chart, as a QDate format: month and day, no year.
    return language.toString(DateOf(day), tr("MMM d"));
}

QString Count(std::uint32_t value) {
    return QLocale().toString(static_cast<qulonglong>(value));
}

QKBarChartData Forecast(const QKProgressFigures& figures) {
    QKBarChartData chart;
    chart.title = tr("Due in the next 30 days");
    chart.categories << tr("Now");
    for (int i = 0; i < QKProgressFigures::Days; ++i)
        chart.categories << DayLabel(figures.today + i);
    // The zeros are sized from the categories, so both series must be made after the last category
    // is appended.
    QKBarChartData::Series overdue{tr("Due now"), OverdueColor, zeros(chart.categories.size())};
    QKBarChartData::Series later{tr("Falling due"), RememberedColor, zeros(chart.categories.size())};
    overdue.values[0] = figures.dueNow;
    // Position 0 belongs to Now, so dueOnDay[0] goes to values[1], under today's date. Nothing
    // checks the bounds here: dueOnDay must not hold more than Days entries.
    for (std::size_t i = 0; i < figures.dueOnDay.size(); ++i)
        later.values[i + 1] = figures.dueOnDay[i];
    chart.series = {overdue, later};
    chart.barLabels << (figures.dueNow > 0 ? Count(figures.dueNow) : QString());
    chart.emptyText = tr("Nothing falls due in the next 30 days.");
    return chart;
}

QKBarChartData Stages(const QKProgressFigures& figures) {
    QKBarChartData chart;
    chart.title = tr("Items per stage");
    for (int stage = 0; stage < QKProgressFigures::Stages; ++stage)
        chart.categories << QString::number(stage);
    chart.categories << tr("Learned");
    QKBarChartData::Series studied{tr("In study"), RememberedColor, zeros(chart.categories.size())};
    QKBarChartData::Series learned{tr("Learned"), GoodRememberedColor, zeros(chart.categories.size())};
    for (std::size_t stage = 0; stage < figures.itemsAtStage.size(); ++stage) {
        studied.values[stage] = figures.itemsAtStage[stage];
        chart.barLabels << Count(figures.itemsAtStage[stage]);
    }
    // The last slot is the Learned category, appended after the stages and before zeros measured
    // the list.
    learned.values.back() = figures.learned;
    chart.barLabels << Count(figures.learned);
    chart.series = {studied, learned};
    chart.emptyText = tr("The set holds no items yet.");
    return chart;
}

QKBarChartData Reviews(const QKProgressFigures& figures) {
    QKBarChartData chart;
    chart.title = tr("Reviews per day, last 30 days");
    // Runs from the oldest day to today: with Days at 30, i = 0 gives today - 29 and i = 29 gives
    // today. reviewsOnDay has to be in the same order, as its values are matched by position.
    for (int i = 0; i < QKProgressFigures::Days; ++i)
        chart.categories << DayLabel(figures.today - (QKProgressFigures::Days - 1) + i);
    QKBarChartData::Series forgot{tr("Forgot"), ForgotColor, {}};
    QKBarChartData::Series remembered{tr("Remembered"), RememberedColor, {}};
    QKBarChartData::Series good{tr("GoodRemembered"), GoodRememberedColor, {}};
    for (const QKProgressFigures::DayReviews& day : figures.reviewsOnDay) {
        forgot.values.push_back(day.forgot);
        remembered.values.push_back(day.remembered);
        good.values.push_back(day.goodRemembered);
    }
    chart.series = {forgot, remembered, good};
    chart.emptyText = tr("No reviews in the last 30 days.");
    return chart;
}

QKBarChartData Recall(const QKProgressFigures& figures) {
    QKBarChartData chart;
    chart.title = tr("Remembered when due, last 30 days");
    chart.percent = true;
    chart.categories << tr("All");
    QKBarChartData::Series share{tr("Remembered"), GoodRememberedColor, {}};
    // Adds value and label together so that they stay in step; the category is appended outside.
    // With nothing answered the value is 0 and the label empty, which also avoids a division by
    // zero.
    const auto add = [&](const QKProgressFigures::Recall& recall) {
        share.values.push_back(recall.answered > 0 ? 100.0 * recall.remembered / recall.answered : 0.0);
        chart.barLabels << RecallPercent(recall);
    };
    add(figures.recall);
    for (int stage = 0; stage < QKProgressFigures::Stages; ++stage) {
        chart.categories << QString::number(stage);
        add(figures.recallAtStage[static_cast<std::size_t>(stage)]);
    }
    chart.series = {share};
    // Answered and all forgotten has no bar either, but it has its labels of 0%.
    if (figures.recall.answered == 0)
        chart.emptyText = tr("No due item was answered in the last 30 days.");
    return chart;
}

QString RecallPercent(const QKProgressFigures::Recall& recall) {
    if (recall.answered == 0)
        return {};
    // Adding half the divisor rounds to the nearest whole: 2 of 3 gives (200 + 1) / 3 = 67, and
    // 199 of 200 gives 100. The product is taken in 64 bits so that a large count cannot overflow.
    const std::uint64_t whole =
        (std::uint64_t{recall.remembered} * 100 + recall.answered / 2) / recall.answered;
    return QLocale().toString(whole) + QLocale().percent();
}

} // namespace QKProgressCharts
