/*
 * Turns a fixed table of date texts into the day counts used as review stages.
 */
#include "store/clsQKStages.h"

#include "store/QKDateTime.h"

// Each duration is a date counted from 1899-12-30, so 1899-12-31 00:00:00 stands for one day.
const std::array<const char*, 13> clsQKStages::DefaultStageTexts = {
    "1899-12-30 00:00:05", "1899-12-30 00:05:00", "1899-12-30 00:30:00", "1899-12-30 08:00:00",
    "1899-12-31 00:00:00", "1900-01-02 00:00:00", "1900-01-05 00:00:00", "1900-01-30 00:00:00",
    "1900-06-30 00:00:00", "1900-12-30 00:00:00", "1902-12-30 00:00:00", "1909-12-30 00:00:00",
    "1919-12-30 00:00:00",
};

std::vector<QKStage> clsQKStages::DefaultValues() {
    std::vector<QKStage> values;
    for (const char* text : DefaultStageTexts)
        values.push_back(*QKParseFixed(QString::fromLatin1(text)));
    return values;
}
