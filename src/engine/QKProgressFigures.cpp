#include "engine/QKProgressFigures.h"

#include "store/QKDateTime.h"
#include "store/clsRecordArray.h"

#include <cmath>
#include <set>

namespace {

bool isReview(QKAnswerKind kind) {
    return kind == QKAnswerKind::Forgot || kind == QKAnswerKind::Remembered ||
           kind == QKAnswerKind::GoodRemembered || kind == QKAnswerKind::Shown;
}

void countReview(QKProgressFigures::DayReviews& day, QKAnswerKind kind) {
    switch (kind) {
    case QKAnswerKind::Forgot:
        ++day.forgot;
        break;
    case QKAnswerKind::Remembered:
        ++day.remembered;
        break;
    case QKAnswerKind::GoodRemembered:
        ++day.goodRemembered;
        break;
    case QKAnswerKind::Shown:
        ++day.shown;
        break;
    default:
        break;
    }
}

void countForecast(QKProgressFigures& figures, const clsRecordArray& records, double now) {
    for (std::uint32_t i = 0; i < records.Count(); ++i) {
        const clsRecord& item = records[i];
        if (item.nextTime == QKLearnedTime) {
            ++figures.learned;
            continue;
        }
        if (item.stage >= 0 && item.stage < QKProgressFigures::Stages)
            ++figures.itemsAtStage[static_cast<std::size_t>(item.stage)];
        if (item.nextTime <= now) {
            ++figures.dueNow;
            continue;
        }
        const std::int64_t day = QKDayOf(item.nextTime) - figures.today;
        if (day < QKProgressFigures::Days)
            ++figures.dueOnDay[static_cast<std::size_t>(day)];
    }
}

void countHistory(QKProgressFigures& figures, const std::vector<QKHistoryEntry>& history) {
    const std::int64_t first = figures.today - (QKProgressFigures::Days - 1);
    std::set<std::int64_t> reviewDays;
    for (const QKHistoryEntry& entry : history) {
        if (!isReview(entry.kind))
            continue;
        const std::int64_t day = QKDayOf(entry.time);
        reviewDays.insert(day);
        // Entries from a clock set ahead belong to no day of the figures.
        if (day < first || day > figures.today)
            continue;
        countReview(figures.reviewsOnDay[static_cast<std::size_t>(day - first)], entry.kind);
        if (!entry.due || entry.kind == QKAnswerKind::Shown)
            continue;
        const auto tally = [remembered =
                                entry.kind != QKAnswerKind::Forgot](QKProgressFigures::Recall& recall) {
            ++recall.answered;
            recall.remembered += remembered ? 1 : 0;
        };
        tally(figures.recall);
        if (entry.stageBefore >= 0 && entry.stageBefore < QKProgressFigures::Stages)
            tally(figures.recallAtStage[static_cast<std::size_t>(entry.stageBefore)]);
    }
    figures.reviewsToday = figures.reviewsOnDay.back().Total();
    std::int64_t day = reviewDays.contains(figures.today) ? figures.today : figures.today - 1;
    while (reviewDays.contains(day)) {
        ++figures.streak;
        --day;
    }
}

} // namespace

std::int64_t QKDayOf(double dateTime) {
    return static_cast<std::int64_t>(std::floor(dateTime));
}

QKProgressFigures QKComputeProgress(const clsRecordArray& records, const std::vector<QKHistoryEntry>& history,
                                    double now) {
    QKProgressFigures figures;
    figures.today = QKDayOf(now);
    countForecast(figures, records, now);
    countHistory(figures, history);
    return figures;
}
