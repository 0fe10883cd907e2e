#pragma once

#include "decks/QKDeck.h"

#include <QString>
#include <cstdint>

// Reads the notes of an Anki collection (an SQLite file this program may change, such as a copy of its own)
// with the schedule of each note's first card. Today is counted, as Anki counts it, in whole days from the
// collection's creation. Throws QKDeckError naming the package by name for a file that is not SQLite, is
// damaged, or is a collection of a schema this program does not know.
QKDeck QKReadAnkiCollection(const QString& file, const QString& name, std::int64_t nowSeconds,
                            const QKDeckProgress& progress);
