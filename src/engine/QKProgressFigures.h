#pragma once

#include "store/QKHistoryDays.h"

#include <array>
#include <cstdint>

class clsRecordArray;

// What a learner can see of their progress: what falls due, where the items stand, and how the last weeks
// of answers went. Days are calendar days of the local date-times the set keeps (whole days since
// 1899-12-30), so a day runs from midnight to midnight wherever the learner is.
struct QKProgressFigures {
    static constexpr int Days = 30;
    static constexpr int Stages = QKHistoryDay::Stages;

    using DayReviews = QKReviewCounts;
    using Recall = QKRecallCounts;

    // The day of now, which the per-day figures count from.
    std::int64_t today = 0;
    std::uint32_t dueNow = 0;
    // Items falling due later on each day from today on; today's excludes those due already.
    std::array<std::uint32_t, Days> dueOnDay{};
    std::array<std::uint32_t, Stages> itemsAtStage{};
    // Items that have passed the last stage and are never due again.
    std::uint32_t learned = 0;

    // The last 30 days, oldest first, today last.
    std::array<DayReviews, Days> reviewsOnDay{};
    Recall recall;
    // By the stage the item stood at when it was answered.
    std::array<Recall, Stages> recallAtStage{};
    // Reviews are the answers Forgot, Remembered and GoodRemembered; a pass of the show modes is none, so
    // the show modes running by themselves add no review and no day to the row.
    // Days in a row up to today with at least one review; a day without one yet today does not break it.
    std::uint32_t streak = 0;
    std::uint32_t reviewsToday = 0;
    std::uint32_t shownToday = 0;
};

QKProgressFigures QKComputeProgress(const clsRecordArray& records, const QKHistoryDays& history, double now);
