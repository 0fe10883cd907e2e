#pragma once

#include "decks/QKDeck.h"

// KVTML 2 word lists (Parley, KWordQuiz, KHangMan). A note's fields are the English translation's text
// (by its identifier's locale; the first identifier's when none is English), its comment (or definition,
// or paraphrase), then the texts of the other languages. Inactive entries are left out and counted. No
// external entity is resolved and no DTD is loaded.
class QKKvtmlReader final : public QKDeckReader {
public:
    QKDeck Read(const QString& path, const QKDeckProgress& progress) const override;
};
