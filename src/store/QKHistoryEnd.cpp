#include "store/QKHistoryEnd.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// Whole entries in a row that tell where entries begin in the middle of the file. Bytes inside an entry (a
// spelling, say) may look like the start of one, but each entry has its own checksum, so a run of them
// that is not one is as good as impossible.
constexpr std::size_t kTrustedRun = 3;
// The entry cut by where the tail begins, a run of entries even at their longest, and a torn one at the
// end: for a file that is whole up to a torn last entry, a trusted run always starts within the first
// entry's length.
constexpr std::uint64_t kTail = (kTrustedRun + 2) * QKHistoryLongestEntry;

// The whole stretch, or nothing: a file that ends before its size read a moment ago is being changed.
bool readAt(int fd, std::string& bytes, std::uint64_t offset, std::size_t count) {
    bytes.resize(count);
    return QKReadAt(fd, offset, bytes.data(), count) == count;
}

// The fields of all the entries of the run are looked at before any checksum is, as most places where no
// entry begins fail on the fields.
bool trustedRunAt(std::string_view bytes, QKHistoryEntry& entry) {
    std::array<std::size_t, kTrustedRun + 1> starts{};
    for (std::size_t i = 0; i < kTrustedRun; ++i) {
        const std::size_t size = QKDecodeHistoryEntry(bytes.substr(starts[i]), entry);
        if (size == 0)
            return false;
        starts[i + 1] = starts[i] + size;
    }
    for (std::size_t i = 0; i < kTrustedRun; ++i)
        if (!QKHistoryChecksumMatches(bytes.substr(starts[i], starts[i + 1] - starts[i])))
            return false;
    return true;
}

std::size_t wholeEntries(std::string_view bytes, QKHistoryEntry& entry) {
    std::size_t end = 0;
    while (const std::size_t size = QKTakeHistoryEntry(bytes.substr(end), entry))
        end += size;
    return end;
}

} // namespace

QKHistoryEnd QKFindHistoryEnd(int fd, std::uint64_t size) {
    using Status = QKHistoryContents::Status;
    if (size == 0)
        return {};
    std::string header;
    if (!readAt(fd, header, 0, std::min<std::uint64_t>(size, QKHistoryHeaderSize)))
        return {Status::Unreadable, 0};
    if (!QKIsHistoryHeader(header))
        return {Status::Foreign, 0};
    const std::uint64_t start = size - QKHistoryHeaderSize > kTail ? size - kTail : QKHistoryHeaderSize;
    std::string bytes;
    if (!readAt(fd, bytes, start, static_cast<std::size_t>(size - start)))
        return {Status::Unreadable, 0};
    const std::string_view tail(bytes);
    QKHistoryEntry entry;
    // Behind the header the first entry begins at once; further in, the first one that begins in the tail
    // does so within one entry's length.
    std::size_t first = 0;
    if (start > QKHistoryHeaderSize) {
        while (first < QKHistoryLongestEntry && !trustedRunAt(tail.substr(first), entry))
            ++first;
        if (first == QKHistoryLongestEntry)
            return {Status::Damaged, 0};
    }
    const std::uint64_t end = start + first + wholeEntries(tail.substr(first), entry);
    if (size - end > QKHistoryLongestEntry || !QKIsTornEntry(tail.substr(end - start)))
        return {Status::Damaged, 0};
    return {Status::Ok, end};
}
