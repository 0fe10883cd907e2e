#pragma once

#include "store/QKHistoryFile.h"

#include <cstdint>

// Where a history's whole entries end, as its header and its tail tell it.
struct QKHistoryEnd {
    // Ok, Unreadable, Foreign, or Damaged when the tail holds more than one torn entry behind them.
    QKHistoryContents::Status status = QKHistoryContents::Status::Ok;
    // Bytes of header and whole entries; 0 for an empty file.
    std::uint64_t validSize = 0;
};

// Reads the header of the file open at fd, of size bytes, and no more than a few hundred kilobytes at its
// end. The entries before those are taken as they are: for a file that is whole up to its tail, the end is
// the one that reading every entry would find.
QKHistoryEnd QKFindHistoryEnd(int fd, std::uint64_t size);
