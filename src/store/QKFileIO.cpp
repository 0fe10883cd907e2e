#include "QKFileIO.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

static_assert(std::endian::native == std::endian::little, "the data files are little-endian");

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A file set kept behind a symbolic link stays behind it: the link's target is replaced, not the link.
std::string resolvedTarget(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved) != nullptr)
            return resolved;
    }
    return path;
}

mode_t newFileMode(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0)
        return info.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

QKReadStatus QKReadFileInto(const std::string& path, const std::function<char*(std::size_t)>& place,
                            std::size_t& size, std::size_t maxBytes) {
    size = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return (errno == ENOENT || errno == ENOTDIR) ? QKReadStatus::Missing : QKReadStatus::Unreadable;
    struct stat info {};
    char* buffer = nullptr;
    std::size_t expected = 0;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        expected = std::min<std::size_t>(static_cast<std::size_t>(info.st_size), maxBytes);
        buffer = place(expected);
    }
    if (buffer == nullptr) {
        ::close(fd);
        return QKReadStatus::Unreadable;
    }
    QKReadStatus status = QKReadStatus::Ok;
    while (size < expected) {
        const ssize_t got = ::read(fd, buffer + size, expected - size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            status = QKReadStatus::Unreadable;
        if (got <= 0)
            break;
        size += static_cast<std::size_t>(got);
    }
    ::close(fd);
    return status;
}

QKFileBytes QKReadFile(const std::string& path, std::size_t maxBytes) {
    QKFileBytes result;
    std::size_t size = 0;
    result.status = QKReadFileInto(
        path,
        [&result](std::size_t expected) {
            result.bytes.resize(expected);
            return result.bytes.data();
        },
        size, maxBytes);
    result.bytes.resize(size);
    return result;
}

bool QKWriteFileAtomically(const std::string& path, std::string_view bytes) {
    if (path.empty())
        return false;
    const std::string target = resolvedTarget(path);
    const std::string folder = folderOf(target);
    std::string temporary = target + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, bytes) && ::fchmod(fd, newFileMode(target)) == 0 && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself must reach the disk, or a crash could bring back the old file.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool QKFileExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void QKAppendU32(std::string& out, std::uint32_t value) {
    char bytes[4];
    std::memcpy(bytes, &value, 4);
    out.append(bytes, 4);
}

void QKAppendF64(std::string& out, double value) {
    char bytes[8];
    std::memcpy(bytes, &value, 8);
    out.append(bytes, 8);
}

std::uint32_t QKReadU32(const char* at) {
    std::uint32_t value;
    std::memcpy(&value, at, 4);
    return value;
}

double QKReadF64(const char* at) {
    double value;
    std::memcpy(&value, at, 8);
    return value;
}
