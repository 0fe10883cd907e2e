#pragma once

#include "store/QKHistoryDays.h"

#include <cstdint>
#include <optional>
#include <string>

// One history file summed by day up to a point in it, kept for each file in the user's cache folder, so
// that a history is read whole once and afterwards only from where its summary ends. What the summary
// covers is taken as it is, as long as the bytes just before its end are still the same: a file that grew
// since keeps them, one put in its place by a synchroniser or a restore has others.
struct QKHistorySummary {
    // Header and whole entries summed up.
    std::uint64_t coveredSize = 0;
    // The checksum of the last few kilobytes covered.
    std::uint32_t anchor = 0;
    QKHistoryDays days;
};

// The summary kept for the history at the path; none when none is kept or it was damaged.
std::optional<QKHistorySummary> QKLoadHistorySummary(const std::string& historyPath);
// A summary that cannot be kept costs only time.
void QKKeepHistorySummary(const std::string& historyPath, const QKHistorySummary& summary);
