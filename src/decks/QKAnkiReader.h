#pragma once

#include "decks/QKDeck.h"

#include <cstdint>
#include <functional>

// Anki packages: .apkg (a deck) and .colpkg (a whole collection), in every format Anki has written. The
// collection is unpacked into a temporary folder and read from there; the learner's file is only read.
class QKAnkiReader final : public QKDeckReader {
public:
    QKAnkiReader();
    QKDeck Read(const QString& path, const QKDeckProgress& progress) const override;

    // The most the collection may take unpacked, and the clock that tells today; tests set their own.
    std::uint64_t limit;
    std::function<std::int64_t()> nowSeconds;
};
