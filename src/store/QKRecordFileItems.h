#pragma once

#include "store/QKDynamicArray.h"
#include "store/clsRecord.h"

#include <functional>
#include <string>

// The items of a record file, read in pieces and given one by one in the file's order: another version of
// a set, compared with the set's own items, need not be held in memory as a collection. The file stays
// open, so that a synchroniser replacing it between two walks changes neither.
class QKRecordFileItems final {
public:
    explicit QKRecordFileItems(const std::string& path);
    ~QKRecordFileItems();
    QKRecordFileItems(const QKRecordFileItems&) = delete;
    QKRecordFileItems& operator=(const QKRecordFileItems&) = delete;

    // What loading the file into a collection would give: a walk that found the file not whole makes it
    // Damaged or Unreadable.
    QKLoadResult Result() const { return m_result; }
    // Gives every item, its texts up to their first zero byte as a loaded item holds them. False where the
    // file is not whole; the items given till then are then no version of the set.
    bool ForEach(const std::function<void(const QKItemView&)>& visit);

private:
    bool Fail(QKLoadResult reason);

    int m_fd = -1;
    std::uint64_t m_size = 0;
    std::uint32_t m_count = 0;
    // The bytes read, kept from one walk to the next.
    std::string m_piece;
    QKLoadResult m_result = QKLoadResult::Unreadable;
};
