/*
 * Copies one entry of a zip archive into a newly created file, straight or through a zstd decoder,
 * and never past a byte limit. The archive is opened, its format version checked and the entry
 * chosen before the output exists, so a package refused by those checks leaves no file behind.
 * readEntry then pulls the entry in chunks and hands each to a callback that ends in
 * CappedFile::Write, the one place that writes to disk. After a failure halfway, the part already
 * written stays for the caller to remove.
 */
#include "decks/QKAnkiPackage.h"

#include "decks/QKDecksModule.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>
#include <zip.h>
#include <zstd.h>

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("QKDecks", text);
}

// Package formats as the meta entry numbers them; the zstd collection is the third.
constexpr std::uint64_t kNewestPackageVersion = 3;

// zip_discard closes the archive without writing anything back. An Entry has to be destroyed
// before the Zip it was opened from, which declaring it after the Zip ensures.
struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
struct ZstdCloser {
    void operator()(ZSTD_DStream* stream) const { ZSTD_freeDStream(stream); }
};
using Zip = std::unique_ptr<zip_t, ZipCloser>;
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

// The clamp comes before the cast to the signed type: a limit of UINT64_MAX would otherwise turn
// negative.
QString size(std::uint64_t bytes) {
    return QLocale().formattedDataSize(static_cast<qint64>(std::min<std::uint64_t>(bytes, INT64_MAX)), 0);
}

// Without an answer from the file system the writes themselves find a full disk.
std::uint64_t freeBytes(const QString& folder) {
    struct statvfs info {};
    if (::statvfs(QFile::encodeName(folder).constData(), &info) != 0)
        return UINT64_MAX;
    // f_bavail counts blocks of f_frsize bytes, without those reserved for the superuser.
    return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

// Writes what is unpacked, counting it against the limit before a byte of it reaches the disk.
class CappedFile {
public:
    // O_EXCL makes the open fail when anything, even a symbolic link, already has that path, so
    // nothing is overwritten. When the constructor throws, the destructor does not run, so close
    // never sees an invalid descriptor.
    CappedFile(const QString& path, std::uint64_t limit, const QString& name)
        : m_limit(limit), m_name(name),
          m_fd(::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)) {
        if (m_fd < 0)
            throw QKDeckError{
                tr("Cannot unpack %1: %2").arg(name, QString::fromLocal8Bit(std::strerror(errno)))};
    }
    CappedFile(const CappedFile&) = delete;
    CappedFile& operator=(const CappedFile&) = delete;
    ~CappedFile() { ::close(m_fd); }

    void Write(const char* bytes, std::size_t size) {
        // m_written never exceeds m_limit, so this subtraction cannot wrap, whereas m_written +
        // size could. With a limit of 100 and 90 written, a chunk of 20 is refused whole, while
        // one of 10 still fits.
        if (size > m_limit - m_written)
            throw QKDeckError{TooLarge(m_name, m_limit)};
        m_written += size;
        // write may take fewer bytes than offered or be interrupted by a signal, so the rest is
        // offered again.
        while (size > 0) {
            const ssize_t n = ::write(m_fd, bytes, size);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                throw QKDeckError{
                    tr("Cannot unpack %1: %2").arg(m_name, QString::fromLocal8Bit(std::strerror(errno)))};
            bytes += n;
            size -= static_cast<std::size_t>(n);
        }
    }
    static QString TooLarge(const QString& name, std::uint64_t limit) {
        return tr("%1 holds a collection larger than %2, more than this program unpacks or the disk "
                  "holds; "
                  "nothing was imported.")
            .arg(name, size(limit));
    }

private:
    std::uint64_t m_limit;
    std::uint64_t m_written = 0;
    QString m_name;
    int m_fd;
};

// The package format the meta entry names; 0 when there is none or it is not the one known form.
std::uint64_t packageVersion(zip_t* archive) {
    const zip_int64_t index = zip_name_locate(archive, "meta", 0);
    if (index < 0)
        return 0;
    const Entry entry(zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0));
    std::array<unsigned char, 16> bytes{};
    const zip_int64_t read = entry ? zip_fread(entry.get(), bytes.data(), bytes.size()) : -1;
    // The meta entry is a protocol buffer whose first field, a varint, is the version.
    if (read < 2 || bytes[0] != 0x08)
        return 0;
    std::uint64_t version = 0;
    // Each byte gives seven bits, lowest first, and a clear top bit ends the number: 08 03 gives
    // 3, and 08 96 01 gives 0x16 + (1 << 7) = 150. The last shift is 56, so a number longer than
    // nine bytes, or one cut off, counts as 0.
    for (zip_int64_t i = 1, shift = 0; i < read && shift < 63; ++i, shift += 7) {
        version |= std::uint64_t(bytes[static_cast<std::size_t>(i)] & 0x7f) << shift;
        if ((bytes[static_cast<std::size_t>(i)] & 0x80) == 0)
            return version;
    }
    return 0;
}

// Reads until zip_fread returns 0, since libzip checks the entry's checksum only at its end. An
// exception from take ends the reading. Progress is told only when the percent changes; told
// starts at -1 so that 0 is told as well. A compressed size of 0 means unknown and keeps the
// percent at 0.
void readEntry(zip_file_t* entry, const QString& name,
               const std::function<void(const char*, std::size_t)>& take, std::uint64_t compressed,
               const QKDeckProgress& progress) {
    std::vector<char> buffer(1 << 16);
    std::uint64_t done = 0;
    int told = -1;
    for (;;) {
        const zip_int64_t n = zip_fread(entry, buffer.data(), buffer.size());
        if (n < 0)
            throw QKDeckError{
                tr("%1 is a damaged zip archive (%2); nothing was imported.")
                    .arg(name, QString::fromLocal8Bit(zip_error_strerror(zip_file_get_error(entry))))};
        if (n == 0)
            return;
        take(buffer.data(), static_cast<std::size_t>(n));
        done += static_cast<std::uint64_t>(n);
        // Inflated bytes can outnumber the packed ones, hence the cap at 100.
        const int percent =
            compressed > 0 ? static_cast<int>(std::min<std::uint64_t>(100, done * 100 / compressed)) : 0;
        if (progress && percent != told)
            progress(told = percent);
    }
}

} // namespace

