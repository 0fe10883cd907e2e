#pragma once

#include "store/QKHistoryDays.h"
#include "store/QKHistoryFile.h"

#include <string>
#include <vector>

// The histories of a set read for its figures of progress.
struct QKHistoryReading {
    struct File {
        std::string path;
        // Missing is no fault: a computer that has given no answer yet has no history.
        QKHistoryContents::Status status = QKHistoryContents::Status::Missing;
    };
    // In the order of the paths given.
    std::vector<File> files;
    // The reviews of all files with the status Ok together, day by day; those of the others count as none.
    QKHistoryDays days;
};

// Reads each history as reading all its entries would (QKReadHistory), with the same status, but sums it
// by day and keeps the sums (QKHistorySummary), so that the next reading starts where this one ended.
QKHistoryReading QKReadHistoryDays(const std::vector<std::string>& paths);
