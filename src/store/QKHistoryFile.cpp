#include "store/QKHistoryFile.h"

#include "store/QKDateTime.h"
#include "store/QKFileNames.h"
#include "store/QKHistoryEnd.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr std::string_view kMagic("QKLXLOG", 7);
constexpr char kVersion = 1;
constexpr std::size_t kEntryHead = 6; // length (16 bits), checksum
// Kind and flags, time, two stages, two next times at their shortest; the spelling fills the rest.
constexpr std::size_t kFixedFields = 1 + 8 + 1 + 1 + 4 + 4;
constexpr std::size_t kLongestPayload = 0xFFFF;
static_assert(QKHistoryLongestEntry == kEntryHead + kLongestPayload);
constexpr std::uint8_t kDueBit = 0x80;
// A next time more than 68 years from the entry (a re-written item's, at day 0) is kept whole.
constexpr std::uint8_t kWholeBefore = 0x40;
constexpr std::uint8_t kWholeAfter = 0x20;
constexpr std::uint8_t kKindBits = 0x0F;
// The learned time lies thousands of years ahead, beyond any offset in seconds; it has a value of its own.
constexpr std::int32_t kLearnedOffset = std::numeric_limits<std::int32_t>::max();
constexpr double kSecondsPerDay = 86400.0;

std::string header() {
    std::string text(kMagic);
    text += kVersion;
    return text;
}

// The file open at fd is still the one at the path: not renamed away, replaced or removed.
bool stillAtPath(int fd, const std::string& path) {
    struct stat open {};
    struct stat there {};
    return ::fstat(fd, &open) == 0 && open.st_nlink > 0 && ::stat(path.c_str(), &there) == 0 &&
           open.st_dev == there.st_dev && open.st_ino == there.st_ino;
}

std::optional<std::int32_t> offsetOf(double next, double time) {
    if (next == QKLearnedTime)
        return kLearnedOffset;
    const double seconds = std::round((next - time) * kSecondsPerDay);
    if (!(seconds >= std::numeric_limits<std::int32_t>::min() && seconds < kLearnedOffset))
        return std::nullopt;
    return static_cast<std::int32_t>(seconds);
}

void appendNext(std::string& out, const std::optional<std::int32_t>& offset, double next) {
    if (offset)
        QKAppendU32(out, static_cast<std::uint32_t>(*offset));
    else
        QKAppendF64(out, next);
}

bool takeNext(std::string_view& in, bool whole, double time, double& next) {
    const std::size_t size = whole ? 8 : 4;
    if (in.size() < size)
        return false;
    if (whole) {
        next = QKReadF64(in.data());
    } else {
        const auto offset = static_cast<std::int32_t>(QKReadU32(in.data()));
        next = offset == kLearnedOffset ? QKLearnedTime : time + offset / kSecondsPerDay;
    }
    in.remove_prefix(size);
    return true;
}

// Stages above 255 come only from damaged files or shortened stage tables; they all read as 255.
std::uint8_t stageByte(std::int32_t stage) {
    return static_cast<std::uint8_t>(std::clamp(stage, 0, 255));
}

// Where the spelling of a well-formed payload begins, behind the fixed fields and the two next times.
std::optional<std::size_t> spellingAt(std::string_view payload) {
    if (payload.size() < kFixedFields)
        return std::nullopt;
    const auto flags = static_cast<std::uint8_t>(payload[0]);
    const auto kind = static_cast<std::uint8_t>(flags & kKindBits);
    if (kind < static_cast<std::uint8_t>(QKAnswerKind::Forgot) ||
        kind > static_cast<std::uint8_t>(QKAnswerKind::Imported))
        return std::nullopt;
    const std::size_t at = 11 + ((flags & kWholeBefore) != 0 ? 8 : 4) + ((flags & kWholeAfter) != 0 ? 8 : 4);
    if (payload.size() < at)
        return std::nullopt;
    return at;
}

// The payload of the whole entry that the bytes begin with; none when they begin with no whole entry.
std::optional<std::string_view> payloadOf(std::string_view bytes) {
    if (bytes.size() < kEntryHead)
        return std::nullopt;
    const std::size_t length =
        static_cast<std::uint8_t>(bytes[0]) | std::size_t{static_cast<std::uint8_t>(bytes[1])} << 8;
    if (bytes.size() - kEntryHead < length)
        return std::nullopt;
    return bytes.substr(kEntryHead, length);
}

bool decodeEntry(std::string_view payload, QKHistoryEntry& entry) {
    if (!spellingAt(payload))
        return false;
    const auto flags = static_cast<std::uint8_t>(payload[0]);
    entry.kind = static_cast<QKAnswerKind>(flags & kKindBits);
    entry.due = (flags & kDueBit) != 0;
    entry.time = QKReadF64(payload.data() + 1);
    entry.stageBefore = static_cast<std::uint8_t>(payload[9]);
    entry.stageAfter = static_cast<std::uint8_t>(payload[10]);
    payload.remove_prefix(11);
    if (!takeNext(payload, (flags & kWholeBefore) != 0, entry.time, entry.nextBefore) ||
        !takeNext(payload, (flags & kWholeAfter) != 0, entry.time, entry.nextAfter))
        return false;
    entry.spelling.assign(payload);
    return true;
}

} // namespace

