#pragma once

#include <string>

// Opening the progress window on a set with a year of history behind it: the history read and counted,
// and the four charts laid out and painted once.
void RegisterProgressBenchmarks(const std::string& setFile, const std::string& yearFile);
