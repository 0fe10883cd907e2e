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
    item.stage = static_cast<std::int32_t>(std::min<std::int64_t>(k, INT32_MAX));
    if (k >= stages.Count()) {
        item.nextTime = QKLearnedTime;
        return -1;
    }
    const auto index = static_cast<std::uint32_t>(k);
    // The sum is rounded before the difference is taken, which the stored next times rely on.
    const double reached = now + stages[index];
    item.nextTime = index == 0 ? reached : reached - stages[index - 1];
    return 0;
}

bool SetGoodRemembered(clsRecord& item, const clsQKStages& stages, double now) {
    if (item.nextTime > now || stages.Count() == 0)
        return false;
    const std::uint32_t last = stages.Count() - 1;
    item.nextTime = now + stages[last];
    item.stage = static_cast<std::int32_t>(std::min<std::uint32_t>(last, INT32_MAX));
    return true;
}

namespace {

enum class Answer { Forgot, Remembered, GoodRemembered };

void reviewAt(clsRecordArray& records, Answer answer, std::uint32_t position, const clsQKStages& stages,
              double now) {
    if (position >= records.Count() || stages.Count() == 0)
        return;
    clsRecord copy;
    if (!copy.CopyFrom(records[position]))
        return;
    if (answer == Answer::GoodRemembered && copy.nextTime > now)
        return;
    switch (answer) {
    case Answer::Forgot:
        SetForgot(copy, stages, now);
        break;
    case Answer::Remembered:
        SetRemembered(copy, stages, now);
        break;
    case Answer::GoodRemembered:
        SetGoodRemembered(copy, stages, now);
        break;
    }
    records.ReplaceAt(position, copy);
}

} // namespace

void ForgotFirst(clsRecordArray& records, const clsQKStages& stages, double now) {
    reviewAt(records, Answer::Forgot, 0, stages, now);
}

void RememberedFirst(clsRecordArray& records, const clsQKStages& stages, double now) {
    reviewAt(records, Answer::Remembered, 0, stages, now);
}

void GoodRememberedFirst(clsRecordArray& records, const clsQKStages& stages, double now) {
    reviewAt(records, Answer::GoodRemembered, 0, stages, now);
}

void RememberedAt(clsRecordArray& records, std::uint32_t position, const clsQKStages& stages, double now) {
    reviewAt(records, Answer::Remembered, position, stages, now);
}

void GoodRememberedAt(clsRecordArray& records, std::uint32_t position, const clsQKStages& stages,
                      double now) {
    reviewAt(records, Answer::GoodRemembered, position, stages, now);
}

} // namespace QKReview
