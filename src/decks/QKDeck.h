#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

// Where a card stood in the schedule of the program that kept it.
struct QKDeckSchedule {
    enum class Kind { New, Learning, Review, Suspended };
    Kind kind = Kind::New;
    // Review cards: the days between two reviews, and in how many days from today the next review falls
    // (negative when it is overdue).
    std::int64_t intervalDays = 0;
    std::int64_t dueInDays = 0;
};

// One note of a deck: its fields as clean texts, and the schedule of its first card. A cloze note comes with
// its deleted text as the first field and its sentence, the deletion hidden, as the second.
struct QKDeckNote {
    QStringList fields;
    QKDeckSchedule schedule;
};

// What a reader found in a deck file.
struct QKDeck {
    std::vector<QKDeckNote> notes;
    // Notes that the other program had set aside (KVTML's inactive entries), not among the notes.
    std::uint32_t inactive = 0;
};

// Why a file cannot come in, in the learner's words and naming the file; nothing was added.
struct QKDeckError {
    QString message;
};

// How far a reader has got, in percent, told from whichever thread it reads on.
using QKDeckProgress = std::function<void(int percent)>;

// Reads one format of other programs' decks. Read takes the whole file or throws QKDeckError; it changes
// nothing outside itself, so it may run on a thread of its own.
class QKDeckReader {
public:
    virtual ~QKDeckReader() = default;
    virtual QKDeck Read(const QString& path, const QKDeckProgress& progress) const = 0;
};
