#include "store/QKChangeList.h"

#include "store/QKSetJournal.h"
#include "store/clsRecord.h"

#include <algorithm>

namespace {

std::string_view textOf(const char* text) {
    return text != nullptr ? std::string_view(text) : std::string_view();
}

} // namespace

void QKChangeList::Add(QKRecordChange::Kind kind, double time, const clsRecord& item) {
    const bool put = kind == QKRecordChange::Kind::Put;
    Append(kind, time, item.nextTime, item.stage, textOf(item.spelling), put ? textOf(item.question) : "",
           put ? textOf(item.answer) : "");
}

void QKChangeList::Assign(const std::vector<QKRecordChange>& changes) {
    Clear();
    Reserve(changes.size());
    for (const QKRecordChange& change : changes)
        Append(change.kind, change.time, change.nextTime, change.stage, change.spelling, change.question,
               change.answer);
}

void QKChangeList::Clear() {
    m_pieces = {};
    m_starts = {};
}

void QKChangeList::Append(QKRecordChange::Kind kind, double time, double nextTime, std::int32_t stage,
                          std::string_view spelling, std::string_view question, std::string_view answer) {
    const QKRecordChangeView change{kind, time, nextTime, stage, spelling, question, answer};
    const std::size_t bytes = QKEncodedSize(change);
    if (m_pieces.empty() || m_pieces.back().capacity() - m_pieces.back().size() < bytes) {
        // Pieces grow to a megabyte: a few answers take little memory, a large import few pieces.
        constexpr std::size_t kFirstPiece = std::size_t{64} << 10;
        std::string& piece = m_pieces.emplace_back();
        piece.reserve(std::max(bytes, kFirstPiece << std::min<std::size_t>(m_pieces.size() - 1, 4)));
    }
    std::string& piece = m_pieces.back();
    m_starts.push_back(
        {static_cast<std::uint32_t>(m_pieces.size() - 1), static_cast<std::uint32_t>(piece.size())});
    QKAppendChange(piece, change);
}

std::vector<QKRecordChange> QKChangeList::From(std::size_t first) const {
    std::vector<QKRecordChange> changes;
    if (first >= m_starts.size())
        return changes;
    changes.reserve(m_starts.size() - first);
    const Start start = m_starts[first];
    // The list wrote every byte itself, so each piece decodes whole.
    QKDecodeChanges(std::string_view(m_pieces[start.piece]).substr(start.offset), changes);
    for (std::size_t piece = start.piece + 1; piece < m_pieces.size(); ++piece)
        QKDecodeChanges(m_pieces[piece], changes);
    return changes;
}
