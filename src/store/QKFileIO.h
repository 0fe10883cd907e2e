#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

enum class QKReadStatus { Ok, Missing, Unreadable };

struct QKFileBytes {
    QKReadStatus status = QKReadStatus::Missing;
    std::string bytes;
};

// Reads at most maxBytes of the file.
QKFileBytes QKReadFile(const std::string& path, std::size_t maxBytes = std::string::npos);

// Reads at most maxBytes of the file into the buffer that place gives for the file's size (none: the file
// counts as unreadable); size becomes the number of bytes read.
QKReadStatus QKReadFileInto(const std::string& path, const std::function<char*(std::size_t)>& place,
                            std::size_t& size, std::size_t maxBytes = std::string::npos);

// Replaces the file only once the new contents are complete on disk: a temporary file in the same folder
// is written, flushed and renamed over the old one, so a full disk or a crash leaves the old file whole.
bool QKWriteFileAtomically(const std::string& path, std::string_view bytes);

bool QKFileExists(const std::string& path);

// Little-endian fields of the data files.
void QKAppendU32(std::string& out, std::uint32_t value);
void QKAppendF64(std::string& out, double value);
std::uint32_t QKReadU32(const char* at);
double QKReadF64(const char* at);
