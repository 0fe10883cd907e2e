#pragma once

#include "store/QKFileIO.h"
#include "store/QKHistoryEntry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The learner's history beside a file set (NAME.log): every answer, deletion and re-write, appended as it
// happens and kept across saves. The set never needs it: a set without one opens as before, and one this
// program cannot read is left as it is, neither read nor written, so that nothing of it is lost to a guess.
//
// The file is a header with a version and then entries, each its length, a checksum and its fields. An
// entry cut short by a crash is dropped on reading and cut off before the next append. Next times are kept
// as whole seconds from the entry's time where that reaches (68 years either way), which keeps a year of
// answers to a few megabytes.
struct QKHistoryContents {
    enum class Status {
        Ok,
        Missing,
        Unreadable,
        // Not a history, or one of a newer version of the program.
        Foreign,
        // A history whose entries break off long before its end: not a torn last entry but damage.
        Damaged,
    };
    Status status = Status::Missing;
    // None unless the status is Ok.
    std::vector<QKHistoryEntry> entries;
    // Bytes of header and whole entries; what lies behind them is a torn entry.
    std::uint64_t validSize = 0;
};

QKHistoryContents QKReadHistory(const std::string& path);

// The encoded form of one entry, with its length and checksum, as it is appended.
std::string QKEncodeHistoryEntry(const QKHistoryEntry& entry);

// Appends entries to one history file. Entries go to the system as they are given, so a killed program
// loses none, and are synced when the writer closes; a power cut may cost the last few.
class QKHistoryWriter final {
public:
    explicit QKHistoryWriter(std::string path = {});
    QKHistoryWriter(const QKHistoryWriter&) = delete;
    QKHistoryWriter& operator=(const QKHistoryWriter&) = delete;
    ~QKHistoryWriter();

    const std::string& Path() const { return m_path; }
    // Closes the current file and binds the writer to another; empty: write nothing.
    void SetPath(std::string path);
    // False when the entry could not be written (LastError tells why) or the file there is refused.
    bool Append(const QKHistoryEntry& entry);
    // A file that is not a history this program can read stands at the path and is left alone.
    bool Refused() const { return m_refused; }
    QKWriteError LastError() const { return m_error; }
    // Syncs and closes the file; the next Append opens it again.
    QKWriteError Close();

private:
    bool Open();

    std::string m_path;
    int m_fd = -1;
    std::uint64_t m_size = 0;
    bool m_refused = false;
    QKWriteError m_error;
};
