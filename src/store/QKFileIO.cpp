#include "store/QKFileIO.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

static_assert(std::endian::native == std::endian::little, "the data files are little-endian");

std::string nameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::size_t nameLimit(const std::string& folder) {
    const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : 255;
}

constexpr std::string_view kTemporaryMark = ".qktmp-";
constexpr std::size_t kTemporaryRandom = 6; // the XXXXXX of mkostemp

// Hidden, and short enough for the file system even when the file's own name is at its limit, so that a
// set with a long name still saves.
std::string temporaryPrefix(const std::string& folder, const std::string& name) {
    const std::size_t room = nameLimit(folder) - 1 - kTemporaryMark.size() - kTemporaryRandom;
    std::string prefix(1, '.');
    prefix.append(name, 0, std::min(name.size(), room));
    prefix.append(kTemporaryMark);
    return prefix;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

QKFileStamp stampOf(const struct stat& info) {
    const auto ns = [](const timespec& at) { return std::int64_t{at.tv_sec} * 1000000000 + at.tv_nsec; };
    return {true,
            static_cast<std::uint64_t>(info.st_dev),
            static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::int64_t>(info.st_size),
            ns(info.st_mtim),
            ns(info.st_ctim)};
}

// The errors of a file system that neither swaps two names nor refuses to replace one: a plain rename has
// to do there.
bool plainRenameWillDo(int error) {
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// Puts the written temporary file in place of the version this program saw. A look right before a rename
// cannot tell whether a synchroniser puts its own version there a moment later, before the rename; worse, a
// synchroniser sets the time of what it put there by name right after its rename, and would set it on this
// program's file, which it then takes for its own and never sends. So the old file is swapped out instead of
// replaced, and looked at where it went: if it is not the version seen, it is swapped back in, untouched,
// to be merged in another round. 0, QKChangedMeanwhile or the system's error number.
int replaceSeen(const std::string& temporary, const std::string& target, const QKFileStamp& seen) {
    const unsigned int how = seen.exists ? RENAME_EXCHANGE : RENAME_NOREPLACE;
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), how) != 0) {
        if (errno == EEXIST || errno == ENOENT)
            return QKChangedMeanwhile;
        if (!plainRenameWillDo(errno))
            return errno;
        return ::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno;
    }
    if (!seen.exists)
        return 0;
    struct stat old {};
    int outcome = 0;
    if (::lstat(temporary.c_str(), &old) != 0)
        outcome = errno;
    else if (S_ISDIR(old.st_mode)) // as a rename over a folder fails
        outcome = EISDIR;
    else if (!QKSameButStatusTime(stampOf(old), seen)) // a rename changes the status time, nothing else
        outcome = QKChangedMeanwhile;
    if (outcome == 0)
        ::unlink(temporary.c_str());
    else if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) != 0)
        outcome = errno;
    return outcome;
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
    // Without O_NONBLOCK the open of a pipe would wait for a writer that never comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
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

std::optional<std::size_t> QKReadAt(int fd, std::uint64_t offset, char* into, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(fd, into + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

QKWriteError QKWriteFileAtomically(const std::string& path, std::string_view bytes,
                                   const QKReplaceGuard* guard) {
    return QKWriteFileAtomically(
        path, [bytes]() mutable { return std::exchange(bytes, {}); }, guard);
}

QKWriteError QKWriteFileAtomically(const std::string& path, const std::function<std::string_view()>& next,
                                   const QKReplaceGuard* guard) {
    if (path.empty())
        return {ENOENT};
    const std::string target = QKResolvedTarget(path);
    const std::string folder = folderOf(target);
    std::string temporary = folder + "/" + temporaryPrefix(folder, nameOf(target)) + "XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return {errno};
    int error = 0;
    for (std::string_view piece = next(); error == 0 && !piece.empty(); piece = next())
        if (!QKWriteAll(fd, piece))
            error = errno;
    if (error == 0 && (::fchmod(fd, newFileMode(target)) != 0 || ::fsync(fd) != 0))
        error = errno;
    // Writing the new file takes long for a large set; what another program wrote meanwhile must be merged
    // first, not replaced. A look at the file first also catches a change made in place.
    if (error == 0 && guard != nullptr && QKStampOf(target) != guard->seen)
        error = QKChangedMeanwhile;
    if (error == 0 && guard != nullptr)
        error = replaceSeen(temporary, target, guard->seen);
    else if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0)
        error = errno;
    struct stat written {};
    const bool stated = ::fstat(fd, &written) == 0;
    if (error == 0 && guard != nullptr && stated)
        guard->written = stampOf(written);
    // After fsync, closing cannot lose what was written.
    ::close(fd);
    if (error != 0) {
        // Only the file written goes: another version swapped out and not back stays where it is.
        struct stat left {};
        if (stated && ::lstat(temporary.c_str(), &left) == 0 && left.st_ino == written.st_ino)
            ::unlink(temporary.c_str());
        return {error};
    }
    // The rename itself must reach the disk, or a crash could bring back the old file.
    QKSyncFolder(folder);
    return {};
}

void QKRemoveStaleTemporaries(const std::string& path) {
    const std::string target = QKResolvedTarget(path);
    const std::string folder = folderOf(target);
    const std::string name = nameOf(target);
    const std::string prefix = temporaryPrefix(folder, name);
    // Earlier versions put the temporary file beside the target under the target's name.
    const std::string olderPrefix = name + ".tmp-";
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view entryName(entry->d_name);
        for (const std::string& start : {prefix, olderPrefix})
            if (entryName.size() == start.size() + kTemporaryRandom && entryName.starts_with(start))
                ::unlink((folder + "/" + std::string(entryName)).c_str());
    }
    ::closedir(dir);
}

