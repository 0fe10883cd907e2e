#include "store/QKRecordFileItems.h"

#include "store/QKFileIO.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Small enough to stay in the caches and to cost few pages of fresh memory, which on some virtual machines
// cost more than reading the file; an item longer than it widens it.
constexpr std::size_t kPiece = std::size_t{256} << 10;
constexpr std::size_t kSmallestItem = 24;

std::string_view upToZero(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

} // namespace

QKRecordFileItems::QKRecordFileItems(const std::string& path) {
    // Without O_NONBLOCK the open of a pipe would wait for a writer that never comes.
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (m_fd < 0) {
        m_result = (errno == ENOENT || errno == ENOTDIR) ? QKLoadResult::Missing : QKLoadResult::Unreadable;
        return;
    }
    struct stat info {};
    if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        Fail(QKLoadResult::Unreadable);
        return;
    }
    m_size = static_cast<std::uint64_t>(info.st_size);
    char count[4];
    const std::optional<std::size_t> got = QKReadAt(m_fd, 0, count, sizeof count);
    if (!got) {
        Fail(QKLoadResult::Unreadable);
        return;
    }
    if (*got < sizeof count) {
        Fail(QKLoadResult::TooShort);
        return;
    }
    m_count = QKReadU32(count);
    m_result = (m_size - 4) / kSmallestItem < m_count ? QKLoadResult::Damaged : QKLoadResult::Loaded;
}

QKRecordFileItems::~QKRecordFileItems() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool QKRecordFileItems::Fail(QKLoadResult reason) {
    m_result = reason;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    return false;
}

bool QKRecordFileItems::ForEach(const std::function<void(const QKItemView&)>& visit) {
    if (m_result != QKLoadResult::Loaded)
        return false;
    std::string& piece = m_piece;
    if (piece.empty())
        piece.resize(kPiece);
    std::uint64_t offset = 4;
    // The bytes read and not yet taken are piece[from, to).
    std::size_t from = 0;
    std::size_t to = 0;
    for (std::uint32_t i = 0; i < m_count;) {
        QKItemView item;
        const std::size_t size = clsRecord::ReadForm(std::string_view(piece).substr(from, to - from), item);
        if (size != 0) {
            visit({upToZero(item.spelling), upToZero(item.question), upToZero(item.answer), item.nextTime,
                   item.stage});
            from += size;
            ++i;
            continue;
        }
        // The item goes on behind the bytes read: what is left moves to the front, and a piece it fills
        // grows for it.
        std::memmove(piece.data(), piece.data() + from, to - from);
        to -= from;
        from = 0;
        if (to == piece.size())
            piece.resize(2 * piece.size());
        const std::optional<std::size_t> got = QKReadAt(m_fd, offset, piece.data() + to, piece.size() - to);
        if (!got)
            return Fail(QKLoadResult::Unreadable);
        if (*got == 0)
            return Fail(QKLoadResult::Damaged);
        offset += *got;
        to += *got;
    }
    // Bytes behind the counted items mean the count itself was damaged.
    char behind = 0;
    const std::optional<std::size_t> more = QKReadAt(m_fd, offset, &behind, 1);
    if (!more)
        return Fail(QKLoadResult::Unreadable);
    if (from != to || *more != 0)
        return Fail(QKLoadResult::Damaged);
    return true;
}
