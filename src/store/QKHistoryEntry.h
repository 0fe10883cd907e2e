#pragma once

#include <cstdint>
#include <string>

class clsRecord;

// What the learner did to an item. The values are the history file's own and never change meaning.
enum class QKAnswerKind : std::uint8_t {
    Forgot = 1,
    Remembered = 2,
    GoodRemembered = 3,
    // A show mode moved on from the item without an answer of the learner's.
    Shown = 4,
    Deleted = 5,
    ReWritten = 6,
    // The item came into the set from a text or another program's deck.
    Imported = 7,
};

// One line of the learner's history: an answer, a deletion or a re-write, with the item's place on the
// stage table before and after it.
struct QKHistoryEntry {
    QKAnswerKind kind = QKAnswerKind::Forgot;
    double time = 0.0;
    std::string spelling;
    // The item was due when the learner acted on it.
    bool due = false;
    std::int32_t stageBefore = 0;
    std::int32_t stageAfter = 0;
    double nextBefore = 0.0;
    double nextAfter = 0.0;

    // An entry for the item as it stands before the action; until After is given it records no change.
    static QKHistoryEntry Before(QKAnswerKind kind, const clsRecord& item, double now);
    // The entry of an item that came in with an import: nothing before it, the item as it came after.
    static QKHistoryEntry Imported(const clsRecord& item, double now);
    void After(std::int32_t stage, double nextTime);
    bool operator==(const QKHistoryEntry&) const = default;
};