bool QKFileExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool QKFolderExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool QKPathExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

std::vector<std::string> QKFolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

QKWriteError QKRemoveFile(const std::string& path) {
    if (::unlink(path.c_str()) != 0)
        return {errno == ENOENT ? 0 : errno};
    QKSyncFolder(folderOf(path));
    return {};
}

QKWriteError QKSyncFolder(const std::string& path) {
    const int dir = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return {errno};
    const int error = ::fsync(dir) == 0 ? 0 : errno;
    ::close(dir);
    return {error};
}

// A file set kept behind a symbolic link stays behind it: the link's target is replaced, not the link.
std::string QKResolvedTarget(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved) != nullptr)
            return resolved;
    }
    return path;
}

bool QKMakeFolders(const std::string& path) {
    // A folder made here is durable in its parent, or a crash could take it away with what was put in it.
    int error = 0;
    const auto make = [&error](const std::string& folder) {
        if (::mkdir(folder.c_str(), 0700) == 0)
            QKSyncFolder(folderOf(folder));
        else if (errno != EEXIST)
            error = errno;
    };
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        make(path.substr(0, slash));
    make(path);
    if (QKFolderExists(path))
        return true;
    // The reason is the one that stopped the folder (a full disk), not that of the look afterwards.
    errno = error != 0 ? error : ENOTDIR;
    return false;
}

QKFileStamp QKStampOf(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0)
        return {};
    return stampOf(info);
}

bool QKSameButStatusTime(const QKFileStamp& a, const QKFileStamp& b) {
    QKFileStamp same = a;
    same.changedNs = b.changedNs;
    return same == b;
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

bool QKWriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        // A write of nothing would loop for ever; the caller reads errno, so it must say something.
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::uint32_t QKCrc32(std::string_view bytes) {
    // Eight tables let eight bytes go in at a time (slicing-by-8): the first reading of a history of years
    // checks a hundred megabytes and more.
    static const std::array<std::array<std::uint32_t, 256>, 8> tables = [] {
        std::array<std::array<std::uint32_t, 256>, 8> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][i] = c;
        }
        for (std::size_t slice = 1; slice < t.size(); ++slice)
            for (std::size_t i = 0; i < 256; ++i)
                t[slice][i] = t[0][t[slice - 1][i] & 0xFF] ^ (t[slice - 1][i] >> 8);
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    const auto byteAt = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        const std::uint32_t low = crc ^ QKReadU32(bytes.data() + at);
        crc = tables[7][low & 0xFF] ^ tables[6][(low >> 8) & 0xFF] ^ tables[5][(low >> 16) & 0xFF] ^
              tables[4][low >> 24] ^ tables[3][byteAt(at + 4)] ^ tables[2][byteAt(at + 5)] ^
              tables[1][byteAt(at + 6)] ^ tables[0][byteAt(at + 7)];
    }
    for (; at < bytes.size(); ++at)
        crc = tables[0][(crc ^ byteAt(at)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}
