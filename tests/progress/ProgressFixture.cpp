// Makes a file set with a history of answers to look at in the progress window: items spread over every
// stage, some overdue and some learned, and weeks of answers with the last twelve days unbroken.
//   progress_fixture SET.wrd ITEMS DAYS

#include "store/QKDateTime.h"
#include "store/QKHistoryFile.h"
#include "sync/QKProcessObjects.h"
#include "sync/clsQKLexoradManager.h"
#include "store/clsQKStages.h"
#include "store/clsRecordArray.h"

#include <QCoreApplication>
#include <cmath>
#include <iostream>
#include <string>

// Returns 2 for a wrong number of arguments, 1 when the set or its history cannot be written, and
// 0 otherwise.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 4) {
        std::cerr << "usage: progress_fixture SET.wrd ITEMS DAYS\n";
        return 2;
    }
    const std::string path = argv[1];
    const int items = std::stoi(argv[2]);
    const int days = std::stoi(argv[3]);
    const double now = QKNow();

    clsRecordArray& records = QKRecordCollection();
    clsQKStages& stages = QKStageCollection();
    clsQKLexoradManager& manager = QKUserDataManager();
    QKAppearance().startupTip = 0;
    // The paths come first: the file set is created under them, and the manager gives the name of
    // the history file further down.
    manager.SetPaths(path);
    if (!manager.CreateFileSet())
        return 1;
    stages.SetLoaded(true);
    for (const double value : clsQKStages::DefaultValues())
        stages.Put(value);
    records.SetLoaded(true);
    for (int i = 0; i < items; ++i) {
        clsRecord item;
        const std::string word = "word" + std::to_string(i);
        item.SetTexts(word, "question of " + word, "answer of " + word);
        // Items 14, 29, 44 and so on are learned.
        if (i % 15 == 14) {
            item.stage = 12;
            item.nextTime = QKLearnedTime;
        } else {
            // More items in the early stages, as a learner's set has them.
            item.stage = static_cast<std::int32_t>(std::sqrt((i * 7) % 169));
            // Every eighth item fell due 0.1 days ago, that is 2 hours 24 minutes. The others fall
            // due 0.3 to 29.3 days ahead: item 1 gets 37 % 30 + 0.3 = 7.3 days.
            item.nextTime = i % 8 == 0 ? now - 0.1 : now + (i * 37) % 30 + 0.3;
        }
        records.Add(item);
    }
    if (!manager.SaveFileSet())
        return 1;

    QKHistoryWriter history(manager.HistoryFileName());
    const QKAnswerKind kinds[] = {QKAnswerKind::Forgot, QKAnswerKind::Remembered, QKAnswerKind::Remembered,
                                  QKAnswerKind::GoodRemembered, QKAnswerKind::Remembered};
    // Counts down to today, so that entries are appended oldest first; DAYS of 30 covers 31 dates.
    for (int ago = days; ago >= 0; --ago) {
        // Leaves out 13, 18, 23 days ago and so on, which puts the first gap just before the
        // unbroken run.
        if (ago > 12 && ago % 5 == 3)
            continue;
        const double day = std::floor(now) - ago;
        // Between 15 and 39 answers a day: 15 today, 28 yesterday.
        const int answers = 15 + (ago * 13) % 25;
        for (int j = 0; j < answers; ++j) {
            QKHistoryEntry entry;
            entry.kind = ago % 6 == 2 && j % 4 == 0 ? QKAnswerKind::Shown : kinds[j % 5];
            // Answers start at 8:24 and follow about three minutes apart. Today's are held at the
            // present moment, so none lies in the future when the program runs early in the day.
            entry.time = std::min(now, day + 0.35 + j * 0.002);
            entry.spelling = "word" + std::to_string(j);
            entry.due = j % 4 != 3;
            // Stages 0 to 8, so an answer leads to stage 9 at most.
            entry.stageBefore = j % 9;
            entry.stageAfter = entry.kind == QKAnswerKind::Forgot ? 0 : entry.stageBefore + 1;
            entry.nextBefore = entry.time;
            entry.nextAfter = entry.time + 1;
            if (!history.Append(entry))
                return 1;
        }
    }
    // The exit code also depends on closing the history, not only on each entry being appended.
    return history.Close().ok() ? 0 : 1;
}
