/*
 * Gives the fuzz targets a private temporary folder, byte-exact file access, a shared stage table
 * and checks on record arrays. Paths come from FuzzPath, whose first call creates the folder; a
 * target then writes its input there, loads it and compares the results. Failed checks end in
 * FuzzFailure, which aborts, so callers need no error paths. The folder and the stage table are
 * function statics that later runs in the same process reuse.
 */
#include "FuzzSupport.h"

#include "store/clsQKStages.h"
#include "store/clsRecordArray.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

struct ProcessFolder {
    std::string path;
    ProcessFolder() {
        // mkdtemp overwrites the six X characters in place, so afterwards this string holds the
        // real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "qklexorad-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("qklexorad fuzz: cannot make a temporary folder");
            std::abort();
        }
        path = pattern;
    }
    // The error_code overload keeps a failed removal from throwing out of a destructor at exit. An
    // abort skips this destructor, so the folder then stays on disk.
    ~ProcessFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::string& Folder() {
    static ProcessFolder folder;
    return folder.path;
}

// Copies the value in the machine's own byte order: 5 becomes 05 00 00 00 on a little-endian
// machine.
void AppendU32(std::string& out, std::uint32_t value) {
    char bytes[4];
    std::memcpy(bytes, &value, 4);
    out.append(bytes, 4);
}

void AppendText(std::string& out, std::string_view text) {
    AppendU32(out, static_cast<std::uint32_t>(text.size()));
    out.append(text);
}

} // namespace

void FuzzFailure(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "qklexorad fuzz: check failed: %s (%s:%d)\n", condition, file, line);
    std::abort();
}

std::string FuzzPath(std::string_view name) {
    return Folder() + "/" + std::string(name);
}

void WriteBytes(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    QK_FUZZ_CHECK(fd >= 0);
    // write may take only part of the bytes, so the loop drops what was taken and goes on. Empty
    // input skips it and leaves an empty file, because the open truncates.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        QK_FUZZ_CHECK(written > 0);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    QK_FUZZ_CHECK(::close(fd) == 0);
}

std::string ReadBytes(const std::string& path) {
    std::string bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    QK_FUZZ_CHECK(file != nullptr);
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, got);
    std::fclose(file);
    return bytes;
}

void RemoveFile(const std::string& path) {
    ::unlink(path.c_str());
}

const clsQKStages& DefaultStageTable() {
    static clsQKStages stages;
    // The static initialiser fills the table on the first call only; later calls just repeat the
    // count check.
    static const bool built = [] {
        for (const QKStage value : clsQKStages::DefaultValues()) {
            stages.SetLoaded(true);
            stages.Put(value);
        }
        return true;
    }();
    QK_FUZZ_CHECK(built && stages.Count() == 13);
    return stages;
}

// Texts carry a length and no terminator, so three empty ones give the smallest record: 8 + 3 * 4
// + 4 = 24 bytes.
void AppendRecord(std::string& out, double nextTime, std::string_view spelling, std::string_view question,
                  std::string_view answer, std::int32_t stage) {
    char time[8];
    std::memcpy(time, &nextTime, 8);
    out.append(time, 8);
    AppendText(out, spelling);
    AppendText(out, question);
    AppendText(out, answer);
    AppendU32(out, static_cast<std::uint32_t>(stage));
}

// Recounts from the items themselves; a stage outside the counted range adds to no total.
void CheckStageCounts(const clsRecordArray& records) {
    for (int stage = 0; stage < clsRecordArray::CountedStages; ++stage) {
        std::uint32_t items = 0;
        for (std::uint32_t i = 0; i < records.Count(); ++i)
            if (records[i].stage == stage)
                ++items;
        QK_FUZZ_CHECK(records.StageCount(stage) == items);
    }
}

void CheckSameItems(const clsRecordArray& expected, const clsRecordArray& actual) {
    QK_FUZZ_CHECK(actual.Count() == expected.Count());
    for (std::uint32_t i = 0; i < expected.Count(); ++i) {
        const clsRecord& a = expected[i];
        const clsRecord& b = actual[i];
        QK_FUZZ_CHECK(a.spelling != nullptr && b.spelling != nullptr &&
                      std::strcmp(a.spelling, b.spelling) == 0);
        QK_FUZZ_CHECK(a.question != nullptr && b.question != nullptr &&
                      std::strcmp(a.question, b.question) == 0);
        QK_FUZZ_CHECK(a.answer != nullptr && b.answer != nullptr && std::strcmp(a.answer, b.answer) == 0);
        // Comparing bytes lets a NaN match itself, which == would refuse, and tells -0.0 from 0.0.
        QK_FUZZ_CHECK(std::memcmp(&a.nextTime, &b.nextTime, sizeof(double)) == 0);
        QK_FUZZ_CHECK(a.stage == b.stage);
    }
}
