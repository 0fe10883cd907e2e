/*
 * Moves items through the review stages by the learner's answer. The clsRecord methods work out
 * the new stage and next time; the answer methods of clsRecordArray go through ReviewAt, which
 * applies them to a copy, takes the old item out, inserts the copy in sorted place and passes it
 * to Tell. The stage counts follow: down for the old stage, up for the new one.
 */
#include "QKDateTime.h"
#include "clsQKStages.h"
#include "clsRecordArray.h"

#include <algorithm>
#include <climits>

void clsRecord::SetForgot(const clsQKStages& stages, double now) {
    if (stages.Count() == 0)
        return;
    stage = 0;
    nextTime = now + stages[0];
}

int clsRecord::SetRemembered(const clsQKStages& stages, double now) {
    // An item that is not due yet keeps its stage and time and gives 0, like an ordinary step;
    // only -1 says that the last stage was passed.
    if (nextTime > now || stages.Count() == 0)
        return 0;
    // A stage below 0 only comes from a damaged file; it climbs to the first stage.
    const std::int64_t k = std::max<std::int64_t>(std::int64_t{stage} + 1, 0);
    stage = static_cast<std::int32_t>(std::min<std::int64_t>(k, INT32_MAX));
    if (k >= stages.Count()) {
        nextTime = QKLearnedTime;
        return -1;
    }
    const auto index = static_cast<std::uint32_t>(k);
    // The sum is rounded before the difference is taken, which the stored next times rely on.
    const double reached = now + stages[index];
    // The wait is the gap between two stage values: with stages 1, 3 and 7 and now at 100, an item
    // at stage 0 moves to stage 1 and is due at 100 + 3 - 1 = 102.
    nextTime = index == 0 ? reached : reached - stages[index - 1];
    return 0;
}

bool clsRecord::SetGoodRemembered(const clsQKStages& stages, double now) {
    if (nextTime > now || stages.Count() == 0)
        return false;
    const std::uint32_t last = stages.Count() - 1;
    nextTime = now + stages[last];
    stage = static_cast<std::int32_t>(std::min<std::uint32_t>(last, INT32_MAX));
    return true;
}

void clsRecordArray::ReviewAt(Answer answer, std::uint32_t position, const clsQKStages& stages, double now) {
    if (position >= m_count || stages.Count() == 0)
        return;
    clsRecord copy;
    if (!copy.CopyFrom(*m_items[position]))
        return;
    if (answer == Answer::GoodRemembered && copy.nextTime > now)
        return;
    CountOut(copy.stage);
    switch (answer) {
    case Answer::Forgot:
        copy.SetForgot(stages, now);
        break;
    case Answer::Remembered:
        copy.SetRemembered(stages, now);
        break;
    case Answer::GoodRemembered:
        copy.SetGoodRemembered(stages, now);
        break;
    }
    RemoveAt(position);
    InsertSorted(copy);
    CountIn(copy.stage);
    Tell(QKRecordChange::Kind::Put, copy);
}

void clsRecordArray::ForgotFirst(const clsQKStages& stages, double now) {
    ReviewAt(Answer::Forgot, 0, stages, now);
}

void clsRecordArray::RememberedFirst(const clsQKStages& stages, double now) {
    ReviewAt(Answer::Remembered, 0, stages, now);
}

void clsRecordArray::GoodRememberedFirst(const clsQKStages& stages, double now) {
    ReviewAt(Answer::GoodRemembered, 0, stages, now);
}

void clsRecordArray::RememberedAt(std::uint32_t position, const clsQKStages& stages, double now) {
    ReviewAt(Answer::Remembered, position, stages, now);
}

void clsRecordArray::GoodRememberedAt(std::uint32_t position, const clsQKStages& stages, double now) {
    ReviewAt(Answer::GoodRemembered, position, stages, now);
}

bool clsRecordArray::DeleteAt(std::uint32_t position) {
    if (position >= m_count)
        return false;
    const std::int32_t stage = m_items[position]->stage;
    // Told while the item is still in place; after RemoveAt the position may hold another one.
    Tell(QKRecordChange::Kind::Remove, *m_items[position]);
    RemoveAt(position);
    CountOut(stage);
    return true;
}
