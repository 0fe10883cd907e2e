#pragma once

#include <string>

// The path with its extension replaced: only a "." in the file-name part counts, and a name without one
// gets the extension appended, so the result stays in the same folder and never equals the path itself.
std::string QKDerivedFileName(const std::string& path, const std::string& extension);

// The folder part of a path including its final "/", or empty when the path has none.
std::string QKFolderOf(const std::string& path);
