#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// The command-line companion: creates a file set, imports tab-separated text into it, lists it and
// counts it. Returns the exit status: 0 on success, 1 with one line on err otherwise. A set that cannot
// be loaded whole is never written.
int QKRunCli(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
             std::ostream& err);
