// Opens the set, answers its first item as the study flow does, and ends without a save, as a program that
// is killed does: what it leaves is only what the journal and the history made durable.
#include "engine/QKReviewRules.h"
#include "store/QKAppearanceSettings.h"
#include "store/QKDateTime.h"
#include "store/QKHistoryEntry.h"
#include "store/clsQKStages.h"
#include "store/clsRecordArray.h"
#include "sync/clsQKLexoradManager.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: answer_once SET.wrd\n");
        return 2;
    }
    clsRecordArray records;
    clsQKStages stages;
    QKAppearanceSettings settings;
    int status = 1;
    {
        clsQKLexoradManager manager(records, stages, settings);
        manager.SetPaths(argv[1]);
        if (manager.LoadFileSet() && records.Count() > 0) {
            const double now = QKNow();
            QKHistoryEntry entry = QKHistoryEntry::Before(QKAnswerKind::Forgot, records[0], now);
            if (const auto outcome = QKReview::AnswerAt(records, QKAnswerKind::Forgot, 0, stages, now)) {
                entry.After(outcome->stage, outcome->nextTime);
                const bool journaled = manager.JournalError().ok();
                const bool kept = manager.History().Append(entry) && manager.History().Close().ok();
                status = journaled && kept ? 0 : 1;
            }
        }
    }
    records.Clear();
    stages.Clear();
    return status;
}
