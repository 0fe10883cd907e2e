#pragma once

#include <cstdint>

class clsRecordArray;

// The position of the item the study screen shows. Methods F, A and B keep it at the front item; the show
// modes step it through the collection.
class QKCurrentPosition final {
public:
    std::uint32_t Value() const { return m_position; }
    void Reset() { m_position = 0; }
    // Where a search found its item.
    void MoveTo(std::uint32_t position) { m_position = position; }

    // Back to the front when the position lies outside a non-empty collection (after a delete of the last
    // item, or once another file set is open).
    void Check(const clsRecordArray& records);
    // To the next item, wrapping to the first.
    void Advance(const clsRecordArray& records);
    // Deletes the shown item; false when the position designates none.
    bool DeleteShown(clsRecordArray& records) const;

private:
    std::uint32_t m_position = 0;
};
