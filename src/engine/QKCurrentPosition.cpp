/*
 * Keeps a position in a collection that can change under it: DeleteShown leaves the position
 * alone, so Check must follow to correct one past the end.
 */
#include "engine/QKCurrentPosition.h"

#include "store/clsRecordArray.h"

void QKCurrentPosition::Check(const clsRecordArray& records) {
    if (records.Count() > 0 && m_position >= records.Count())
        m_position = 0;
}

void QKCurrentPosition::Advance(const clsRecordArray& records) {
    m_position = m_position + 1 < records.Count() ? m_position + 1 : 0;
}

bool QKCurrentPosition::DeleteShown(clsRecordArray& records) const {
    return records.DeleteAt(m_position);
}
