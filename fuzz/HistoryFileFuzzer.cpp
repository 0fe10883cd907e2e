// Any bytes as a history of answers, alone, at the end of years of whole entries or among their last ones:
// the end that the writer finds from the tail alone, where it appends, and what the figures of progress read
// (with and without the summary kept from before) all agree with reading every entry. The first byte
// chooses where the rest goes.

#include "FuzzSupport.h"
#include "store/QKHistoryEnd.h"
#include "store/QKHistoryReading.h"

#include <QByteArray>
#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

using Status = QKHistoryContents::Status;

// Next times whole seconds from the entry's time, so that the entry reads back bit for bit.
QKHistoryEntry Answer(double time, const std::string& spelling) {
    QKHistoryEntry entry;
    entry.kind = QKAnswerKind::Remembered;
    entry.time = time;
    entry.spelling = spelling;
    entry.due = true;
    entry.stageBefore = 3;
    entry.stageAfter = 4;
    entry.nextBefore = time;
    entry.nextAfter = time + 1.0;
    return entry;
}

// More than the writer reads of a tail in two parts, so that the input lies within what it reads, and the
// run of entries it starts from before the input.
struct LongHistory {
    std::string head;
    // The last hundred kilobytes: more than one torn entry can leave.
    std::string last;
};

const LongHistory& Years() {
    static const LongHistory years = [] {
        LongHistory history{std::string("QKLXLOG\x01", 8), {}};
        // Long spellings keep the entries few, and the runs fast.
        for (int i = 0; history.head.size() + history.last.size() < 340000; ++i) {
            std::string& part = history.head.size() < 240000 ? history.head : history.last;
            part += QKEncodeHistoryEntry(
                Answer(kFuzzNow - 30.0 + i * 0.01,
                       std::to_string(i) + std::string(500, static_cast<char>('a' + i % 26))));
        }
        return history;
    }();
    return years;
}

std::string Placed(std::uint8_t where, std::string_view input) {
    switch (where % 3) {
    case 1:
        return Years().head + Years().last + std::string(input);
    case 2:
        return Years().head + std::string(input) + Years().last;
    default:
        return std::string(input);
    }
}

QKHistoryDays DaysOf(const QKHistoryContents& contents) {
    QKHistoryDays days;
    for (const QKHistoryEntry& entry : contents.entries)
        days.Add(entry);
    return days;
}

void CheckReading(const std::string& path, const QKHistoryContents& full) {
    const QKHistoryReading read = QKReadHistoryDays({path});
    QK_FUZZ_CHECK(read.files.size() == 1 && read.files.front().status == full.status);
    QK_FUZZ_CHECK(read.days == DaysOf(full));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    static const bool cacheSet = qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(FuzzPath("cache")));
    QK_FUZZ_CHECK(cacheSet);
    std::filesystem::remove_all(FuzzPath("cache"));
    const std::string path = FuzzPath("me.log");
    const std::string bytes =
        Placed(data[0], std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    WriteBytes(path, bytes);
    const QKHistoryContents full = QKReadHistory(path);

    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    QK_FUZZ_CHECK(fd >= 0);
    const QKHistoryEnd end = QKFindHistoryEnd(fd, bytes.size());
    ::close(fd);
    QK_FUZZ_CHECK(end.status == full.status);
    QK_FUZZ_CHECK(end.status != Status::Ok || end.validSize == full.validSize);
    CheckReading(path, full);

    const QKHistoryEntry next = Answer(kFuzzNow, "next");
    QKHistoryWriter writer(path);
    const bool appended = writer.Append(next);
    writer.Close();
    if (full.status != Status::Ok) {
        QK_FUZZ_CHECK(!appended && writer.Refused() && ReadBytes(path) == bytes);
        return 0;
    }
    QK_FUZZ_CHECK(appended);
    const QKHistoryContents after = QKReadHistory(path);
    QK_FUZZ_CHECK(after.status == Status::Ok && after.entries.size() == full.entries.size() + 1);
    QK_FUZZ_CHECK(std::equal(full.entries.begin(), full.entries.end(), after.entries.begin()));
    QK_FUZZ_CHECK(after.entries.back() == next);
    // From the summary the first reading kept, where the history was long enough for one.
    CheckReading(path, after);
    return 0;
}
