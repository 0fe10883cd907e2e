#include "HistoryBenchmarks.h"

#include "BenchData.h"
#include "engine/QKProgressFigures.h"
#include "store/QKHistoryFile.h"
#include "store/clsRecordArray.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kDays = 365;
constexpr int kAnswersPerDay = 300;

// A year of answers as a learner gives them: a session each evening, mostly Remembered, on items whose
// spellings are as long as real ones.
std::vector<QKHistoryEntry> MakeYear(double now) {
    const std::vector<BenchItem> items = MakeBenchItems(kAnswersPerDay * 10, now, 7);
    std::vector<QKHistoryEntry> year;
    year.reserve(std::size_t{kDays} * kAnswersPerDay);
    for (int day = 0; day < kDays; ++day) {
        for (int i = 0; i < kAnswersPerDay; ++i) {
            const BenchItem& item =
                items[static_cast<std::size_t>((day * kAnswersPerDay + i) % items.size())];
            QKHistoryEntry entry;
            entry.kind = i % 5 == 0 ? QKAnswerKind::Forgot : QKAnswerKind::Remembered;
            entry.time = now - kDays + day + 0.8 + i / 86400.0;
            entry.spelling = item.spelling;
            entry.due = true;
            entry.stageBefore = item.stage;
            entry.stageAfter = entry.kind == QKAnswerKind::Forgot ? 0 : item.stage + 1;
            entry.nextBefore = entry.time - 0.01;
            entry.nextAfter = entry.time + entry.stageAfter;
            year.push_back(std::move(entry));
        }
    }
    return year;
}

} // namespace

void RegisterHistoryBenchmarks(const std::string& folder, double now) {
    const std::string path = folder + "/year.log";
    benchmark::RegisterBenchmark("history/write_year",
                                 [path, year = MakeYear(now)](benchmark::State& state) {
                                     for (auto _ : state) {
                                         std::remove(path.c_str());
                                         QKHistoryWriter writer(path);
                                         for (const QKHistoryEntry& entry : year)
                                             if (!writer.Append(entry))
                                                 state.SkipWithError("the history could not be written");
                                     }
                                     state.counters["file_bytes"] = static_cast<double>(QKStampOf(path).size);
                                 })
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(3);
    // What the statistics need: the whole file read and checked, and the figures counted from it.
    benchmark::RegisterBenchmark("history/read_year",
                                 [path, now](benchmark::State& state) {
                                     const clsRecordArray none;
                                     for (auto _ : state) {
                                         const QKHistoryContents year = QKReadHistory(path);
                                         if (year.entries.size() != std::size_t{kDays} * kAnswersPerDay)
                                             state.SkipWithError("the year did not read back whole");
                                         benchmark::DoNotOptimize(QKComputeProgress(none, year.entries, now));
                                     }
                                 })
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3);
}
