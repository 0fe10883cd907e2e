/*
 * Stores changes to a set in an append-only file, so that they can be replayed after a crash. The
 * file is a header, which names the state of the record file it belongs to, followed by entries,
 * each with its length and checksum. Reading stops at the first entry that is not whole and
 * reports how far the file is good; opening cuts it there, and appending goes on from that point.
 * The descriptor and the size of the good part are shared by these steps and must agree. A file of
 * unknown form is refused: neither written to nor removed.
 */
#include "store/QKSetJournal.h"

#include "store/QKFileNames.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view kMagic("QKLXJNL", 7);
// Version 1 has a header of 8 bytes and changes without times. It is still read, but new journals
// are written as version 2.
constexpr char kFirstVersion = 1;
constexpr char kVersion = 2;
constexpr std::size_t kFirstHeaderSize = 8;
// The magic and version, then the base record file's device, inode, size and modification time.
constexpr std::size_t kHeaderSize = 8 + 4 * 8;
constexpr std::size_t kEntryHead = 8; // length, checksum

void appendText(std::string& out, std::string_view text) {
    QKAppendU32(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

// Takes a text written by appendText off the front: "cat" uses 4 + 3 = 7 bytes. After a failure
// the length may already be gone from the input, so the caller must give up on the rest.
bool takeText(std::string_view& in, std::string& text) {
    if (in.size() < 4)
        return false;
    const std::uint32_t length = QKReadU32(in.data());
    in.remove_prefix(4);
    if (in.size() < length)
        return false;
    text.assign(in.data(), length);
    in.remove_prefix(length);
    return true;
}

void appendU64(std::string& out, std::uint64_t value) {
    QKAppendU32(out, static_cast<std::uint32_t>(value));
    QKAppendU32(out, static_cast<std::uint32_t>(value >> 32));
}

// The upper half is widened before the shift, since a shift by 32 is undefined for a 32-bit value.
std::uint64_t readU64(const char* at) {
    return QKReadU32(at) | std::uint64_t{QKReadU32(at + 4)} << 32;
}

// None and Torn journals may be begun anew, as they hold no entries; Unreadable stands for a file
// that must be left alone.
enum class HeaderKind { None, Torn, Readable, Unreadable };

// What the file's first bytes say it is. A header cut short is what a crash leaves while a journal is made:
// it holds nothing yet.
HeaderKind headerKind(std::string_view bytes) {
    if (bytes.empty())
        return HeaderKind::None;
    // Seven bytes or fewer have no version yet, so they can only be the start of the magic or
    // something foreign.
    if (bytes.size() <= kMagic.size())
        return kMagic.starts_with(bytes) ? HeaderKind::Torn : HeaderKind::Unreadable;
    if (!bytes.starts_with(kMagic))
        return HeaderKind::Unreadable;
    const char version = bytes[kMagic.size()];
    if (version != kFirstVersion && version != kVersion)
        return HeaderKind::Unreadable;
    // The size depends on the version: 20 bytes are a readable version 1 journal but a torn
    // version 2 one.
    const std::size_t size = version == kVersion ? kHeaderSize : kFirstHeaderSize;
    return bytes.size() < size ? HeaderKind::Torn : HeaderKind::Readable;
}

HeaderKind headerKindAt(const std::string& path) {
    const QKFileBytes file = QKReadFile(path, kHeaderSize);
    if (file.status == QKReadStatus::Missing)
        return HeaderKind::None;
    return file.status == QKReadStatus::Ok ? headerKind(file.bytes) : HeaderKind::Unreadable;
}

// The four values stand at offsets 8, 16, 24 and 32, where Read looks for them.
std::string header(const QKFileStamp& base) {
    std::string out(kMagic);
    out += kVersion;
    appendU64(out, base.device);
    appendU64(out, base.inode);
    appendU64(out, static_cast<std::uint64_t>(base.size));
    appendU64(out, static_cast<std::uint64_t>(base.modifiedNs));
    return out;
}

} // namespace

// A removal needs no question or answer, so neither is written. With its time, the removal of
// "cat" takes 1 + 8 + 8 + 4 + 4 + 3 = 28 bytes.
void QKAppendChange(std::string& out, const QKRecordChangeView& change, bool withTimes) {
    out += static_cast<char>(change.kind);
    if (withTimes)
        QKAppendF64(out, change.time);
    QKAppendF64(out, change.nextTime);
    QKAppendU32(out, static_cast<std::uint32_t>(change.stage));
    appendText(out, change.spelling);
    if (change.kind == QKRecordChange::Kind::Put) {
        appendText(out, change.question);
        appendText(out, change.answer);
    }
}

std::string QKEncodeChanges(const std::vector<QKRecordChange>& changes, bool withTimes) {
    std::string out;
    for (const QKRecordChange& change : changes)
        QKAppendChange(out,
                       {change.kind, change.time, change.nextTime, change.stage, change.spelling,
                        change.question, change.answer},
                       withTimes);
    return out;
}

// The bytes do not tell whether times are in them, so withTimes must be what it was when they were
// written. No bytes are a valid, empty list. On failure the changes decoded before the bad one
// stay in the vector.
bool QKDecodeChanges(std::string_view bytes, std::vector<QKRecordChange>& changes, bool withTimes) {
    while (!bytes.empty()) {
        QKRecordChange change;
        const auto kind = static_cast<QKRecordChange::Kind>(bytes.front());
        if (kind != QKRecordChange::Kind::Put && kind != QKRecordChange::Kind::Remove)
            return false;
        change.kind = kind;
        bytes.remove_prefix(1);
        if (withTimes) {
            if (bytes.size() < 8)
                return false;
            change.time = QKReadF64(bytes.data());
            bytes.remove_prefix(8);
        }
        // Eight bytes of next time and four of stage.
        if (bytes.size() < 12)
            return false;
        change.nextTime = QKReadF64(bytes.data());
        change.stage = static_cast<std::int32_t>(QKReadU32(bytes.data() + 8));
        bytes.remove_prefix(12);
        if (!takeText(bytes, change.spelling))
            return false;
        if (kind == QKRecordChange::Kind::Put &&
            (!takeText(bytes, change.question) || !takeText(bytes, change.answer)))
            return false;
        changes.push_back(std::move(change));
    }
    return true;
}

QKSetJournal::QKSetJournal(std::string path) : m_path(std::move(path)) {}

QKSetJournal::~QKSetJournal() {
    Close();
}

void QKSetJournal::SetPath(std::string path) {
    Close();
    m_path = std::move(path);
    // Only the header is looked at here; the entries are read when the journal is opened.
    m_refused = !m_path.empty() && headerKindAt(m_path) == HeaderKind::Unreadable;
}

QKSetJournal::Contents QKSetJournal::Read(const std::string& path) {
    Contents contents;
    const QKFileBytes file = QKReadFile(path);
    std::string_view rest(file.bytes);
    // A missing file has no bytes and so counts as None, an empty journal rather than an
    // unreadable one.
    const HeaderKind kind =
        file.status == QKReadStatus::Unreadable ? HeaderKind::Unreadable : headerKind(file.bytes);
    contents.unreadable = kind == HeaderKind::Unreadable;
    if (kind != HeaderKind::Readable)
        return contents;
    const bool timed = rest[kMagic.size()] == kVersion;
    if (timed) {
        contents.hasBase = true;
        contents.base.exists = true;
        contents.base.device = readU64(rest.data() + 8);
        contents.base.inode = readU64(rest.data() + 16);
        contents.base.size = static_cast<std::int64_t>(readU64(rest.data() + 24));
        contents.base.modifiedNs = static_cast<std::int64_t>(readU64(rest.data() + 32));
    }
    const std::size_t headerSize = timed ? kHeaderSize : kFirstHeaderSize;
    rest.remove_prefix(headerSize);
    contents.validSize = headerSize;
    while (rest.size() >= kEntryHead) {
        const std::uint32_t length = QKReadU32(rest.data());
        const std::uint32_t checksum = QKReadU32(rest.data() + 4);
        // The length is compared with what is left rather than added to an offset, so a damaged,
        // huge one cannot run past the end.
        if (rest.size() - kEntryHead < length)
            break;
        const std::string_view payload = rest.substr(kEntryHead, length);
        // Decoded apart first, so that an entry counts whole or not at all.
        std::vector<QKRecordChange> entry;
        if (QKCrc32(payload) != checksum || !QKDecodeChanges(payload, entry, timed))
            break;
        for (QKRecordChange& change : entry)
            contents.changes.push_back(std::move(change));
        rest.remove_prefix(kEntryHead + length);
        // Moves on only past a good entry. Behind the 40-byte header, a payload of 28 bytes brings
        // it to 40 + 8 + 28 = 76; if the next entry is torn it stays 76, and Open cuts the file
        // there.
        contents.validSize += kEntryHead + length;
    }
    return contents;
}

// True while the open descriptor and the path mean the same file. Once the file is deleted or
// replaced, writes would still succeed but go to a file that nobody can find by its name. With
// nothing open there is nothing to compare.
bool QKSetJournal::StillThere() const {
    if (m_fd < 0)
        return true;
    struct stat open {};
    struct stat there {};
    return ::fstat(m_fd, &open) == 0 && open.st_nlink > 0 && ::stat(m_path.c_str(), &there) == 0 &&
           open.st_dev == there.st_dev && open.st_ino == there.st_ino;
}

// Does nothing when already open. A journal that can be continued keeps the base in its header;
// only one begun anew gets m_base.
QKWriteError QKSetJournal::Open() {
    if (m_fd >= 0)
        return {};
    Contents existing = Read(m_path);
    m_refused = existing.unreadable;
    if (m_refused)
        return {EEXIST};
    // Another version's entries cannot be extended by this one's; they are begun anew after the replay.
    if (!existing.hasBase)
        existing.validSize = 0;
    // Opened without truncating, because the good entries must stay.
    const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return {errno};
    // A torn entry at the end would hide every entry written after it.
    std::uint64_t size = existing.validSize;
    const bool fresh = size == 0;
    int error = 0;
    if (fresh) {
        // A journal whose name its folder has not made durable is gone after a power cut, entries and all.
        const std::string head = header(m_base);
        // The file is flushed before its folder, so the name is not made durable ahead of the
        // header.
        if (::ftruncate(fd, 0) != 0 || !QKWriteAll(fd, head) || ::fsync(fd) != 0)
            error = errno != 0 ? errno : EIO;
        else if (const QKWriteError synced = QKSyncFolder(QKFolderOf(m_path) + "."); !synced.ok())
            error = synced.code;
        size = head.size();
    } else if (::ftruncate(fd, static_cast<off_t>(size)) != 0) {
        error = errno;
    }
    // Cutting a file does not move the write position, which after opening is 0: without this the
    // next entry would overwrite the header.
    if (error == 0 && ::lseek(fd, static_cast<off_t>(size), SEEK_SET) < 0)
        error = errno;
    if (error != 0) {
        ::close(fd);
        // A journal that never got its header holds nothing; left there, it would be one file more beside
        // the set after a save that failed on a full disk.
        if (fresh)
            ::unlink(m_path.c_str());
        return {error};
    }
    // Set only on success, so after a failure the journal counts as closed and the next Append
    // tries again.
    m_fd = fd;
    m_size = size;
    return {};
}

void QKSetJournal::Close() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

QKWriteError QKSetJournal::Append(const std::vector<QKRecordChange>& changes) {
    if (changes.empty())
        return {};
    // A lost file is let go, so that Open makes or finds the one now at the path.
    if (!StillThere())
        Close();
    if (const QKWriteError opened = Open(); !opened.ok())
        return opened;
    const std::string payload = QKEncodeChanges(changes);
    std::string entry;
    entry.reserve(kEntryHead + payload.size());
    QKAppendU32(entry, static_cast<std::uint32_t>(payload.size()));
    QKAppendU32(entry, QKCrc32(payload));
    entry += payload;
    // Cleared so that a failure that sets no code is reported as EIO and not as some older error.
    errno = 0;
    if (QKWriteAll(m_fd, entry) && ::fdatasync(m_fd) == 0) {
        // Counted only after the flush, so m_size marks the end of the last entry known to be on
        // disk.
        m_size += entry.size();
        return {};
    }
    // Taken now, since the clean-up calls below may change errno.
    const int error = errno != 0 ? errno : EIO;
    // Whatever part of the entry reached the file goes, so that later entries stay readable.
    if (::ftruncate(m_fd, static_cast<off_t>(m_size)) != 0 ||
        ::lseek(m_fd, static_cast<off_t>(m_size), SEEK_SET) < 0)
        Close();
    return {error};
}

// A refused file stays where it is, and that is no error: the result is success with m_refused
// set.
QKWriteError QKSetJournal::Clear() {
    Close();
    m_refused = headerKindAt(m_path) == HeaderKind::Unreadable;
    return m_refused ? QKWriteError{} : QKRemoveFile(m_path);
}
