#pragma once

#include <string>

// The companion importing a package of 20,000 notes into a new set, as a learner's command would run
// whole, against the same notes as text; the files are made in the folder given when they are missing.
void RegisterDeckBenchmarks(const std::string& folder);