QK_DECKS_MODULE_ENTRY void QKDecksUnpackCollection(const QString& package, const QString& name,
                                                   const QString& into, std::uint64_t limit,
                                                   const QKDeckProgress& progress) {
    // The file does not exist yet, so its folder is asked. The space is measured once; if it
    // shrinks later, Write reports the failure.
    limit = std::min(limit, freeBytes(QFileInfo(into).absolutePath()));
    int error = 0;
    const Zip archive(zip_open(QFile::encodeName(package).constData(), ZIP_RDONLY, &error));
    if (!archive) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, error);
        const QString why = QString::fromLocal8Bit(zip_error_strerror(&reason));
        zip_error_fini(&reason);
        throw QKDeckError{tr("%1 is a damaged zip archive (%2); nothing was imported.").arg(name, why)};
    }
    // Version 3 passes and 4 is refused; 0, for an absent or unreadable version, passes too and
    // leaves the entries to decide. This comes before the search below, which would accept a known
    // entry name in a package of an unknown format.
    if (const std::uint64_t version = packageVersion(archive.get()); version > kNewestPackageVersion)
        throw QKDeckError{
            tr("%1 was made by a newer Anki than this program reads (package format %2); nothing "
               "was imported.")
                .arg(name)
                .arg(version)};
    // Anki writes the newest collection it can beside older ones that only ask for a newer version.
    zip_int64_t index = -1;
    // Decides two things below: whether the entry's declared size is that of the collection
    // itself, and whether its bytes go through zstd.
    bool compressed = false;
    for (const char* candidate : {"collection.anki21b", "collection.anki21", "collection.anki2"}) {
        index = zip_name_locate(archive.get(), candidate, 0);
        if (index >= 0) {
            compressed = std::strcmp(candidate, "collection.anki21b") == 0;
            break;
        }
    }
    if (index < 0)
        throw QKDeckError{
            tr("%1 is a zip archive that holds no Anki collection; nothing was imported.").arg(name)};

    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0)
        throw QKDeckError{tr("%1 is a damaged zip archive (%2); nothing was imported.")
                              .arg(name, QString::fromLocal8Bit(zip_strerror(archive.get())))};
    // A declared size beyond the limit is refused at once; a smaller one is not believed.
    if (!compressed && (stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > limit)
        throw QKDeckError{CappedFile::TooLarge(name, limit)};
    const std::uint64_t packed = (stat.valid & ZIP_STAT_COMP_SIZE) != 0 ? stat.comp_size : 0;

    const Entry entry(zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(index), 0));
    if (!entry)
        throw QKDeckError{tr("%1 is a damaged zip archive (%2); nothing was imported.")
                              .arg(name, QString::fromLocal8Bit(zip_strerror(archive.get())))};
    CappedFile out(into, limit, name);
    if (!compressed) {
        readEntry(
            entry.get(), name, [&out](const char* bytes, std::size_t size) { out.Write(bytes, size); },
            packed, progress);
        return;
    }
    const std::unique_ptr<ZSTD_DStream, ZstdCloser> stream(ZSTD_createDStream());
    if (!stream)
        throw QKDeckError{tr("Cannot unpack %1: out of memory").arg(name)};
    ZSTD_initDStream(stream.get());
    std::vector<char> decompressed(ZSTD_DStreamOutSize());
    // The decoder's last answer: 0 once a frame is complete and fully flushed, otherwise not 0.
    // Starting at 1 makes an entry without a single byte count as cut off.
    std::size_t frameLeft = 1;
    const auto damaged = [&name](std::size_t code) {
        return QKDeckError{tr("%1 holds a damaged collection (%2); nothing was imported.")
                               .arg(name, QString::fromLatin1(ZSTD_getErrorName(code)))};
    };
    readEntry(
        entry.get(), name,
        [&](const char* bytes, std::size_t size) {
            // One chunk can expand to far more than the output buffer holds, so the decoder is
            // called until it has taken the whole chunk, and each piece passes the limit check
            // before the next is made.
            ZSTD_inBuffer in{bytes, size, 0};
            while (in.pos < in.size) {
                ZSTD_outBuffer output{decompressed.data(), decompressed.size(), 0};
                frameLeft = ZSTD_decompressStream(stream.get(), &output, &in);
                if (ZSTD_isError(frameLeft))
                    throw damaged(frameLeft);
                out.Write(decompressed.data(), output.pos);
            }
        },
        packed, progress);
    // Output still held inside the decoder comes out without more input.
    while (frameLeft != 0) {
        // With no input left, a call that yields no output shows that the decoder is waiting for
        // bytes that will not come. The loop then stops with frameLeft not 0, which is reported
        // below as a collection that ends too early.
        ZSTD_inBuffer in{nullptr, 0, 0};
        ZSTD_outBuffer output{decompressed.data(), decompressed.size(), 0};
        frameLeft = ZSTD_decompressStream(stream.get(), &output, &in);
        if (ZSTD_isError(frameLeft))
            throw damaged(frameLeft);
        out.Write(decompressed.data(), output.pos);
        if (output.pos == 0)
            break;
    }
    if (frameLeft != 0)
        throw QKDeckError{
            tr("%1 holds a damaged collection (it ends too early); nothing was imported.").arg(name)};
}