bool QKIsHistoryHeader(std::string_view bytes) {
    return bytes.size() >= QKHistoryHeaderSize && bytes.starts_with(kMagic) &&
           bytes[kMagic.size()] == kVersion;
}

std::string QKEncodeHistoryEntry(const QKHistoryEntry& entry) {
    const std::optional<std::int32_t> before = offsetOf(entry.nextBefore, entry.time);
    const std::optional<std::int32_t> after = offsetOf(entry.nextAfter, entry.time);
    std::string payload;
    payload += static_cast<char>(static_cast<std::uint8_t>(entry.kind) | (entry.due ? kDueBit : 0) |
                                 (before ? 0 : kWholeBefore) | (after ? 0 : kWholeAfter));
    QKAppendF64(payload, entry.time);
    payload += static_cast<char>(stageByte(entry.stageBefore));
    payload += static_cast<char>(stageByte(entry.stageAfter));
    appendNext(payload, before, entry.nextBefore);
    appendNext(payload, after, entry.nextAfter);
    payload.append(entry.spelling, 0, kLongestPayload - payload.size());
    std::string out;
    out += static_cast<char>(payload.size() & 0xFF);
    out += static_cast<char>(payload.size() >> 8);
    QKAppendU32(out, QKCrc32(payload));
    return out + payload;
}

std::size_t QKDecodeHistoryEntry(std::string_view bytes, QKHistoryEntry& entry) {
    const std::optional<std::string_view> payload = payloadOf(bytes);
    if (!payload || !decodeEntry(*payload, entry))
        return 0;
    return kEntryHead + payload->size();
}

bool QKHistoryChecksumMatches(std::string_view entryBytes) {
    return QKCrc32(entryBytes.substr(kEntryHead)) == QKReadU32(entryBytes.data() + 2);
}

bool QKIsTornEntry(std::string_view bytes) {
    return !payloadOf(bytes) || bytes.find_first_not_of('\0') == std::string_view::npos;
}

std::size_t QKTakeHistoryEntry(std::string_view bytes, QKHistoryEntry& entry) {
    const std::size_t size = QKDecodeHistoryEntry(bytes, entry);
    return size > 0 && QKHistoryChecksumMatches(bytes.substr(0, size)) ? size : 0;
}

QKHistoryContents QKReadHistory(const std::string& path) {
    QKHistoryContents contents;
    const QKFileBytes file = QKReadFile(path);
    if (file.status != QKReadStatus::Ok) {
        contents.status = file.status == QKReadStatus::Missing ? QKHistoryContents::Status::Missing
                                                               : QKHistoryContents::Status::Unreadable;
        return contents;
    }
    std::string_view rest(file.bytes);
    if (!QKIsHistoryHeader(rest)) {
        // An empty file is a history whose header never reached the disk.
        contents.status = rest.empty() ? QKHistoryContents::Status::Ok : QKHistoryContents::Status::Foreign;
        return contents;
    }
    rest.remove_prefix(QKHistoryHeaderSize);
    contents.validSize = QKHistoryHeaderSize;
    QKHistoryEntry entry;
    while (const std::size_t size = QKTakeHistoryEntry(rest, entry)) {
        contents.entries.push_back(entry);
        rest.remove_prefix(size);
        contents.validSize += size;
    }
    // An interrupted append leaves at most one entry's bytes, and never a whole one; anything else behind
    // the last whole entry is damage, and cutting it off would lose whatever whole entries lie in it.
    if (rest.size() > QKHistoryLongestEntry || !QKIsTornEntry(rest)) {
        contents.status = QKHistoryContents::Status::Damaged;
        return contents;
    }
    contents.status = QKHistoryContents::Status::Ok;
    return contents;
}

bool QKForEachHistoryEntry(const std::string& path, const std::function<void(const QKHistoryEntry&)>& visit,
                           const std::function<bool(std::string_view spelling)>& wanted) {
    // Small, as fresh memory costs more than the reads on some virtual machines.
    constexpr std::size_t kPiece = 256 << 10;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::string bytes(QKHistoryHeaderSize, '\0');
    std::optional<std::size_t> got = QKReadAt(fd, 0, bytes.data(), bytes.size());
    if (!got || *got != bytes.size() || !QKIsHistoryHeader(bytes)) {
        ::close(fd);
        return false;
    }
    std::uint64_t offset = QKHistoryHeaderSize;
    std::string_view rest;
    std::string piece;
    QKHistoryEntry entry;
    for (;;) {
        // What is left of the last piece is at most one entry: it goes before the next piece.
        piece.assign(rest);
        const std::size_t kept = piece.size();
        piece.resize(kept + kPiece);
        got = QKReadAt(fd, offset, piece.data() + kept, kPiece);
        if (!got)
            break;
        piece.resize(kept + *got);
        offset += *got;
        rest = piece;
        // Damage in an entry that is read ends the reading, as the entries behind it cannot be trusted.
        for (std::optional<std::string_view> payload; (payload = payloadOf(rest));) {
            const std::optional<std::size_t> spelling = spellingAt(*payload);
            if (!spelling)
                break;
            const std::size_t size = kEntryHead + payload->size();
            if (!wanted || wanted(payload->substr(*spelling))) {
                if (!decodeEntry(*payload, entry) || !QKHistoryChecksumMatches(rest.substr(0, size)))
                    break;
                visit(entry);
            }
            rest.remove_prefix(size);
        }
        if (*got == 0 || rest.size() > QKHistoryLongestEntry || !QKIsTornEntry(rest))
            break;
    }
    ::close(fd);
    return true;
}

