#pragma once

#include "store/QKAppearanceSettings.h"
#include "store/QKHistoryEntry.h"
#include "store/clsQKStages.h"
#include "store/clsRecordArray.h"
#include "support/TestSupport.h"
#include "sync/clsQKLexoradManager.h"

#include <cstdint>
#include <string>

// One program's view of a set: its own collections and manager, as a second program on the same files
// (or the program on another computer) would have them.
struct SetProgram {
    explicit SetProgram(const TestFolder& folder);
    ~SetProgram();
    bool Open(const std::string& path);
    std::uint32_t Find(const char* spelling) const;
    // -1 when there is no such item.
    int StageOf(const char* spelling) const;
    // Each item as "spelling:stage", in collection order, with the stage counts behind.
    std::string State() const;
    // An answer as the study flow gives it: into the items and into the history.
    void Answer(const char* spelling, QKAnswerKind kind, double now);

    clsRecordArray records;
    clsQKStages stages;
    QKAppearanceSettings settings;
    clsQKLexoradManager manager{records, stages, settings};
};
