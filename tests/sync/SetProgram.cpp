/*
 * Lets a sync test act as one program on a set: Open loads the files into the collections, Answer
 * changes an item and appends the answer to the history, and StageOf and State read the result.
 */
#include "SetProgram.h"

#include "engine/QKReviewRules.h"

#include <gtest/gtest.h>

SetProgram::SetProgram(const TestFolder& folder) {
    manager.SetBackupRoot(folder.Path("backups"));
}

SetProgram::~SetProgram() {
    records.Clear();
    stages.Clear();
}

bool SetProgram::Open(const std::string& path) {
    manager.SetPaths(path);
    return manager.LoadFileSet();
}

std::uint32_t SetProgram::Find(const char* spelling) const {
    // A result of -1 becomes 4294967295 here, so callers that use it as an index need a spelling
    // the set has.
    return static_cast<std::uint32_t>(records.FindEqual(spelling));
}

int SetProgram::StageOf(const char* spelling) const {
    const std::int32_t at = records.FindEqual(spelling);
    return at < 0 ? -1 : records[static_cast<std::uint32_t>(at)].stage;
}

std::string SetProgram::State() const {
    std::string text;
    for (std::uint32_t i = 0; i < records.Count(); ++i)
        text += std::string(records[i].spelling) + ":" + std::to_string(records[i].stage) + " ";
    text += "|";
    for (int stage = 0; stage < clsRecordArray::CountedStages; ++stage)
        text += " " + std::to_string(records.StageCount(stage));
    return text;
}

void SetProgram::Answer(const char* spelling, QKAnswerKind kind, double now) {
    const std::uint32_t position = Find(spelling);
    // Taken before AnswerAt, which changes the record in place; After then adds the new stage and
    // time.
    QKHistoryEntry entry = QKHistoryEntry::Before(kind, records[position], now);
    const auto outcome = QKReview::AnswerAt(records, kind, position, stages, now);
    ASSERT_TRUE(outcome.has_value());
    entry.After(outcome->stage, outcome->nextTime);
    ASSERT_TRUE(manager.History().Append(entry));
}
