/*
 * Packs each change into journal bytes and appends them to the last piece, noting in m_starts
 * where they begin. Add and Assign both end in Append, which encodes into m_encoded first, because
 * the size must be known before a piece is chosen. No change is split between two pieces, so From
 * can start at one noted offset and decode the later pieces from their beginnings.
 */
#include "store/QKChangeList.h"

#include "store/QKSetJournal.h"
#include "store/clsRecord.h"

#include <algorithm>

namespace {

std::string_view textOf(const char* text) {
    // A string_view must not be made from a null pointer, so a null text counts as an empty one.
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
    m_encoded = {};
}

void QKChangeList::Append(QKRecordChange::Kind kind, double time, double nextTime, std::int32_t stage,
                          std::string_view spelling, std::string_view question, std::string_view answer) {
    m_encoded.clear();
    QKAppendChange(m_encoded, {kind, time, nextTime, stage, spelling, question, answer});
    // A piece is filled only up to its capacity, so its bytes are never moved to a larger block as
    // it grows.
    if (m_pieces.empty() || m_pieces.back().capacity() - m_pieces.back().size() < m_encoded.size()) {
        // Pieces grow from 64 KiB to 16 MiB: a few answers take little memory, a large import few pieces.
        constexpr std::size_t kFirstPiece = std::size_t{64} << 10;
        Piece& piece = m_pieces.emplace_back();
        // The new piece is already counted: the first gets 64 KiB << 0, the second 128 KiB, the
        // ninth and later ones 16 MiB. A change larger than that step gets a piece that holds it
        // whole.
        piece.reserve(
            std::max(m_encoded.size(), kFirstPiece << std::min<std::size_t>(m_pieces.size() - 1, 8)));
    }
    Piece& piece = m_pieces.back();
    // Noted before the bytes are appended, while the piece's size is still the offset where this
    // change begins.
    m_starts.push_back(
        {static_cast<std::uint32_t>(m_pieces.size() - 1), static_cast<std::uint32_t>(piece.size())});
    piece += m_encoded;
}

std::vector<QKRecordChange> QKChangeList::From(std::size_t first) const {
    std::vector<QKRecordChange> changes;
    // Also keeps the subtraction below from wrapping around when first is past the end.
    if (first >= m_starts.size())
        return changes;
    changes.reserve(m_starts.size() - first);
    const Start start = m_starts[first];
    // The list wrote every byte itself, so each piece decodes whole.
    const auto bytes = [](const Piece& piece) { return std::string_view(piece.data(), piece.size()); };
    // If changes 0 to 4 lie in piece 0 and 5 to 9 in piece 1, From(3) decodes piece 0 from the
    // offset of change 3, then all of piece 1.
    QKDecodeChanges(bytes(m_pieces[start.piece]).substr(start.offset), changes);
    for (std::size_t piece = start.piece + 1; piece < m_pieces.size(); ++piece)
        QKDecodeChanges(bytes(m_pieces[piece]), changes);
    return changes;
}
