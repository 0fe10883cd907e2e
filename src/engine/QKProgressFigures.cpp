/*
 * Fills the progress figures in two passes, one over the items for what falls due and one over the
 * daily history for past answers and the streak. QKComputeProgress sets today before either pass,
 * since both measure their days from it.
 */
#include "engine/QKProgressFigures.h"

#include "store/QKDateTime.h"
#include "store/clsRecordArray.h"

namespace {

void countForecast(QKProgressFigures& figures, const clsRecordArray& records, double now) {
    for (std::uint32_t i = 0; i < records.Count(); ++i) {
        const clsRecord& item = records[i];
        // A learned item's next time is a marker, so it must leave before the stage and due
        // counts.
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
        // Never negative, as the item is due after now; items due 30 or more days ahead fall in no
        // slot.
        const std::int64_t day = QKDayOf(item.nextTime) - figures.today;
        if (day < QKProgressFigures::Days)
            ++figures.dueOnDay[static_cast<std::size_t>(day)];
    }
}

void countHistory(QKProgressFigures& figures, const QKHistoryDays& history) {
    // With today at 100, first is 71: day 71 fills slot 0 and day 100 slot 29.
    const std::int64_t first = figures.today - (QKProgressFigures::Days - 1);
    // Days after today, from a clock set ahead, belong to no day of the figures.
    for (auto day = history.From(first); day != history.Days().end() && day->first <= figures.today; ++day) {
        figures.reviewsOnDay[static_cast<std::size_t>(day->first - first)] = day->second.reviews;
        figures.recall += day->second.recall;
        for (std::size_t stage = 0; stage < figures.recallAtStage.size(); ++stage)
            figures.recallAtStage[stage] += day->second.recallAtStage[stage];
    }
    figures.reviewsToday = figures.reviewsOnDay.back().Answers();
    figures.shownToday = figures.reviewsOnDay.back().shown;
    const auto reviewed = [&history](std::int64_t day) {
        const QKHistoryDay* found = history.Find(day);
        return found != nullptr && found->reviews.Answers() > 0;
    };
    // Looks in the history itself, so a streak can exceed 30 days. Reviews on days 98 and 99 but
    // none on 100 give 2.
    std::int64_t day = reviewed(figures.today) ? figures.today : figures.today - 1;
    while (reviewed(day)) {
        ++figures.streak;
        --day;
    }
}

} // namespace

QKProgressFigures QKComputeProgress(const clsRecordArray& records, const QKHistoryDays& history, double now) {
    QKProgressFigures figures;
    figures.today = QKDayOf(now);
    countForecast(figures, records, now);
    countHistory(figures, history);
    return figures;
}
