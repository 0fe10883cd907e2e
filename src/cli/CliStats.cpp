/*
 * Renders one set's statistics in two forms, as "name: value" lines on a stream and as an indented
 * JSON object. Both writers take counts and the next time from the record array and the rest from
 * the figures already worked out in QKSetStats, so nothing is loaded or changed here. They share
 * the helpers for dates, the history's state and recall, which keeps the two outputs in agreement.
 * The per-day arrays hold no dates; each writer derives them from the figures' today and the array
 * index.
 */
#include "cli/CliStats.h"

#include "store/QKDateTime.h"
#include "store/clsRecordArray.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <ostream>

namespace {

// The day numbers of the figures count from the date-times' own day 0.
std::string dateOf(std::int64_t day) {
    // Day 2, for example, gives 1900-01-01.
    return QDate(1899, 12, 30).addDays(day).toString(Qt::ISODate).toStdString();
}

std::string historyState(const QKSetStats& stats) {
    using Status = QKHistoryContents::Status;
    // There is no default case, so a compiler can warn when a new status lacks its word; the
    // return after the switch covers a value outside the enumeration.
    switch (stats.history) {
    case Status::Ok:
        return "ok";
    case Status::Missing:
        return "none";
    case Status::Unreadable:
        return "unreadable";
    case Status::Foreign:
        return "foreign";
    case Status::Damaged:
        return "damaged";
    }
    return "none";
}

// Rounds to the nearest whole percent in integers by adding half the divisor first: 2 of 3 gives
// (200 + 1) / 3 = 67%. With no answers there is no rate, and the dash also avoids dividing by
// zero.
std::string percent(const QKProgressFigures::Recall& recall) {
    if (recall.answered == 0)
        return "-";
    return std::to_string((recall.remembered * 100 + recall.answered / 2) / recall.answered) + "%";
}

QJsonObject recallJson(const QKProgressFigures::Recall& recall) {
    return {{"answered", static_cast<qint64>(recall.answered)},
            {"remembered", static_cast<qint64>(recall.remembered)}};
}

// The cast picks one QJsonValue constructor; an unsigned 32-bit value would be ambiguous between
// several.
template <std::size_t N> QJsonArray numbers(const std::array<std::uint32_t, N>& values) {
    QJsonArray array;
    for (const std::uint32_t value : values)
        array.append(static_cast<qint64>(value));
    return array;
}

} // namespace

void QKWriteStatsText(const QKSetStats& stats, std::ostream& out) {
    const clsRecordArray& records = stats.records;
    const QKProgressFigures& figures = stats.figures;
    out << "total: " << records.Count() << '\n' << "due: " << figures.dueNow << '\n';
    for (int stage = 0; stage < clsRecordArray::CountedStages; ++stage)
        out << "stage" << stage << ": " << records.StageCount(stage) << '\n';
    // An empty set has no first record to read, so it shows a dash.
    out << "next: " << (records.Count() > 0 ? QKFormatFixed(records[0].nextTime) : std::string("-")) << '\n';
    out << "learned: " << figures.learned << '\n';
    out << "due on the next days:";
    for (const std::uint32_t due : figures.dueOnDay)
        out << ' ' << due;
    out << '\n';
    out << "history: " << historyState(stats);
    // Only a history that exists but was refused gets the explanation; a missing one just reads
    // "none".
    if (stats.history == QKHistoryContents::Status::Foreign ||
        stats.history == QKHistoryContents::Status::Damaged ||
        stats.history == QKHistoryContents::Status::Unreadable)
        out << " (" << stats.historyFile << " is not read and is left as it is; answers are not added to it)";
    out << '\n';
    out << "reviews today: " << figures.reviewsToday << '\n';
    out << "shown today: " << figures.shownToday << '\n';
    out << "days in a row: " << figures.streak << '\n';
    out << "remembered when due, last 30 days: " << figures.recall.remembered << " of "
        << figures.recall.answered << " (" << percent(figures.recall) << ")\n";
    for (int stage = 0; stage < QKProgressFigures::Stages; ++stage) {
        const QKProgressFigures::Recall& recall = figures.recallAtStage[static_cast<std::size_t>(stage)];
        // Stages without answers are left out here, whereas the JSON keeps them.
        if (recall.answered > 0)
            out << "  at stage" << stage << ": " << recall.remembered << " of " << recall.answered << " ("
                << percent(recall) << ")\n";
    }
    out << "reviews per day (forgot remembered goodremembered) and show-mode passes (shown):\n";
    for (int i = 0; i < QKProgressFigures::Days; ++i) {
        const QKProgressFigures::DayReviews& day = figures.reviewsOnDay[static_cast<std::size_t>(i)];
        // The days run from the oldest to today: were Days 7, index 0 would be today - 6 and index
        // 6 today itself.
        out << "  " << dateOf(figures.today - (QKProgressFigures::Days - 1) + i) << ' ' << day.forgot << ' '
            << day.remembered << ' ' << day.goodRemembered << ' ' << day.shown << '\n';
    }
}

QByteArray QKStatsJson(const QKSetStats& stats) {
    const clsRecordArray& records = stats.records;
    const QKProgressFigures& figures = stats.figures;
    QJsonArray forecast;
    // The forecast runs forward from today at index 0, while the reviews below end with today at
    // their last index.
    for (int i = 0; i < QKProgressFigures::Days; ++i)
        forecast.append(
            QJsonObject{{"date", QString::fromStdString(dateOf(figures.today + i))},
                        {"due", static_cast<qint64>(figures.dueOnDay[static_cast<std::size_t>(i)])}});
    QJsonArray reviews;
    for (int i = 0; i < QKProgressFigures::Days; ++i) {
        const QKProgressFigures::DayReviews& day = figures.reviewsOnDay[static_cast<std::size_t>(i)];
        reviews.append(QJsonObject{
            {"date", QString::fromStdString(dateOf(figures.today - (QKProgressFigures::Days - 1) + i))},
            {"forgot", static_cast<qint64>(day.forgot)},
            {"remembered", static_cast<qint64>(day.remembered)},
            {"goodRemembered", static_cast<qint64>(day.goodRemembered)},
            {"shown", static_cast<qint64>(day.shown)}});
    }
    // Every stage gets an entry, even one with no answers, because a reader knows the stage only
    // by its position in the array.
    QJsonArray recallAtStage;
    for (const QKProgressFigures::Recall& recall : figures.recallAtStage)
        recallAtStage.append(recallJson(recall));
    // QJsonObject keeps its keys sorted, so the order written here is not the order of the output.
    // For an empty set "next" is null, not a dash, and recall is given as raw counts without a
    // percentage.
    QJsonObject object{
        {"total", static_cast<qint64>(records.Count())},
        {"due", static_cast<qint64>(figures.dueNow)},
        {"stages", numbers(figures.itemsAtStage)},
        {"learned", static_cast<qint64>(figures.learned)},
        {"next", records.Count() > 0 ? QJsonValue(QString::fromStdString(QKFormatFixed(records[0].nextTime)))
                                     : QJsonValue()},
        {"forecast", forecast},
        {"history", QString::fromStdString(historyState(stats))},
        {"reviewsPerDay", reviews},
        {"reviewsToday", static_cast<qint64>(figures.reviewsToday)},
        {"shownToday", static_cast<qint64>(figures.shownToday)},
        {"daysInARow", static_cast<qint64>(figures.streak)},
        {"recall", recallJson(figures.recall)},
        {"recallAtStage", recallAtStage},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}
