/*
 * Times the companion program importing one large deck, once as a package and once as text, each
 * as a separate process. Registering makes both files by a shell script unless they are already
 * there, so a failure to make them is thrown before any benchmark runs. Each run then creates an
 * empty set through the companion and times only the import command that follows.
 */
#include "DeckBenchmarks.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace {

// The script gets this number and the counter reports it, but the benchmark names spell out 20k
// themselves, so they must change along with it.
constexpr int kNotes = 20000;

struct DeckFiles {
    std::filesystem::path folder;
    std::string package;
    std::string text;
};

// Runs the companion to its end; false when it failed.
bool Companion(const QStringList& arguments, const std::filesystem::path& home) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The day's copies of the sets go with the benchmark's files.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(home.string()));
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringLiteral(QKLEXORAD_CLI), arguments);
    // Waits without a time limit. A program that could not start, crashed or returned a code other
    // than 0 all count as failure.
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

void ImportWhole(benchmark::State& state, const DeckFiles& files, const std::string& file) {
    const std::filesystem::path sets = files.folder / "sets";
    const QString set = QString::fromStdString((sets / "deck.wrd").string());
    for (auto _ : state) {
        // The sets folder is emptied and a new set created before the clock starts, so no import
        // meets the notes of the one before it and the creating process is not counted.
        std::filesystem::remove_all(sets);
        std::filesystem::create_directories(sets);
        if (!Companion({QStringLiteral("create"), set}, files.folder / "data")) {
            state.SkipWithError("the companion could not create a set");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        const bool imported =
            Companion({QStringLiteral("import"), set, QString::fromStdString(file)}, files.folder / "data");
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!imported) {
            state.SkipWithError("the companion could not import the file");
            return;
        }
    }
    state.counters["notes"] = kNotes;
}

} // namespace

void RegisterDeckBenchmarks(const std::string& folder) {
    // The benchmarks run after this function has returned, and they use these paths through a
    // reference and pointers, so the paths must live as long as the program.
    static DeckFiles files;
    files.folder = std::filesystem::path(folder) / "deck";
    files.package = (files.folder / "large.apkg").string();
    files.text = (files.folder / "large.txt").string();
    // Both files are made again when either is missing, so the package and the text come from the
    // same run of the script.
    if (!std::filesystem::exists(files.package) || !std::filesystem::exists(files.text)) {
        const std::string command = std::string("bash '" QK_DECK_MAKER "' '") + files.folder.string() + "' " +
                                    std::to_string(kNotes) + " >/dev/null";
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("cannot make the large deck with " QK_DECK_MAKER);
    }
    for (const auto& [name, file] : {std::pair{"deck/import_20k_note_package_process", &files.package},
                                     std::pair{"deck/import_20k_notes_as_text_process", &files.text}})
        benchmark::RegisterBenchmark(name,
                                     [file](benchmark::State& state) { ImportWhole(state, files, *file); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(3);
}
