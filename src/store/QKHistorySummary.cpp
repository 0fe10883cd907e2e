/*
 * Keeps a history's sums by day in a small binary file in the user's cache folder and reads them
 * back. Saving turns a summary into one string, head first, then a fixed-size record for each day
 * and a checksum over it all, and replaces the file with it. Loading goes the same way backwards
 * and gives nothing unless version, length and checksum all fit, so a caller gets a whole summary
 * or none.
 */
#include "store/QKHistorySummary.h"

#include "store/QKFileIO.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStandardPaths>
#include <filesystem>

namespace {

constexpr std::string_view kMagic("QKLXSUM", 7);
constexpr char kVersion = 1;
// With n stages a day has 6 + 2n counters and so takes 8 + 4 * (6 + 2n) = 32 + 8n bytes.
constexpr std::size_t kCountersPerDay = 6 + 2 * QKHistoryDay::Stages;
constexpr std::size_t kDayBytes = 8 + 4 * kCountersPerDay;
constexpr std::size_t kHeadBytes = 8 + 8 + 4 + 4; // magic and version, covered size, anchor, days

// Every count of a day, in the order the summary file keeps them.
template <typename Day, typename Visit> void eachCounter(Day& day, Visit visit) {
    // Day is const when encoding and writable when decoding, so this one list fixes the order for
    // both. A file written in another order would still pass the length and checksum tests, so a
    // reordering needs a new kVersion.
    visit(day.reviews.forgot);
    visit(day.reviews.remembered);
    visit(day.reviews.goodRemembered);
    visit(day.reviews.shown);
    visit(day.recall.answered);
    visit(day.recall.remembered);
    for (auto& stage : day.recallAtStage) {
        visit(stage.answered);
        visit(stage.remembered);
    }
}

void appendU64(std::string& out, std::uint64_t value) {
    QKAppendU32(out, static_cast<std::uint32_t>(value));
    QKAppendU32(out, static_cast<std::uint32_t>(value >> 32));
}

std::uint64_t readU64(const char* at) {
    return QKReadU32(at) | std::uint64_t{QKReadU32(at + 4)} << 32;
}

// Named after the history's full path, which no other file has at the same time.
std::string summaryFile(const std::string& historyPath) {
    const std::string cache =
        QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
            .toStdString();
    // The path is made absolute and normal first, so that "a/../b" and "b" lead to the same
    // summary; symbolic links are not resolved.
    std::error_code failed;
    const std::string path = std::filesystem::absolute(historyPath, failed).lexically_normal().string();
    if (cache.empty() || failed)
        return {};
    const QByteArray key =
        QCryptographicHash::hash(QByteArray::fromStdString(path), QCryptographicHash::Sha1);
    return cache + "/QKLexorad/history/" + key.toHex().toStdString() + ".days";
}

std::string encode(const QKHistorySummary& summary) {
    std::string out(kMagic);
    out += kVersion;
    appendU64(out, summary.coveredSize);
    QKAppendU32(out, summary.anchor);
    QKAppendU32(out, static_cast<std::uint32_t>(summary.days.Days().size()));
    for (const auto& [day, reviews] : summary.days.Days()) {
        appendU64(out, static_cast<std::uint64_t>(day));
        eachCounter(reviews, [&out](std::uint32_t count) { QKAppendU32(out, count); });
    }
    // The checksum is worked out before it is appended, so it covers everything but itself.
    QKAppendU32(out, QKCrc32(out));
    return out;
}

std::optional<QKHistorySummary> decode(std::string_view bytes) {
    if (bytes.size() < kHeadBytes + 4 || !bytes.starts_with(kMagic) || bytes[kMagic.size()] != kVersion)
        return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - 4);
    // The count stands behind magic and version (8), covered size (8) and anchor (4). It is only
    // used once the checksum and the exact length bear it out: with no days the body is 24 bytes,
    // the file 28.
    const std::size_t dayCount = QKReadU32(body.data() + 20);
    if (QKCrc32(body) != QKReadU32(body.data() + body.size()) ||
        body.size() != kHeadBytes + dayCount * kDayBytes)
        return std::nullopt;
    QKHistorySummary summary;
    summary.coveredSize = readU64(body.data() + 8);
    summary.anchor = QKReadU32(body.data() + 16);
    // The length test above makes the steps of 8 bytes and the counters land exactly on the end.
    for (const char* at = body.data() + kHeadBytes; at != body.data() + body.size();) {
        const auto day = static_cast<std::int64_t>(readU64(at));
        at += 8;
        QKHistoryDay reviews;
        eachCounter(reviews, [&at](std::uint32_t& count) {
            count = QKReadU32(at);
            at += 4;
        });
        summary.days.Add(day, reviews);
    }
    return summary;
}

} // namespace

std::optional<QKHistorySummary> QKLoadHistorySummary(const std::string& historyPath) {
    const std::string path = summaryFile(historyPath);
    if (path.empty())
        return std::nullopt;
    const QKFileBytes file = QKReadFile(path);
    return file.status == QKReadStatus::Ok ? decode(file.bytes) : std::nullopt;
}

void QKKeepHistorySummary(const std::string& historyPath, const QKHistorySummary& summary) {
    const std::string path = summaryFile(historyPath);
    if (!path.empty() && QKMakeFolders(std::filesystem::path(path).parent_path().string()))
        QKWriteFileAtomically(path, encode(summary));
}
