#pragma once

#include <string>

// Writing and reading a year of a learner's history (300 answers a day) in the folder given, which must
// outlive the benchmarks.
void RegisterHistoryBenchmarks(const std::string& folder, double now);
