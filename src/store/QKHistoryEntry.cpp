/*
 * Snapshots an item into a history entry; Before must run while the item still holds its old stage
 * and time, and After then overwrites only the after-half.
 */
#include "store/QKHistoryEntry.h"

#include "store/clsRecord.h"

QKHistoryEntry QKHistoryEntry::Before(QKAnswerKind kind, const clsRecord& item, double now) {
    QKHistoryEntry entry;
    entry.kind = kind;
    entry.time = now;
    // Assigning a null pointer to a std::string is undefined.
    entry.spelling = item.spelling != nullptr ? item.spelling : "";
    entry.due = item.nextTime <= now;
    entry.stageBefore = entry.stageAfter = item.stage;
    entry.nextBefore = entry.nextAfter = item.nextTime;
    return entry;
}

void QKHistoryEntry::After(std::int32_t stage, double nextTime) {
    stageAfter = stage;
    nextAfter = nextTime;
}

QKHistoryEntry QKHistoryEntry::Imported(const clsRecord& item, double now) {
    QKHistoryEntry entry = Before(QKAnswerKind::Imported, item, now);
    // Before sets this for an item whose next time has already come, but no learner acted here.
    entry.due = false;
    return entry;
}
