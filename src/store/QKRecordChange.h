#pragma once

#include <cstdint>
#include <string>

// One change that a learner's action made to the study items, in a form that can be applied again to
// another copy of the set: an item put in the state it now has, or an item removed. Items are known by
// their exact spelling bytes. Applying a change twice gives what applying it once gives, so a change
// that already reached the record file does no harm when it is replayed. Its time (a date-time, as items
// keep theirs) lets a merge tell it from a later change made on another computer; 0 means unknown.
struct QKRecordChange {
    enum class Kind : std::uint8_t { Put = 1, Remove = 2 };
    Kind kind = Kind::Put;
    double nextTime = 0.0;
    std::int32_t stage = 0;
    double time = 0.0;
    std::string spelling;
    std::string question;
    std::string answer;
};
