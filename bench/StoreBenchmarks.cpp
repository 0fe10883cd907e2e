// Speed of the data side on a collection of 100,000 items: import, load and save against plain file
// reading and writing, and one review answer. The figures are compared with their targets at the end;
// nothing here fails on a slow figure.

#include "BenchData.h"
#include "DeckBenchmarks.h"
#include "HistoryBenchmarks.h"
#include "ProgressBenchmarks.h"
#include "engine/QKReviewRules.h"
#include "store/ImportFormat.h"
#include "store/QKDateTime.h"
#include "store/QKFileIO.h"
#include "store/clsQKStages.h"
#include "store/clsRecordArray.h"
#include "sync/clsQKLexoradManager.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The size of the stored set and also of the batch of new lines. The benchmark names and the
// printed targets say 100k in plain text and do not follow a change here.
constexpr std::uint32_t kItems = 100000;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Fresh memory costs a page fault per page on first touch, which on some machines outweighs the copying;
// the count tells a slow load by its own work from one that merely touched more memory.
long MinorFaults() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    // The system counts these from the start of the process, so callers take the difference of two
    // readings.
    return usage.ru_minflt;
}

std::filesystem::path MakeFolder() {
    // mkdtemp writes the name it chose over the six X's, so the pattern must be a string of our
    // own; afterwards it holds the folder's real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "qklexorad-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a folder for the benchmark files");
    return pattern;
}

// Reading and writing a file as any program would, without framing, checks or a replace by rename: the
// yardstick for the set's own load and save.
std::string PlainRead(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0)
        throw std::runtime_error("cannot read " + path);
    // Filling the string with zeros touches all its memory before the first read, so the page
    // faults of the plain read happen here and count in its time.
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A read may deliver less than asked for, so the loop goes on from where the last one
        // ended. A signal only causes another try, while an error or an early end of the file
        // stops it.
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    // After an early stop only the bytes really read remain, so callers find a short read by
    // comparing sizes.
    bytes.resize(done);
    return bytes;
}

bool PlainWrite(const std::string& path, const std::string& bytes, bool sync) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            break;
        done += static_cast<std::size_t>(put);
    }
    // The sync has to come before the close, while the descriptor is still valid. Without a sync
    // asked for, the data may still be in the system's cache when the function returns.
    const bool synced = !sync || ::fsync(fd) == 0;
    // The close stands first in the condition so that it runs even when the sync failed or the
    // write came out short.
    return ::close(fd) == 0 && synced && done == bytes.size();
}

// What every benchmark works on. The stored set and the lines to import have no spelling in common.
struct BenchSet {
    // Empty until Prepare has made the folder, which tells the destructor whether there is
    // anything to remove.
    std::filesystem::path folder;
    double now = 0.0;
    QKImportEnvironment environment;
    clsQKStages stages;
    std::vector<std::string> newLines;
    std::string storedFile;  // 100,000 items
    std::string missingFile; // names no file: an empty set
    std::string saveFile;    // a copy of the stored file that the save benchmark overwrites
    std::string plainFile;
    // The content of the stored file: what the plain writes put out, what the journaled review
    // starts from, and the size that the speeds in bytes are based on.
    std::string storedBytes;

    BenchSet() = default;
    // The destructor deletes the folder, so a copy going out of scope would take the files away
    // from the set still in use.
    BenchSet(const BenchSet&) = delete;
    BenchSet& operator=(const BenchSet&) = delete;
    ~BenchSet() {
        // With an error code the removal does not throw, which a destructor must not do, least of
        // all while another exception is on its way.
        std::error_code ignored;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ignored);
    }

    // The steps build on each other: the names need the folder, the items need now, and the import
    // that makes the stored set needs the locale, the clock and the stages.
    void Prepare() {
        folder = MakeFolder();
        storedFile = (folder / "stored.wrd").string();
        missingFile = (folder / "missing.wrd").string();
        saveFile = (folder / "save.wrd").string();
        plainFile = (folder / "plain.bin").string();

        // A fixed moment instead of the real time, so that the items and their next times are the
        // same in every run.
        now = QKEncodeDateTime(QDate(2025, 3, 1), QTime(12, 0));
        environment.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        environment.now = [at = now] { return at; };
        for (const QKStage value : clsQKStages::DefaultValues()) {
            stages.SetLoaded(true);
            stages.Put(value);
        }

        std::cerr << "Making " << 2 * kItems << " items in " << folder.string() << " ..." << std::endl;
        std::vector<BenchItem> items = MakeBenchItems(2 * kItems, now, 20250301);
        // Both halves come from one call, which makes 200,000 items with distinct spellings. The
        // last 100,000 become the stored set and the first 100,000 the lines to import, so an
        // import never meets a spelling that is already there.
        const std::vector<BenchItem> stored(items.begin() + kItems, items.end());
        items.resize(kItems);
        newLines = MakeImportLines(items, environment.locale);

        clsRecordArray records;
        records.AttachFile(storedFile, true);
        ImportText(MakeImportLines(stored, environment.locale), 0, records, stages, environment);
        // A smaller count would mean that some line was refused or merged with another, and every
        // check against kItems further down would then fail.
        if (records.Count() != kItems || !records.SaveToFile())
            throw std::runtime_error("cannot write the stored set");
        records.Clear();
        storedBytes = PlainRead(storedFile);
        // The save benchmark gets a file of its own, so that the stored file stays as it is for
        // the others.
        std::filesystem::copy_file(storedFile, saveFile);
    }
};

