#pragma once

#include <QLocale>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One made-up study item, as a learner's collection might hold it.
struct BenchItem {
    std::string spelling;
    std::string question;
    std::string answer;
    double nextTime = 0.0;
    std::int32_t stage = 0;
};

// Items whose spellings are all distinct ignoring letter case: spellings of 5 to 30 bytes, questions and
// answers of 10 to 60 bytes (some answers in Chinese), next times up to a year before or after now, stages
// 0 to 12. The same seed always gives the same items, so runs compare.
std::vector<BenchItem> MakeBenchItems(std::size_t count, double now, std::uint64_t seed);

// The items as lines of the import format, written as an export under the locale would write them.
std::vector<std::string> MakeImportLines(const std::vector<BenchItem>& items, const QLocale& locale);
