#pragma once

#include "store/QKFileIO.h"
#include "store/QKRecordChange.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The append-only journal beside a file set: every change to the study items since the set was last
// written whole, each entry synced before the learner sees the next item, so that a crash, a killed
// program or a power cut costs no answer. Entries carry a checksum; one cut short by a crash is dropped
// on reading, with everything after it.
//
// Its header keeps the stamp of the record file that the changes were made on: while the record file is
// still that one, the changes replay as they are; once another version stands there, they must be merged
// with it. Each change carries its time. Journals of the first version have neither; they still read.
class QKSetJournal final {
public:
    struct Contents {
        std::vector<QKRecordChange> changes;
        // Bytes of header and whole entries; what lies behind them is a torn entry.
        std::uint64_t validSize = 0;
        // The record file the changes were made on; none for a first-version journal.
        bool hasBase = false;
        QKFileStamp base;
        // A file is there that this version cannot read as a journal (a newer version's, or not one at
        // all): it is left as it is, neither read nor written.
        bool unreadable = false;
    };

    explicit QKSetJournal(std::string path = {});
    QKSetJournal(const QKSetJournal&) = delete;
    QKSetJournal& operator=(const QKSetJournal&) = delete;
    ~QKSetJournal();

    const std::string& Path() const { return m_path; }
    // Binds the journal to another set's file, and looks whether this version can read what is there.
    void SetPath(std::string path);
    // The record file that a journal begun from now on is based on.
    void SetBase(const QKFileStamp& base) { m_base = base; }
    // The file this journal has open is still the one at its path: not renamed, replaced or removed, as a
    // synchroniser or another program may do. True while none is open.
    bool StillThere() const;
    // A missing, unreadable or empty journal has no changes.
    static Contents Read(const std::string& path);
    // The file at the path is one that this version cannot read; Append and Clear leave it alone.
    bool Refused() const { return m_refused; }

    // Appends the changes as one entry and syncs it; a failed entry leaves no trace in the file. Opens the
    // path anew first when the file it had open is no longer there.
    QKWriteError Append(const std::vector<QKRecordChange>& changes);
    // Removes the journal once the set has been written whole; one that this version cannot read stays.
    QKWriteError Clear();

private:
    QKWriteError Open();
    void Close();

    std::string m_path;
    QKFileStamp m_base;
    int m_fd = -1;
    std::uint64_t m_size = 0;
    bool m_refused = false;
};

// One change as the journal encodes it, its texts kept elsewhere.
struct QKRecordChangeView {
    QKRecordChange::Kind kind = QKRecordChange::Kind::Put;
    double time = 0.0;
    double nextTime = 0.0;
    std::int32_t stage = 0;
    std::string_view spelling;
    std::string_view question;
    std::string_view answer;
};
void QKAppendChange(std::string& out, const QKRecordChangeView& change, bool withTimes = true);

// The bytes of one journal entry's changes, and back; false when they are not well formed. Without times,
// the first version's form.
std::string QKEncodeChanges(const std::vector<QKRecordChange>& changes, bool withTimes = true);
bool QKDecodeChanges(std::string_view bytes, std::vector<QKRecordChange>& changes, bool withTimes = true);
