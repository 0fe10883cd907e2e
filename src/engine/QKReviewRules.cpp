/*
 * Works out the stage and next time an answer gives an item, and puts the item back in its
 * collection. The Set functions change a single item; AnswerAt applies one of them to a copy and
 * hands that to the collection, and the First and At shorthands call it and drop the outcome.
 * Stage intervals are added to now, so both must be in the same unit.
 */
#include "engine/QKReviewRules.h"

#include "store/QKDateTime.h"
#include "store/clsQKStages.h"
#include "store/clsRecordArray.h"

#include <algorithm>
#include <climits>

namespace QKReview {

void SetForgot(clsRecord& item, const clsQKStages& stages, double now) {
    if (stages.Count() == 0)
        return;
    item.stage = 0;
    item.nextTime = now + stages[0];
}

int SetRemembered(clsRecord& item, const clsQKStages& stages, double now) {
    if (item.nextTime > now || stages.Count() == 0)
        return 0;
    // A stage below 0 only comes from a damaged file; it climbs to the first stage.
    const std::int64_t k = std::max<std::int64_t>(std::int64_t{item.stage} + 1, 0);
    // k is 64 bits wide, so a stage of INT32_MAX can be raised without overflow and is stored as
    // INT32_MAX again.
    item.stage = static_cast<std::int32_t>(std::min<std::int64_t>(k, INT32_MAX));
    if (k >= stages.Count()) {
        item.nextTime = QKLearnedTime;
        return -1;
    }
    const auto index = static_cast<std::uint32_t>(k);
    // The sum is rounded before the difference is taken, which the stored next times rely on.
    const double reached = now + stages[index];
    // Waits for the difference between two neighbouring intervals: with intervals 1, 3 and 7, an
    // item going from stage 1 to 2 is due in 7 - 3 = 4.
    item.nextTime = index == 0 ? reached : reached - stages[index - 1];
    return 0;
}

bool SetGoodRemembered(clsRecord& item, const clsQKStages& stages, double now) {
    if (item.nextTime > now || stages.Count() == 0)
        return false;
    // Cannot wrap below zero, as an empty table has returned above.
    const std::uint32_t last = stages.Count() - 1;
    // The whole last interval, not a difference: 7 with the intervals 1, 3 and 7.
    item.nextTime = now + stages[last];
    item.stage = static_cast<std::int32_t>(std::min<std::uint32_t>(last, INT32_MAX));
    return true;
}

std::optional<Outcome> AnswerAt(clsRecordArray& records, QKAnswerKind answer, std::uint32_t position,
                                const clsQKStages& stages, double now) {
    if (position >= records.Count() || stages.Count() == 0)
        return std::nullopt;
    // Working on a copy leaves the collection untouched until the answer is settled, also when
    // copying fails.
    clsRecord copy;
    if (!copy.CopyFrom(records[position]))
        return std::nullopt;
    switch (answer) {
    case QKAnswerKind::Forgot:
        SetForgot(copy, stages, now);
        break;
    case QKAnswerKind::Remembered:
        SetRemembered(copy, stages, now);
        break;
    case QKAnswerKind::GoodRemembered:
        // An answer that moves nothing must not move the item behind its equals either.
        if (!SetGoodRemembered(copy, stages, now))
            return Outcome{copy.stage, copy.nextTime};
        break;
    default:
        return Outcome{copy.stage, copy.nextTime};
    }
    // The item may land elsewhere by its new next time, so the outcome is read from the copy, not
    // from position.
    records.ReplaceAt(position, copy);
    return Outcome{copy.stage, copy.nextTime};
}

void ForgotFirst(clsRecordArray& records, const clsQKStages& stages, double now) {
    AnswerAt(records, QKAnswerKind::Forgot, 0, stages, now);
}

void RememberedFirst(clsRecordArray& records, const clsQKStages& stages, double now) {
    AnswerAt(records, QKAnswerKind::Remembered, 0, stages, now);
}

void GoodRememberedFirst(clsRecordArray& records, const clsQKStages& stages, double now) {
    AnswerAt(records, QKAnswerKind::GoodRemembered, 0, stages, now);
}

void RememberedAt(clsRecordArray& records, std::uint32_t position, const clsQKStages& stages, double now) {
    AnswerAt(records, QKAnswerKind::Remembered, position, stages, now);
}

void GoodRememberedAt(clsRecordArray& records, std::uint32_t position, const clsQKStages& stages,
                      double now) {
    AnswerAt(records, QKAnswerKind::GoodRemembered, position, stages, now);
}

} // namespace QKReview
