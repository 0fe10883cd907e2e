#pragma once

#include "decks/QKDeck.h"

#include <QString>
#include <cstdint>

// Anki packages are read with libzip and SQLite (and, through libzip, a cryptography library), which are
// loaded with the module that reads them, libqkdecks.so beside the program, at the first package read rather
// than before the program's first line. These are the module's entry points, found by name once it is
// loaded; QKUnpackCollection and QKReadAnkiCollection reach them. Only the module defines them; they throw
// QKDeckError as those two do.
#define QK_DECKS_MODULE_ENTRY extern "C" __attribute__((visibility("default")))

QK_DECKS_MODULE_ENTRY void QKDecksUnpackCollection(const QString& package, const QString& name,
                                                   const QString& into, std::uint64_t limit,
                                                   const QKDeckProgress& progress);
QK_DECKS_MODULE_ENTRY void QKDecksReadAnkiCollection(const QString& file, const QString& name,
                                                     std::int64_t nowSeconds, const QKDeckProgress& progress,
                                                     QKDeck& deck);

inline constexpr const char* QKDecksModuleName = "libqkdecks.so";