void ImportLines(benchmark::State& state, BenchSet& set, const std::string& startFile, std::uint32_t before) {
    for (auto _ : state) {
        clsRecordArray records;
        // The starting set is attached before the clock starts, so the import into a full set does
        // not include loading it. Each iteration has a new array, as the same lines would
        // otherwise meet their own spellings.
        records.AttachFile(startFile, true);
        const Clock::time_point start = Clock::now();
        ImportText(set.newLines, 0, records, set.stages, set.environment);
        state.SetIterationTime(SecondsSince(start));
        // The expected total is what the set held before plus the new lines: 100,000 from the
        // empty set and 200,000 from the stored one.
        if (records.Count() != before + kItems) {
            state.SkipWithError("the import did not add every line");
            break;
        }
        // Emptying the array comes after the time has been set, so it is not counted.
        records.Clear();
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}

void Load(benchmark::State& state, BenchSet& set) {
    long faults = 0;
    for (auto _ : state) {
        clsRecordArray records;
        // Attached without loading, so that LoadFromFile inside the timed part does the whole
        // work.
        records.AttachFile(set.storedFile, false);
        const long faultsBefore = MinorFaults();
        const Clock::time_point start = Clock::now();
        const bool loaded = records.LoadFromFile();
        state.SetIterationTime(SecondsSince(start));
        // The faults add up over the iterations, and the counter below divides them by the number
        // of iterations.
        faults += MinorFaults() - faultsBefore;
        if (!loaded || records.Count() != kItems) {
            state.SkipWithError("the stored set did not load whole");
            break;
        }
        records.Clear();
    }
    state.counters["faults"] =
        benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(set.storedBytes.size()));
}

void PlainReadBench(benchmark::State& state, BenchSet& set) {
    long faults = 0;
    for (auto _ : state) {
        const long faultsBefore = MinorFaults();
        const Clock::time_point start = Clock::now();
        // The plain read takes the same file as Load and counts time and faults in the same way,
        // so the two can be set against each other.
        std::string bytes = PlainRead(set.storedFile);
        benchmark::DoNotOptimize(bytes.data());
        state.SetIterationTime(SecondsSince(start));
        faults += MinorFaults() - faultsBefore;
        if (bytes.size() != set.storedBytes.size()) {
            state.SkipWithError("the plain read came out short");
            break;
        }
    }
    state.counters["faults"] =
        benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(set.storedBytes.size()));
}

void Save(benchmark::State& state, BenchSet& set) {
    clsRecordArray records;
    // The set is loaded once, before the loop, and the same records are saved in every iteration.
    // The time therefore holds no loading.
    records.AttachFile(set.saveFile, true);
    if (records.Count() != kItems)
        state.SkipWithError("the set to save did not load whole");
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const bool saved = records.SaveToFile();
        state.SetIterationTime(SecondsSince(start));
        if (!saved) {
            state.SkipWithError("the save failed");
            break;
        }
    }
    records.Clear();
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(set.storedBytes.size()));
}

