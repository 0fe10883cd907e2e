#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class QKReadStatus { Ok, Missing, Unreadable };

struct QKFileBytes {
    QKReadStatus status = QKReadStatus::Missing;
    std::string bytes;
};

// Reads at most maxBytes of the file. Only regular files are read: a pipe, a device or a folder in place of
// a data file is unreadable at once instead of blocking the program.
QKFileBytes QKReadFile(const std::string& path, std::size_t maxBytes = std::string::npos);

// Reads at most maxBytes of the file into the buffer that place gives for the file's size (none: the file
// counts as unreadable); size becomes the number of bytes read.
QKReadStatus QKReadFileInto(const std::string& path, const std::function<char*(std::size_t)>& place,
                            std::size_t& size, std::size_t maxBytes = std::string::npos);

// Reads up to count bytes at offset of the file open at fd, going on after interrupted or partial reads:
// fewer only where the file ends; none on a read error.
std::optional<std::size_t> QKReadAt(int fd, std::uint64_t offset, char* into, std::size_t count);

// The outcome of a write: 0, or the system's error number, which the windows turn into the learner's words.
struct QKWriteError {
    int code = 0;
    bool ok() const { return code == 0; }
};

struct QKFileStamp;

// A replacement that must not overwrite a version of the file that this program has not seen: another
// program's or a synchroniser's write that landed after the file was last read.
struct QKReplaceGuard {
    // The file as this program last saw it; a file that is not there now must not have been there then.
    const QKFileStamp& seen;
    // The file written, as it stands once it has replaced the old one: taken from the file itself, not
    // from the path, where another program's file may stand a moment later.
    QKFileStamp& written;
};
// The error of a replacement that found another version of the file than the one seen.
inline constexpr int QKChangedMeanwhile = -1;

// Replaces the file only once the new contents are complete on disk: a temporary file in the same folder
// is written, flushed and renamed over the old one, so a full disk or a crash leaves the old file whole.
// With a guard, the old file is looked at once more right before, and swapped out rather than replaced, so
// that a version another program put there at that moment is kept, not overwritten.
QKWriteError QKWriteFileAtomically(const std::string& path, std::string_view bytes,
                                   const QKReplaceGuard* guard = nullptr);
// The same for contents made piece by piece, so that a large file never has to stand whole in memory: each
// call of next gives the following piece, an empty one at the end. A piece stays valid until the next call.
QKWriteError QKWriteFileAtomically(const std::string& path, const std::function<std::string_view()>& next,
                                   const QKReplaceGuard* guard = nullptr);

// Removes what interrupted writes of this file left behind. Only the one writer of a set may call it, as
// a temporary file of a write in progress looks the same.
void QKRemoveStaleTemporaries(const std::string& path);

// A regular file is there.
bool QKFileExists(const std::string& path);
// A folder is there.
bool QKFolderExists(const std::string& path);
// Anything is there under that name, a file, a folder, a pipe or a device.
bool QKPathExists(const std::string& path);
// The names in the folder (without "." and ".."), sorted by their bytes, which are kept as they are: a name
// that is not text in the locale's character set still names its file.
std::vector<std::string> QKFolderEntries(const std::string& folder);
// Removes the file and makes the removal durable; a missing file is no error.
QKWriteError QKRemoveFile(const std::string& path);
// Makes the creations, renames and removals of entries in the folder durable.
QKWriteError QKSyncFolder(const std::string& path);
// Makes a folder and its parents, each new one durable; true when it is there afterwards, else errno says
// why not.
bool QKMakeFolders(const std::string& path);
// Makes the folder's entries durable: a file created or renamed in it survives a power cut only once its
// folder is synced.
QKWriteError QKSyncFolder(const std::string& folder);
// The file that a symbolic link at the path names, or the path itself: the set's own files (its lock, its
// journal) belong beside the record file, not beside each link to it.
std::string QKResolvedTarget(const std::string& path);

// What tells one version of a file from another without reading it: a file replaced by another program,
// or written by a synchronising tool, differs in one of these.
struct QKFileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    bool operator==(const QKFileStamp&) const = default;
};
QKFileStamp QKStampOf(const std::string& path);
// The same file with its size and modification time, whatever its status time says: a second name given to
// a file changes only that.
bool QKSameButStatusTime(const QKFileStamp& a, const QKFileStamp& b);

// Writes every byte, going on after interrupted or partial writes; false with errno set otherwise.
bool QKWriteAll(int fd, std::string_view bytes);
// The CRC-32 of zlib and PNG, with which appended entries tell a whole entry from a torn one.
std::uint32_t QKCrc32(std::string_view bytes);

// Little-endian fields of the data files.
void QKAppendU32(std::string& out, std::uint32_t value);
void QKAppendF64(std::string& out, double value);
std::uint32_t QKReadU32(const char* at);
double QKReadF64(const char* at);
