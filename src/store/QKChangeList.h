#pragma once

#include "store/QKBlockAllocator.h"
#include "store/QKRecordChange.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class clsRecord;

// The changes made since a set was last read or written whole, in the order they were made. Each is kept in
// the bytes the journal writes, one after another in a few large pieces: an import of a hundred thousand
// lines keeps its changes in about the bytes of their texts, instead of an object and two strings each.
class QKChangeList final {
public:
    std::size_t Size() const { return m_starts.size(); }
    // Room for this many more changes without growing the list of where each begins.
    void Reserve(std::size_t more) { m_starts.reserve(m_starts.size() + more); }
    // The item's state as the change leaves it; a removal keeps the spelling alone.
    void Add(QKRecordChange::Kind kind, double time, const clsRecord& item);
    void Assign(const std::vector<QKRecordChange>& changes);
    void Clear();
    // The changes from the one at first on.
    std::vector<QKRecordChange> From(std::size_t first = 0) const;

private:
    void Append(QKRecordChange::Kind kind, double time, double nextTime, std::int32_t stage,
                std::string_view spelling, std::string_view question, std::string_view answer);

    struct Start {
        std::uint32_t piece;
        std::uint32_t offset;
    };
    // From the block service, which gives a large piece huge pages.
    using Piece = QKBlockString;
    std::vector<Piece> m_pieces;
    // One change's bytes on their way into a piece.
    std::string m_encoded;
    std::vector<Start> m_starts;
};
