#include "store/QKHistoryReading.h"

#include "store/QKHistorySummary.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Status = QKHistoryContents::Status;

// A few kilobytes hold dozens of entries with their times and checksums: no other file has them at the
// same place.
constexpr std::size_t kAnchorBytes = 4096;
constexpr std::size_t kChunk = std::size_t{1} << 20;
constexpr std::size_t kLeast = 4096;
// Fewer new bytes are read again faster than a summary is written.
constexpr std::uint64_t kWorthKeeping = std::uint64_t{128} << 10;

class OpenFile final {
public:
    explicit OpenFile(const std::string& path)
        // Without O_NONBLOCK the open of a pipe would wait for a writer that never comes.
        : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int fd() const { return m_fd; }

private:
    int m_fd;
};

std::optional<std::uint32_t> anchorAt(int fd, std::uint64_t end) {
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(end, kAnchorBytes));
    std::string bytes(count, '\0');
    if (QKReadAt(fd, end - count, bytes.data(), count) != count)
        return std::nullopt;
    return QKCrc32(bytes);
}

// The summary kept for the file if the file is still the one it was made from, else an empty one.
QKHistorySummary summaryFor(const std::string& path, int fd, std::uint64_t size) {
    std::optional<QKHistorySummary> kept = QKLoadHistorySummary(path);
    if (kept && kept->coveredSize >= QKHistoryHeaderSize && kept->coveredSize <= size &&
        anchorAt(fd, kept->coveredSize) == kept->anchor)
        return std::move(*kept);
    return {QKHistoryHeaderSize, 0, {}};
}

// Sums the whole entries from where the summary ends up to the first that is not whole; size: the file's
// size when it was opened, which tells how much to read at a time.
Status sumEntries(int fd, std::uint64_t size, QKHistorySummary& summary) {
    std::string buffer;
    std::size_t begin = 0;
    std::uint64_t readTo = summary.coveredSize;
    bool atEnd = false;
    QKHistoryEntry entry;
    for (;;) {
        const std::string_view rest = std::string_view(buffer).substr(begin);
        if (const std::size_t taken = QKTakeHistoryEntry(rest, entry)) {
            summary.days.Add(entry);
            summary.coveredSize += taken;
            begin += taken;
            continue;
        }
        // As on a full reading: one torn entry at the end is dropped, anything else is damage.
        if (rest.size() > QKHistoryLongestEntry || !QKIsTornEntry(rest))
            return Status::Damaged;
        if (atEnd)
            return Status::Ok;
        buffer.erase(0, begin);
        begin = 0;
        // A file that grew since is read on, a little at a time.
        const auto want = static_cast<std::size_t>(
            std::clamp<std::uint64_t>(size > readTo ? size - readTo : 0, kLeast, kChunk));
        const std::size_t kept = buffer.size();
        buffer.resize(kept + want);
        const std::optional<std::size_t> got = QKReadAt(fd, readTo, buffer.data() + kept, want);
        if (!got)
            return Status::Unreadable;
        buffer.resize(kept + *got);
        readTo += *got;
        atEnd = *got < want;
    }
}

Status readDays(const std::string& path, QKHistoryDays& days) {
    const OpenFile file(path);
    if (file.fd() < 0)
        return errno == ENOENT || errno == ENOTDIR ? Status::Missing : Status::Unreadable;
    struct stat info {};
    if (::fstat(file.fd(), &info) != 0 || !S_ISREG(info.st_mode))
        return Status::Unreadable;
    const auto size = static_cast<std::uint64_t>(info.st_size);
    // An empty file is a history whose header never reached the disk.
    if (size == 0)
        return Status::Ok;
    std::string header(QKHistoryHeaderSize, '\0');
    const std::optional<std::size_t> got = QKReadAt(file.fd(), 0, header.data(), header.size());
    if (!got)
        return Status::Unreadable;
    header.resize(*got);
    if (!QKIsHistoryHeader(header))
        return Status::Foreign;
    QKHistorySummary summary = summaryFor(path, file.fd(), size);
    const std::uint64_t summedBefore = summary.coveredSize;
    const Status status = sumEntries(file.fd(), size, summary);
    if (status == Status::Unreadable)
        return status;
    // A damaged file's summary ends where the damage begins, so that the next reading finds it at once.
    if (summary.coveredSize - summedBefore >= kWorthKeeping)
        if (const std::optional<std::uint32_t> anchor = anchorAt(file.fd(), summary.coveredSize)) {
            summary.anchor = *anchor;
            QKKeepHistorySummary(path, summary);
        }
    // A damaged file counts up to its damage, as a full reading reads it.
    if (status == Status::Ok || status == Status::Damaged)
        days.Add(summary.days);
    return status;
}

} // namespace

QKHistoryReading QKReadHistoryDays(const std::vector<std::string>& paths) {
    QKHistoryReading reading;
    for (const std::string& path : paths)
        reading.files.push_back({path, readDays(path, reading.days)});
    return reading;
}
