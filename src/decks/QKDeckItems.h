#pragma once

#include "decks/QKDeck.h"
#include "store/ImportFormat.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class clsQKStages;
class clsRecordArray;

// Which field of a note becomes which text of an item, by field number from 1; 0 gives an empty text.
struct QKFieldMapping {
    // The answer made of every field that is neither the words nor the question, joined with " / ".
    static constexpr int RestOfFields = -1;
    int words = 1;
    int question = 2;
    int answer = RestOfFields;

    // "W,Q,A" or "W,Q" (the answer then the rest of the fields); none for anything else.
    static std::optional<QKFieldMapping> Parse(const QString& text);
    bool operator==(const QKFieldMapping&) const = default;
};

// A note made an item: its texts under a mapping, and its place in the learner's stage table.
struct QKDeckItem {
    QString words;
    QString question;
    QString answer;
    std::int32_t stage = 0;
    double nextTime = 0.0;
    // Suspended in the other program: it comes in as a new item, and is counted apart.
    bool suspended = false;
};

struct QKDeckItems {
    std::vector<QKDeckItem> items;
    std::uint32_t emptyWords = 0;
};

// The stage whose interval is nearest to a review interval (the lower one of two as near).
std::int32_t QKNearestStage(const clsQKStages& stages, double intervalDays);

// The stage and next time of a card of that schedule: new and suspended cards are new items, due now;
// learning cards stand at the second stage, due now; review cards at the stage nearest their interval,
// due as many days from now as they were due from today.
void QKPlaceOnStages(const QKDeckSchedule& schedule, const clsQKStages& stages, double now, QKDeckItem& item);

// The items of the first count notes (all of them by default); notes without words are left out and counted.
QKDeckItems QKMapDeck(const QKDeck& deck, const QKFieldMapping& mapping, const clsQKStages& stages,
                      double now, std::size_t count = SIZE_MAX);

// What an import of a deck did.
struct QKDeckImportResult {
    std::uint32_t added = 0;
    std::uint32_t alreadyThere = 0;
    // Of those added.
    std::uint32_t suspended = 0;
    std::uint32_t inactive = 0;
    std::uint32_t emptyWords = 0;
};

// Adds the deck's notes under the mapping as one batch, as a text import adds its lines: a spelling the set
// has already (in any letter case) is not added again, and environment.added hears of each item added.
QKDeckImportResult QKImportDeck(const QKDeck& deck, const QKFieldMapping& mapping, clsRecordArray& records,
                                const clsQKStages& stages, const QKImportEnvironment& environment);

// The result in one sentence, in the interface language.
QString QKDeckResultText(const QKDeckImportResult& result);
