#pragma once

#include "store/QKHistoryEntry.h"

#include <cstdint>
#include <optional>

class clsQKStages;
class clsRecord;
class clsRecordArray;

// How an answer moves an item along the stage table: Forgot back to the first stage, Remembered one stage
// on, GoodRemembered to the last; each moved item goes back into the collection in order of its new next
// time. Only due items move on; Forgot applies whenever it is given.
namespace QKReview {

void SetForgot(clsRecord& item, const clsQKStages& stages, double now);
// -1 when the item has just passed the last stage, otherwise 0.
int SetRemembered(clsRecord& item, const clsQKStages& stages, double now);
// Moves a due item to the last stage; false when it is not due.
bool SetGoodRemembered(clsRecord& item, const clsQKStages& stages, double now);

// Where an answer left its item.
struct Outcome {
    std::int32_t stage = 0;
    double nextTime = 0.0;
};

// Forgot, Remembered or GoodRemembered on the item at a position; the other kinds change nothing. Nothing
// when there is no such item or no stage table; otherwise the item's stage and next time afterwards, the
// same as before when the answer moved nothing.
std::optional<Outcome> AnswerAt(clsRecordArray& records, QKAnswerKind answer, std::uint32_t position,
                                const clsQKStages& stages, double now);

// The answers on the front item.
void ForgotFirst(clsRecordArray& records, const clsQKStages& stages, double now);
void RememberedFirst(clsRecordArray& records, const clsQKStages& stages, double now);
void GoodRememberedFirst(clsRecordArray& records, const clsQKStages& stages, double now);
// The same answers on the item at a position, for the show modes, which show items other than the front.
void RememberedAt(clsRecordArray& records, std::uint32_t position, const clsQKStages& stages, double now);
void GoodRememberedAt(clsRecordArray& records, std::uint32_t position, const clsQKStages& stages, double now);

} // namespace QKReview