void PlainWriteBench(benchmark::State& state, BenchSet& set, bool sync) {
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        // Writes as many bytes as the stored set's file has, over the same plain file each time.
        // With sync it is the yardstick for the save; without, it shows how much of the time is
        // waiting for the disk.
        const bool written = PlainWrite(set.plainFile, set.storedBytes, sync);
        state.SetIterationTime(SecondsSince(start));
        if (!written) {
            state.SkipWithError("the plain write failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(set.storedBytes.size()));
}

// Each answer goes to whatever item is in front by then; the set was opened from its file, as the
// review window finds it.
void Review(benchmark::State& state, BenchSet& set,
            void (*answer)(clsRecordArray&, const clsQKStages&, double)) {
    clsRecordArray records;
    // Nothing here sets up a manager with a journal, unlike in JournaledReview, so this measures
    // the answer itself.
    records.AttachFile(set.storedFile, true);
    if (records.Count() != kItems)
        state.SkipWithError("the stored set did not load whole");
    for (auto _ : state)
        answer(records, set.stages, set.now);
    // An answer may move an item or change it but must not add or lose one.
    if (records.Count() != kItems)
        state.SkipWithError("the review changed the number of items");
    records.Clear();
}

// One answer as the window gives it: the change reaches the set's journal and is synced before the next
// item is shown.
void JournaledReview(benchmark::State& state, BenchSet& set) {
    // This run works on a set of its own, written again from the stored bytes each time, because
    // its answers reach the disk and must not change the stored file.
    const std::string record = (set.folder / "journaled.wrd").string();
    clsRecordArray records;
    clsQKStages stages;
    QKAppearanceSettings settings;
    // The manager is built on these local records and stages and fills them in LoadFileSet, so
    // they are used here instead of the shared stages.
    clsQKLexoradManager manager(records, stages, settings);
    manager.SetPaths(record);
    if (!QKWriteFileAtomically(record, set.storedBytes).ok()) {
        state.SkipWithError("cannot write the set");
        return;
    }
    // Each run starts from an empty journal, so that its size tells what one answer costs.
    QKRemoveFile(manager.JournalFileName());
    std::string stageBytes;
    // The stage file is the number of stages as 32 bits, followed by each value as a 64-bit
    // floating point number, in order.
    QKAppendU32(stageBytes, set.stages.Count());
    for (std::uint32_t i = 0; i < set.stages.Count(); ++i)
        QKAppendF64(stageBytes, set.stages[i]);
    // Both files must be in place before LoadFileSet reads them; the conditions are tested from
    // left to right, so a failed write prevents the loading.
    if (!QKWriteFileAtomically(manager.StageFileName(), stageBytes).ok() || !manager.LoadFileSet() ||
        records.Count() != kItems) {
        state.SkipWithError("the stored set did not load whole");
        return;
    }
    for (auto _ : state)
        QKReview::ForgotFirst(records, stages, set.now);
    // The loop does not look at errors from the journal, so the manager is asked once after it.
    if (!manager.JournalError().ok())
        state.SkipWithError("the journal could not be written");
    const QKFileStamp journal = QKStampOf(manager.JournalFileName());
    // An average over the run: 50,000 bytes after 1,000 answers would give 50 bytes an answer.
    state.counters["journal_bytes_per_answer"] =
        static_cast<double>(journal.size) / static_cast<double>(state.iterations());
    records.Clear();
    stages.Clear();
}

// Prints as the console reporter does and keeps each benchmark's time per iteration, in seconds, for the
// comparison with the targets.
class TargetReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // A benchmark stopped with an error leaves no time behind, so unless another run of it
            // succeeded, the table shows it as not run rather than with a wrong figure.
            if (run.error_occurred)
                continue;
            // With repetitions, the single runs are reported before their aggregates, so the
            // median replaces the last single time. Mean and deviation are passed over.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            // The function name lacks the endings the library adds for iterations, repetitions and
            // the kind of time, so it equals the name used at registration. The division turns the
            // run's own unit into seconds: 250 ms / 1000 = 0.25.
            if (run.run_type == Run::RT_Iteration || median)
                m_seconds[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }

    // The names here must match those given at registration letter by letter; one that does not
    // match shows up as not run. Limits are given in seconds, and the scale serves the printing
    // only.
    void PrintTargets(std::ostream& out) const {
        out << "\nFigures against their targets\n";
        Ratio(out, "import into a set of 100k / into an empty set", {"import/into_set_of_100k"},
              {"import/into_empty_set"}, 2.5);
        Limit(out, "import of 100k lines into an empty set", "import/into_empty_set", 1.0, 1.0, "s");
        Ratio(out, "load / plain read", {"file/load"}, {"file/plain_read"}, 4.0);
        Ratio(out, "save / plain write + fsync", {"file/save"}, {"file/plain_write_fsync"}, 4.0);
        // Loading and saving are also judged together, so a slow load can be made up for by a
        // quick save, and the other way round.
        Ratio(out, "load + save / plain read + write + fsync", {"file/load", "file/save"},
              {"file/plain_read", "file/plain_write_fsync"}, 4.0);
        // Without a target the line is printed for comparison only and gets no verdict.
        Ratio(out, "save / plain write without fsync", {"file/save"}, {"file/plain_write"}, std::nullopt);
        Limit(out, "one answer ForgotFirst on the front item", "review/ForgotFirst", 0.2e-3, 1e3, "ms");
        Limit(out, "one answer RememberedFirst on the front item", "review/RememberedFirst", 0.2e-3, 1e3,
              "ms");
        Limit(out, "one answer with its journal entry synced", "review/ForgotFirst_journaled", 5e-3, 1e3,
              "ms");
        Limit(out, "read a year of history (300 answers a day) and count its figures", "history/read_year",
              0.1, 1e3, "ms");
        Limit(out, "open the progress window on 100k items and a year of history", "progress/open_window",
              1.0, 1e3, "ms");
        Limit(out, "first answer of a session with five years of history", "history/first_answer_five_years",
              5e-3, 1e3, "ms");
        Limit(out, "figures of five years of history (2,000 answers a day)", "history/figures_five_years",
              0.2, 1e3, "ms");
        Limit(out, "the same at the first reading of the history", "history/figures_five_years_first_reading",
              0.2, 1e3, "ms");
        Limit(out, "open the progress window with five years of history", "progress/open_window_five_years",
              0.2, 1e3, "ms");
        Limit(out, "import a package of 20,000 notes (the whole command)",
              "deck/import_20k_note_package_process", 3.0, 1.0, "s");
        Ratio(out, "that package / the same notes as text", {"deck/import_20k_note_package_process"},
              {"deck/import_20k_notes_as_text_process"}, 3.0);
    }

private:
    std::optional<double> Sum(const std::vector<std::string>& names) const {
        double total = 0.0;
        for (const std::string& name : names) {
            const auto found = m_seconds.find(name);
            // One missing time makes the whole sum missing. Leaving it out would make a ratio look
            // better or worse than it is.
            if (found == m_seconds.end())
                return std::nullopt;
            total += found->second;
        }
        return total;
    }

    static void Line(std::ostream& out, const std::string& what, const std::string& figure,
                     const std::string& target, std::optional<bool> met) {
        // An empty verdict prints nothing. The widths only pad, so a longer description is not cut
        // but pushes its figure to the right.
        out << "  " << std::left << std::setw(52) << what << std::right << std::setw(12) << figure << "   "
            << std::left << std::setw(12) << target << (met ? (*met ? "met" : "MISSED") : "") << "\n";
    }

    static std::string Fixed(double value, int digits) {
        std::ostringstream text;
        text << std::fixed << std::setprecision(digits) << value;
        return text.str();
    }

    void Ratio(std::ostream& out, const std::string& what, const std::vector<std::string>& measured,
               const std::vector<std::string>& baseline, std::optional<double> target) const {
        const std::optional<double> a = Sum(measured);
        const std::optional<double> b = Sum(baseline);
        const std::string aim = target ? "<= " + Fixed(*target, 1) + "x" : "(for scale)";
        // A baseline of zero counts as not run too, which keeps the division below from giving
        // infinity or no number.
        if (!a || !b || *b <= 0.0) {
            Line(out, what, "not run", aim, std::nullopt);
            return;
        }
        // For example, 0.06 s for a load and 0.02 s for a plain read give 3.00x, which meets a
        // target of 4.0x. A ratio equal to the target still meets it.
        const double ratio = *a / *b;
        Line(out, what, Fixed(ratio, 2) + "x", aim,
             target ? std::optional<bool>(ratio <= *target) : std::nullopt);
    }

    void Limit(std::ostream& out, const std::string& what, const std::string& name, double limitSeconds,
               double scale, const std::string& unit) const {
        const std::optional<double> seconds = Sum({name});
        const std::string aim = "< " + Fixed(limitSeconds * scale, 1) + " " + unit;
        if (!seconds) {
            Line(out, what, "not run", aim, std::nullopt);
            return;
        }
        // Seconds are compared with seconds, before scaling and rounding: 0.00015 s prints as
        // 0.150 ms and meets a limit of 0.2 ms. A time equal to the limit misses it.
        Line(out, what, Fixed(*seconds * scale, 3) + " " + unit, aim, *seconds < limitSeconds);
    }

    // Seconds per iteration by benchmark name, filled while the benchmarks run; a later report
    // under the same name replaces the earlier one.
    std::map<std::string, double> m_seconds;
};

// The lambdas keep a reference to the set, so it must outlive the running of the benchmarks, not
// just this function. Those with manual time report what their bodies pass to SetIterationTime;
// the reviews leave the timing to the library.
void RegisterAll(BenchSet& set) {
    using benchmark::kMillisecond;
    benchmark::RegisterBenchmark(
        "import/into_empty_set",
        [&set](benchmark::State& state) { ImportLines(state, set, set.missingFile, 0); })
        ->UseManualTime()
        ->Unit(kMillisecond)
        ->Iterations(3)
        ->Repetitions(3);
    // The same lines as above, so the ratio of the two shows how much the 100,000 items already
    // there slow the import down.
    benchmark::RegisterBenchmark(
        "import/into_set_of_100k",
        [&set](benchmark::State& state) { ImportLines(state, set, set.storedFile, kItems); })
        ->UseManualTime()
        ->Unit(kMillisecond)
        ->Iterations(3)
        ->Repetitions(3);
    benchmark::RegisterBenchmark("file/load", [&set](benchmark::State& state) { Load(state, set); })
        ->UseManualTime()
        ->Unit(kMillisecond)
        ->Repetitions(3);
    benchmark::RegisterBenchmark("file/plain_read",
                                 [&set](benchmark::State& state) { PlainReadBench(state, set); })
        ->UseManualTime()
        ->Unit(kMillisecond)
        ->Repetitions(3);
    benchmark::RegisterBenchmark("file/save", [&set](benchmark::State& state) { Save(state, set); })
        ->UseManualTime()
        ->Unit(kMillisecond)
        ->Repetitions(3);
    benchmark::RegisterBenchmark("file/plain_write",
                                 [&set](benchmark::State& state) { PlainWriteBench(state, set, false); })
        ->UseManualTime()
        ->Unit(kMillisecond)
        ->Repetitions(3);
    // The baseline for the save targets, as it waits for the disk; the variant above it stands in
    // the table without a target.
    benchmark::RegisterBenchmark("file/plain_write_fsync",
                                 [&set](benchmark::State& state) { PlainWriteBench(state, set, true); })
        ->UseManualTime()
        ->Unit(kMillisecond)
        ->Repetitions(3);
    benchmark::RegisterBenchmark(
        "review/ForgotFirst", [&set](benchmark::State& state) { Review(state, set, &QKReview::ForgotFirst); })
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(3);
    benchmark::RegisterBenchmark(
        "review/RememberedFirst",
        [&set](benchmark::State& state) { Review(state, set, &QKReview::RememberedFirst); })
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(3);
    // Going by real time matters here: an answer that waits for the disk uses little processor
    // time, and iterations chosen by that would be far too many.
    benchmark::RegisterBenchmark("review/ForgotFirst_journaled",
                                 [&set](benchmark::State& state) { JournaledReview(state, set); })
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(3);
}

} // namespace

