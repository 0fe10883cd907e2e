#pragma once

#include "decks/QKDeck.h"

#include <QString>
#include <cstddef>
#include <memory>
#include <string_view>

// What a file to import holds, told by its content, never by its name.
struct QKFileKind {
    enum class Kind { Text, AnkiPackage, Kvtml, Other };
    Kind kind = Kind::Text;
    // For a file that is none of the others: what it is, as "a PNG picture".
    QString what;
};

// How much of the beginning of a file tells its kind.
constexpr std::size_t QKFileKindBytes = 64 * 1024;

QKFileKind QKRecogniseBytes(std::string_view head);
// Reads the beginning of the file; throws QKDeckError when it cannot be read.
QKFileKind QKRecogniseFile(const QString& path);

// The reader of an Anki package or a KVTML file; none for text and other files.
std::unique_ptr<QKDeckReader> QKReaderFor(QKFileKind::Kind kind);

// The refusal of a file that is none of those this program imports, naming it and what it is.
QString QKNotImportable(const QString& path, const QKFileKind& kind);
