#pragma once

#include "engine/QKProgressFigures.h"
#include "store/QKHistoryFile.h"

#include <QByteArray>
#include <iosfwd>
#include <string>

class clsRecordArray;

// What stats tells of a set: the counts of its items, the forecast and the figures of its history.
struct QKSetStats {
    const clsRecordArray& records;
    // The history's state; a refused one counts as no history, and the text says why.
    QKHistoryContents::Status history;
    std::string historyFile;
    QKProgressFigures figures;
};

// Lines of "name: value", the original counts first, so that scripts that read them still find them.
// Reviews are answers; the passes of the show modes are counted apart as "shown".
void QKWriteStatsText(const QKSetStats& stats, std::ostream& out);
// Everything as one JSON object.
QByteArray QKStatsJson(const QKSetStats& stats);
