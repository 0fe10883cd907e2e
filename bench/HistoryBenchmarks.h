#pragma once

#include <string>

// Writing and reading a year of a learner's history (300 answers a day) in the folder given, which must
// outlive the benchmarks.
void RegisterHistoryBenchmarks(const std::string& folder, double now);

// Five years of 2,000 answers a day, written to path: the first answer of a session on it, and the figures
// of progress counted from it, with and without the summaries kept in the cache folder.
void RegisterLongHistoryBenchmarks(const std::string& path, const std::string& cacheFolder, double now);
