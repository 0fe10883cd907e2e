#pragma once

#include "store/QKFileIO.h"
#include "store/QKHistoryEntry.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The learner's history beside a file set (NAME.log): every answer, deletion and re-write, appended as it
// happens and kept across saves. The set never needs it: a set without one opens as before, and one this
// program cannot read is left as it is, neither read nor written, so that nothing of it is lost to a guess.
//
// The file is a header with a version and then entries, each its length, a checksum and its fields. An
// entry cut short by a crash is dropped on reading and cut off before the next append; the writer looks
// only at the file's tail for it, so that the first answer of a session costs the same after years of
// them; damage further in is left for readers to find. Next times are kept as whole seconds from the
// entry's time where that reaches (68 years either way), which keeps a year of answers to a few megabytes.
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
    // Those before the damage of a damaged file; none for any other status but Ok.
    std::vector<QKHistoryEntry> entries;
    // Bytes of header and whole entries; what lies behind them is a torn entry.
    std::uint64_t validSize = 0;
};

// Every entry of the file, each checked, from the header to the end.
QKHistoryContents QKReadHistory(const std::string& path);
// Each whole entry of the file in order, read a piece at a time, for readers that keep only a few of them
// out of years of answers; false when the file is not a history this program can read. A reader that
// wants to tell damage from a torn last entry reads the whole file with QKReadHistory. With `wanted`, only
// the entries of the spellings it accepts are checked and visited: the checksum is most of a reading's
// time, and damage in an entry no one reads harms no one.
bool QKForEachHistoryEntry(const std::string& path, const std::function<void(const QKHistoryEntry&)>& visit,
                           const std::function<bool(std::string_view spelling)>& wanted = {});

// The header's size, and the most bytes one entry takes with its length and checksum: an interrupted append
// leaves less than that behind the last whole entry.
inline constexpr std::size_t QKHistoryHeaderSize = 8;
inline constexpr std::size_t QKHistoryLongestEntry = 6 + 0xFFFF;

// The bytes begin with the header of a history this program can read.
bool QKIsHistoryHeader(std::string_view bytes);
// The encoded form of one entry, with its length and checksum, as it is appended.
std::string QKEncodeHistoryEntry(const QKHistoryEntry& entry);
// What lies behind the last whole entry is what an interrupted append leaves: less than the entry it began,
// or bytes that never reached the disk (zeros). A complete entry whose checksum fails is damage instead.
bool QKIsTornEntry(std::string_view bytes);
// The size of the entry that the bytes begin with, or 0 when they begin with no whole entry.
std::size_t QKTakeHistoryEntry(std::string_view bytes, QKHistoryEntry& entry);
// The same without comparing the checksum, the costly part: for finding where entries may begin before the
// few that matter are checked in full (QKHistoryChecksumMatches).
std::size_t QKDecodeHistoryEntry(std::string_view bytes, QKHistoryEntry& entry);
// The checksum of the one entry that the bytes hold matches its contents.
bool QKHistoryChecksumMatches(std::string_view entryBytes);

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
    // False when the entry could not be written (LastError tells why) or the file there is refused. The
    // entry goes to the file that is at the path now: one moved away or removed since the last entry (a
    // synchroniser's conflict copy, or its replacement) is closed, and the path is opened anew.
    bool Append(const QKHistoryEntry& entry) { return Append(std::span(&entry, 1)); }
    // Many entries (an import's) in blocks of whole entries: one write, and one look at the path, for each
    // block. False when one block could not be written; the blocks before it stay in the file.
    bool Append(std::span<const QKHistoryEntry> entries);
    // Entries encoded one after another as QKEncodeHistoryEntry gives them, written as Append writes
    // entries: an import keeps its history in this form, at a fraction of the memory.
    bool AppendEncoded(std::string_view entries);
    // A file that is not a history this program can read stands at the path and is left alone.
    bool Refused() const { return m_refused; }
    QKWriteError LastError() const { return m_error; }
    // Syncs and closes the file; the next Append opens it again. Tells the first entry since the last
    // Close that could not be written, or else a failed sync.
    QKWriteError Close();

private:
    bool Open();
    bool AppendBlock(std::string_view bytes);

    std::string m_path;
    int m_fd = -1;
    std::uint64_t m_size = 0;
    bool m_refused = false;
    // The file was made by this writer: its folder is synced at Close.
    bool m_made = false;
    QKWriteError m_error;
    QKWriteError m_firstError;
};
