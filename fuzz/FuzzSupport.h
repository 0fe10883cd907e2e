#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class clsQKStages;
class clsRecordArray;

// Ends the run with the broken condition named; libFuzzer keeps the input that led here.
[[noreturn]] void FuzzFailure(const char* condition, const char* file, int line);
#define QK_FUZZ_CHECK(condition)                                                                             \
    ((condition) ? static_cast<void>(0) : FuzzFailure(#condition, __FILE__, __LINE__))

// A file of the given name in a folder that belongs to this process and goes away when it ends.
std::string FuzzPath(std::string_view name);
void WriteBytes(const std::string& path, std::string_view bytes);
std::string ReadBytes(const std::string& path);
void RemoveFile(const std::string& path);

// 2025-03-01 12:00, the clock of every target.
inline constexpr double kFuzzNow = 45717.5;

// The thirteen stages a new file set starts with, built once.
const clsQKStages& DefaultStageTable();

// One item in the record file form, for files the targets lay out themselves.
void AppendRecord(std::string& out, double nextTime, std::string_view spelling, std::string_view question,
                  std::string_view answer, std::int32_t stage);

// The stage counts agree with the stages of the items.
void CheckStageCounts(const clsRecordArray& records);
// Same items in the same order: texts as the program reads them, next times bit for bit, stages.
void CheckSameItems(const clsRecordArray& expected, const clsRecordArray& actual);
