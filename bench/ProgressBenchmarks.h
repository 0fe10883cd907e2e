#pragma once

#include <string>

// Opening the progress window on a set with the history given behind it: the history read and counted, and
// the four charts laid out and painted once.
void RegisterProgressBenchmark(const std::string& name, const std::string& setFile,
                               const std::string& historyFile);
