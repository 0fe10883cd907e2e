#pragma once

#include "decks/QKDeck.h"

#include <QString>
#include <cstdint>

// The most an Anki collection may take once unpacked; the free space of the disk it is unpacked to may
// lower it.
constexpr std::uint64_t QKMaxCollectionBytes = std::uint64_t(1) << 30;

// Unpacks the newest collection an Anki package holds (collection.anki21b, decompressed from zstd; else
// collection.anki21; else collection.anki2) into the file into, which must not exist. No other entry is
// unpacked, so no name in the package decides where anything is written. Never writes more than limit
// bytes nor more than the disk's free space, whatever sizes the package declares. Throws QKDeckError, naming
// the package by name.
void QKUnpackCollection(const QString& package, const QString& name, const QString& into, std::uint64_t limit,
                        const QKDeckProgress& progress);
