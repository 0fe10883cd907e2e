#include "store/QKFileNames.h"

std::string QKDerivedFileName(const std::string& path, const std::string& extension) {
    const auto slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const auto dot = path.rfind('.');
    std::string derived =
        dot != std::string::npos && dot >= nameStart ? path.substr(0, dot) + extension : path + extension;
    // A record file that already carries the extension keeps it and gets a second one.
    if (derived == path)
        derived = path + extension;
    return derived;
}

std::string QKFolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
