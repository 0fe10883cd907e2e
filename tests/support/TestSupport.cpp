/*
 * Gives store and sync tests raw file bytes, hand-made byte strings and filled collections.
 * Reading and writing go through the program's own file functions and throw on failure, so a test
 * stops there instead of going on with wrong data. FillStages replaces what the collection held,
 * while AddItem adds to it.
 */
#include "support/TestSupport.h"

#include "store/QKFileIO.h"
#include "store/QKHistoryFile.h"

#include <filesystem>
#include <stdexcept>

TestFolder::~TestFolder() {
    // QTemporaryDir goes through text names, which cannot name a file whose name is not text.
    std::error_code error;
    // Runs before m_dir's own destructor. The error_code form reports a failure without throwing,
    // which a destructor must not do.
    std::filesystem::remove_all(Root(), error);
}

std::string ReadBytes(const std::string& path) {
    QKFileBytes file = QKReadFile(path);
    if (file.status != QKReadStatus::Ok)
        throw std::runtime_error("cannot read " + path);
    return file.bytes;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    if (!QKWriteFileAtomically(path, bytes).ok())
        throw std::runtime_error("cannot write " + path);
}

std::string QKUtf16WithMark(const QString& text, bool littleEndian) {
    std::string out = littleEndian ? std::string("\xFF\xFE") : std::string("\xFE\xFF");
    // Goes by 16-bit units: "A" becomes 41 00 in little-endian order, and a character outside the
    // basic plane becomes two units, each ordered by itself.
    for (const QChar c : text) {
        const char low = static_cast<char>(c.unicode() & 0xFF);
        const char high = static_cast<char>(c.unicode() >> 8);
        out += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return out;
}

std::string FromHex(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i < hex.size();) {
        if (hex[i] == ' ') {
            ++i;
            continue;
        }
        // A pair such as "zz" makes std::stoi throw.
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        i += 2;
    }
    return bytes;
}

void FillStages(clsQKStages& stages, std::initializer_list<double> values) {
    // The explicit vector picks the other overload; passing values itself would call this function
    // again without end.
    FillStages(stages, std::vector<double>(values));
}

void FillStages(clsQKStages& stages, const std::vector<double>& values) {
    stages.Clear();
    for (const double value : values) {
        stages.SetLoaded(true);
        stages.Put(value);
    }
}

void AddItem(clsRecordArray& records, const std::string& spelling, double nextTime, int stage,
             const std::string& question, const std::string& answer) {
    clsRecord item;
    item.SetTexts(spelling, question, answer);
    item.nextTime = nextTime;
    item.stage = stage;
    records.Add(item);
}

std::string Spellings(const clsRecordArray& records) {
    std::string out;
    // No blank precedes the first spelling, and an empty collection gives an empty string.
    for (std::uint32_t i = 0; i < records.Count(); ++i)
        out += (i > 0 ? " " : "") + std::string(records[i].spelling);
    return out;
}

std::string QKEncodedHistory(const std::vector<QKHistoryEntry>& entries) {
    std::string bytes;
    for (const QKHistoryEntry& entry : entries)
        bytes += QKEncodeHistoryEntry(entry);
    return bytes;
}
