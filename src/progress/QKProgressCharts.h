#pragma once

#include "engine/QKProgressFigures.h"
#include "progress/QKBarChart.h"

#include <QDate>
#include <QString>
#include <cstdint>

// The progress figures as the four pictures of the progress window, with their texts in the interface
// language. Kept apart from the window so that what each bar stands for can be checked without painting.
namespace QKProgressCharts {

// A day of the figures as the learner's calendar shows it.
QDate DateOf(std::int64_t day);
// A short date for the foot of a chart ("Dec 15").
QString DayLabel(std::int64_t day);
// A count with the region's digit grouping.
QString Count(std::uint32_t value);

// What is overdue now, then what falls due on each of the next 30 days.
QKBarChartData Forecast(const QKProgressFigures& figures);
// The items at each stage, then those learned.
QKBarChartData Stages(const QKProgressFigures& figures);
// The answers of each of the last 30 days, stacked by answer; the passes of the show modes are none.
QKBarChartData Reviews(const QKProgressFigures& figures);
// How often due items were remembered: over all stages, then at each stage.
QKBarChartData Recall(const QKProgressFigures& figures);

// Remembered of answered as a whole percentage; none answered: no percentage.
QString RecallPercent(const QKProgressFigures::Recall& recall);

} // namespace QKProgressCharts