QKHistoryWriter::QKHistoryWriter(std::string path) : m_path(std::move(path)) {}

QKHistoryWriter::~QKHistoryWriter() {
    Close();
}

void QKHistoryWriter::SetPath(std::string path) {
    Close();
    m_path = std::move(path);
    m_refused = false;
    m_error = {};
}

bool QKHistoryWriter::Open() {
    if (m_fd >= 0)
        return true;
    // Only a regular file is a history; without O_NONBLOCK the open of a pipe or a device might wait.
    const int fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) {
        if (errno == EISDIR)
            m_refused = true;
        else
            m_error = {errno};
        return false;
    }
    struct stat info {};
    const QKHistoryEnd existing = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)
                                      ? QKFindHistoryEnd(fd, static_cast<std::uint64_t>(info.st_size))
                                      : QKHistoryEnd{QKHistoryContents::Status::Unreadable, 0};
    if (existing.status != QKHistoryContents::Status::Ok) {
        m_refused = true;
        ::close(fd);
        return false;
    }
    errno = 0;
    std::uint64_t size = existing.validSize;
    bool written = true;
    if (size == 0) {
        written = ::ftruncate(fd, 0) == 0 && QKWriteAll(fd, header());
        size = QKHistoryHeaderSize;
        m_made = true;
    } else {
        // A torn entry at the end would hide every entry written after it.
        written = ::ftruncate(fd, static_cast<off_t>(size)) == 0;
    }
    if (!written || ::lseek(fd, static_cast<off_t>(size), SEEK_SET) < 0) {
        m_error = {errno != 0 ? errno : EIO};
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_size = size;
    return true;
}

bool QKHistoryWriter::Append(std::span<const QKHistoryEntry> entries) {
    std::string encoded;
    for (const QKHistoryEntry& entry : entries)
        encoded += QKEncodeHistoryEntry(entry);
    return AppendEncoded(encoded);
}

bool QKHistoryWriter::AppendEncoded(std::string_view entries) {
    constexpr std::size_t kBlockBytes = 64 * 1024;
    bool written = true;
    while (!entries.empty()) {
        std::size_t block = 0;
        while (block < entries.size() && block < kBlockBytes)
            block += kEntryHead + (static_cast<std::uint8_t>(entries[block]) |
                                   std::size_t{static_cast<std::uint8_t>(entries[block + 1])} << 8);
        block = std::min(block, entries.size());
        written = AppendBlock(entries.substr(0, block)) && written;
        entries.remove_prefix(block);
    }
    return written;
}

bool QKHistoryWriter::AppendBlock(std::string_view bytes) {
    if (m_path.empty() || m_refused)
        return false;
    // The file moved away keeps what was written to it; a failure to sync it now would say nothing about
    // the file that the entry goes to.
    if (m_fd >= 0 && !stillAtPath(m_fd, m_path)) {
        const QKWriteError earlier = m_firstError;
        Close();
        m_firstError = earlier;
    }
    if (!Open()) {
        if (m_firstError.ok())
            m_firstError = m_error;
        return false;
    }
    errno = 0;
    if (QKWriteAll(m_fd, bytes)) {
        m_size += bytes.size();
        m_error = {};
        return true;
    }
    m_error = {errno != 0 ? errno : EIO};
    if (m_firstError.ok())
        m_firstError = m_error;
    // Whatever part of the block reached the file goes, so that later entries stay readable.
    if (::ftruncate(m_fd, static_cast<off_t>(m_size)) != 0 ||
        ::lseek(m_fd, static_cast<off_t>(m_size), SEEK_SET) < 0)
        Close();
    return false;
}

QKWriteError QKHistoryWriter::Close() {
    QKWriteError result = std::exchange(m_firstError, {});
    if (m_fd < 0)
        return result;
    if (::fdatasync(m_fd) != 0 && result.ok())
        result = {errno};
    ::close(m_fd);
    m_fd = -1;
    // A history made in this session survives a power cut only once its folder knows its name.
    if (std::exchange(m_made, false))
        if (const QKWriteError synced = QKSyncFolder(QKFolderOf(m_path) + "."); result.ok())
            result = synced;
    if (!result.ok())
        m_error = result;
    return result;
}
