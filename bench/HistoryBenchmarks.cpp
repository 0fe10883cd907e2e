/*
 * Makes up histories of answers and times writing them, reading them back and counting the figures
 * of progress. MakeAnswers hands the entries one by one to a callback, which either collects a
 * year in memory or streams five years into a file. The benchmarks depend on their order: the one
 * that writes the year leaves the file that the reading one needs, while the five years are
 * written during registration, before anything runs. The figures are counted with an empty record
 * array, so they come from the history alone.
 */
#include "HistoryBenchmarks.h"

#include "BenchData.h"
#include "engine/QKProgressFigures.h"
#include "store/QKHistoryFile.h"
#include "store/QKHistoryReading.h"
#include "store/clsRecordArray.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <stdexcept>

namespace {

// A year comes to 365 * 300 = 109,500 entries, the number the reading benchmark expects to find.
constexpr int kDays = 365;
constexpr int kAnswersPerDay = 300;
// 1,825 days of 2,000 answers make 3,650,000 entries; the streak counted from them must come out
// as this number of days.
constexpr int kLongDays = 5 * 365;
constexpr int kLongAnswersPerDay = 2000;

// Answers as a learner gives them: a session each evening, mostly Remembered, on items whose spellings are
// as long as real ones, on every one of the days up to today.
void MakeAnswers(int days, int perDay, double now, const std::function<void(const QKHistoryEntry&)>& take) {
    // Ten days' worth of items, taken in turn, so an item comes back every tenth day: with 300
    // answers a day there are 3,000 items.
    const std::vector<BenchItem> items = MakeBenchItems(std::size_t{10} * perDay, now, 7);
    // One entry is filled again for each answer, so the callback must copy or encode it before it
    // returns.
    QKHistoryEntry entry;
    for (int day = 0; day < days; ++day) {
        for (int i = 0; i < perDay; ++i) {
            const BenchItem& item = items[static_cast<std::size_t>((day * perDay + i) % items.size())];
            // Each day's first answer and every fifth after it is Forgot, which makes 60 of 300.
            entry.kind = i % 5 == 0 ? QKAnswerKind::Forgot : QKAnswerKind::Remembered;
            // The last day's session starts 0.2 days, or 4 hours 48 minutes, before now, with one
            // answer a second. Even 2,000 answers take only about 33 minutes, so no entry lies
            // after now. With now at noon, each session starts at 07:12 and stays within its own
            // day, which leaves no gap in the streak.
            entry.time = now - (days - 1) + day - 0.2 + i / 86400.0;
            entry.spelling = item.spelling;
            entry.due = true;
            entry.stageBefore = item.stage;
            // A forgotten item falls back to stage 0 and a remembered one rises by one. The next
            // time below adds the new stage as days: from stage 2 to 3, the item is due three days
            // after the answer.
            entry.stageAfter = entry.kind == QKAnswerKind::Forgot ? 0 : item.stage + 1;
            // The item was due about 14 minutes before it was answered, which agrees with the due
            // flag.
            entry.nextBefore = entry.time - 0.01;
            entry.nextAfter = entry.time + entry.stageAfter;
            take(entry);
        }
    }
}

std::vector<QKHistoryEntry> MakeYear(double now) {
    std::vector<QKHistoryEntry> year;
    year.reserve(std::size_t{kDays} * kAnswersPerDay);
    MakeAnswers(kDays, kAnswersPerDay, now, [&year](const QKHistoryEntry& entry) { year.push_back(entry); });
    return year;
}

// The writer makes the file with its header; the millions of entries behind it go in as one stream, as
// appending them one by one would take minutes.
void WriteFiveYears(const std::string& path, double now) {
    std::remove(path.c_str());
    std::ofstream out;
    MakeAnswers(kLongDays, kLongAnswersPerDay, now, [&](const QKHistoryEntry& entry) {
        // The stream is still closed only at the first entry. The writer is closed before the
        // stream opens the same file, so the header and the first entry are in place before
        // anything is appended behind them.
        if (!out.is_open()) {
            QKHistoryWriter writer(path);
            writer.Append(entry);
            writer.Close();
            out.open(path, std::ios::binary | std::ios::app);
            return;
        }
        out << QKEncodeHistoryEntry(entry);
    });
    // A stream that has failed stays failed, so this one check covers the opening and every entry
    // written before it.
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void FiguresOfFiveYears(benchmark::State& state, const std::string& path, double now,
                        const std::function<void()>& before) {
    // Without any records, the time is that of reading and counting the history, whatever the size
    // of a set.
    const clsRecordArray none;
    QKProgressFigures figures;
    for (auto _ : state) {
        // The preparation is kept out of the time; one of the two callers empties the cache folder
        // in it.
        state.PauseTiming();
        before();
        state.ResumeTiming();
        figures = QKComputeProgress(none, QKReadHistoryDays({path}).days, now);
    }
    // An unbroken streak over all 1,825 days shows that the reading reached back to the first day.
    // A shorter one turns the result into an error, so that a fast but incomplete reading does not
    // count.
    if (figures.streak != kLongDays)
        state.SkipWithError("the figures missed days of the history");
    state.counters["reviews_today"] = figures.reviewsToday;
}

} // namespace

void RegisterHistoryBenchmarks(const std::string& folder, double now) {
    const std::string path = folder + "/year.log";
    // The path and the year's entries are stored in the lambda, because it runs long after this
    // function has returned. Making the entries is therefore no part of the time.
    benchmark::RegisterBenchmark("history/write_year",
                                 [path, year = MakeYear(now)](benchmark::State& state) {
                                     for (auto _ : state) {
                                         // Each round starts without a file. The writer is made
                                         // and destroyed inside the loop, so opening and closing
                                         // the history belong to the time measured.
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
    // Every entry read and checked, and the figures counted from them.
    benchmark::RegisterBenchmark("history/read_year",
                                 [path, now](benchmark::State& state) {
                                     const clsRecordArray none;
                                     for (auto _ : state) {
                                         const QKHistoryContents year = QKReadHistory(path);
                                         // This also catches a file that is missing because the
                                         // writing benchmark was filtered out.
                                         if (year.entries.size() != std::size_t{kDays} * kAnswersPerDay)
                                             state.SkipWithError("the year did not read back whole");
                                         QKHistoryDays days;
                                         for (const QKHistoryEntry& entry : year.entries)
                                             days.Add(entry);
                                         // The result is not used otherwise, so without this the
                                         // compiler could drop the counting.
                                         benchmark::DoNotOptimize(QKComputeProgress(none, days, now));
                                     }
                                 })
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3);
}

void RegisterLongHistoryBenchmarks(const std::string& path, const std::string& cacheFolder, double now) {
    std::cerr << "Writing five years of history, " << kLongAnswersPerDay << " answers a day ..." << std::endl;
    // This happens at registration, so the file is there for whichever of the benchmarks below is
    // run, and also for the progress window's.
    WriteFiveYears(path, now);
    // The first answer of a session opens the history; the sync at its close is no part of the answer.
    benchmark::RegisterBenchmark("history/first_answer_five_years",
                                 [path, now](benchmark::State& state) {
                                     QKHistoryEntry answer;
                                     answer.kind = QKAnswerKind::Remembered;
                                     answer.time = now;
                                     answer.spelling = "first";
                                     for (auto _ : state) {
                                         // The writer is made before the clock starts and
                                         // destroyed after the time is taken, so Append alone is
                                         // measured. The 10 iterations of 3 repetitions leave 30
                                         // more entries in the file, all at now and so on its last
                                         // day, and the streak that the next benchmarks check
                                         // stays the same.
                                         QKHistoryWriter writer(path);
                                         const auto start = std::chrono::steady_clock::now();
                                         const bool written = writer.Append(answer);
                                         state.SetIterationTime(SecondsSince(start));
                                         if (!written)
                                             state.SkipWithError("the answer could not be written");
                                     }
                                     state.counters["file_bytes"] = static_cast<double>(QKStampOf(path).size);
                                 })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10)
        ->Repetitions(3);
    // As the progress window and stats find the history: summed by day up to their last reading.
    benchmark::RegisterBenchmark(
        "history/figures_five_years",
        [path, now](benchmark::State& state) { FiguresOfFiveYears(state, path, now, [] {}); })
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3);
    // The first reading ever of the file, as after an update of the program or for another computer's file.
    benchmark::RegisterBenchmark("history/figures_five_years_first_reading",
                                 [path, cacheFolder, now](benchmark::State& state) {
                                     // The folder is removed before every reading, so no summary
                                     // from an earlier benchmark or repetition shortens it. It
                                     // must be the folder that the reading code keeps its
                                     // summaries in.
                                     FiguresOfFiveYears(state, path, now, [&cacheFolder] {
                                         std::filesystem::remove_all(cacheFolder);
                                     });
                                 })
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(3);
}
