#include "store/QKSetJournal.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view kHeader("QKLXJNL\x01", 8);
constexpr std::size_t kEntryHead = 8; // length, checksum

void appendText(std::string& out, const std::string& text) {
    QKAppendU32(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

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

} // namespace

std::string QKEncodeChanges(const std::vector<QKRecordChange>& changes) {
    std::string out;
    for (const QKRecordChange& change : changes) {
        out += static_cast<char>(change.kind);
        QKAppendF64(out, change.nextTime);
        QKAppendU32(out, static_cast<std::uint32_t>(change.stage));
        appendText(out, change.spelling);
        if (change.kind == QKRecordChange::Kind::Put) {
            appendText(out, change.question);
            appendText(out, change.answer);
        }
    }
    return out;
}

bool QKDecodeChanges(std::string_view bytes, std::vector<QKRecordChange>& changes) {
    while (!bytes.empty()) {
        QKRecordChange change;
        const auto kind = static_cast<QKRecordChange::Kind>(bytes.front());
        if (kind != QKRecordChange::Kind::Put && kind != QKRecordChange::Kind::Remove)
            return false;
        change.kind = kind;
        bytes.remove_prefix(1);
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
}

QKSetJournal::Contents QKSetJournal::Read(const std::string& path) {
    Contents contents;
    const QKFileBytes file = QKReadFile(path);
    if (file.status != QKReadStatus::Ok || !std::string_view(file.bytes).starts_with(kHeader))
        return contents;
    std::string_view rest(file.bytes);
    rest.remove_prefix(kHeader.size());
    contents.validSize = kHeader.size();
    while (rest.size() >= kEntryHead) {
        const std::uint32_t length = QKReadU32(rest.data());
        const std::uint32_t checksum = QKReadU32(rest.data() + 4);
        if (rest.size() - kEntryHead < length)
            break;
        const std::string_view payload = rest.substr(kEntryHead, length);
        std::vector<QKRecordChange> entry;
        if (QKCrc32(payload) != checksum || !QKDecodeChanges(payload, entry))
            break;
        for (QKRecordChange& change : entry)
            contents.changes.push_back(std::move(change));
        rest.remove_prefix(kEntryHead + length);
        contents.validSize += kEntryHead + length;
    }
    return contents;
}

QKWriteError QKSetJournal::Open() {
    if (m_fd >= 0)
        return {};
    const Contents existing = Read(m_path);
    const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return {errno};
    // A torn entry at the end would hide every entry written after it.
    std::uint64_t size = existing.validSize;
    const bool fresh = size == 0;
    int error = 0;
    if (fresh) {
        if (::ftruncate(fd, 0) != 0 || !QKWriteAll(fd, kHeader) || ::fsync(fd) != 0)
            error = errno != 0 ? errno : EIO;
        size = kHeader.size();
    } else if (::ftruncate(fd, static_cast<off_t>(size)) != 0) {
        error = errno;
    }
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
    if (const QKWriteError opened = Open(); !opened.ok())
        return opened;
    const std::string payload = QKEncodeChanges(changes);
    std::string entry;
    entry.reserve(kEntryHead + payload.size());
    QKAppendU32(entry, static_cast<std::uint32_t>(payload.size()));
    QKAppendU32(entry, QKCrc32(payload));
    entry += payload;
    errno = 0;
    if (QKWriteAll(m_fd, entry) && ::fdatasync(m_fd) == 0) {
        m_size += entry.size();
        return {};
    }
    const int error = errno != 0 ? errno : EIO;
    // Whatever part of the entry reached the file goes, so that later entries stay readable.
    if (::ftruncate(m_fd, static_cast<off_t>(m_size)) != 0 ||
        ::lseek(m_fd, static_cast<off_t>(m_size), SEEK_SET) < 0)
        Close();
    return {error};
}

QKWriteError QKSetJournal::Clear() {
    Close();
    return QKRemoveFile(m_path);
}