int main(int argc, char** argv) {
    // The library takes its own options out of the arguments first, so whatever is left over is a
    // mistake and ends the program before any files are made.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The progress window is measured without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The progress window is a widget and needs an application object, which picks its platform
    // when it is built; the variable above must be set by then.
    QApplication application(argc, argv);
    try {
        // The set lives inside the try block, so its folder is removed both after a normal end and
        // when an exception leaves the block.
        BenchSet set;
        set.Prepare();
        RegisterAll(set);
        // The benchmarks run in the order of registration. This one writes year.log into the
        // folder, and the progress window registered next copies that file, so the two must stay
        // in this order and agree on the name.
        RegisterHistoryBenchmarks(set.folder.string(), set.now);
        RegisterProgressBenchmark("progress/open_window", set.storedFile, (set.folder / "year.log").string());
        // The summaries of the histories read stay with the benchmark's files.
        const std::string cache = (set.folder / "cache").string();
        // The same folder goes to the long history benchmarks, which empty it before a first
        // reading, so the variable and that argument must name one place.
        qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(cache));
        const std::string fiveYears = (set.folder / "five-years.log").string();
        RegisterLongHistoryBenchmarks(fiveYears, cache, set.now);
        RegisterProgressBenchmark("progress/open_window_five_years", set.storedFile, fiveYears);
        // The deck files go into a subfolder of this run's own folder, so they are made anew for
        // each run of the program.
        RegisterDeckBenchmarks(set.folder.string());
        TargetReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        // The times are complete only after the run. Benchmarks left out by a filter appear in the
        // table as not run.
        reporter.PrintTargets(std::cout);
    } catch (const std::exception& error) {
        std::cerr << "qklexorad-bench: " << error.what() << "\n";
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
