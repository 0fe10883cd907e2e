/*
 * Times showing the progress window for a set and a history given by their file names. The set is
 * loaded into the record collection and user data manager that the whole process shares, and the
 * history is copied to the place where that manager looks for it. Loading, copying and building
 * the window happen once, before the loop, so each iteration covers showing, painting and hiding.
 * The shared objects are closed and cleared at the end for the next benchmark.
 */
#include "ProgressBenchmarks.h"

#include "progress/QKProgressWindow.h"
#include "sync/QKProcessObjects.h"
#include "sync/clsQKLexoradManager.h"
#include "store/clsRecordArray.h"
#include "widgets/QKDialogPrompts.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <filesystem>

void RegisterProgressBenchmark(const std::string& name, const std::string& setFile,
                               const std::string& historyFile) {
    benchmark::RegisterBenchmark(name.c_str(),
                                 [setFile, historyFile](benchmark::State& state) {
                                     clsRecordArray& records = QKRecordCollection();
                                     clsQKLexoradManager& manager = QKUserDataManager();
                                     records.AttachFile(setFile, false);
                                     // The paths must be set before the manager is asked for the
                                     // name of its history file, which is where the copy goes.
                                     manager.SetPaths(setFile);
                                     // A history the history benchmarks wrote, as this set's own.
                                     std::error_code failed;
                                     // Benchmarks on the same set file bring different histories
                                     // and each repetition copies again, so a history already
                                     // there is replaced. The error code turns a missing source
                                     // into a skipped benchmark instead of an exception.
                                     std::filesystem::copy_file(
                                         historyFile, manager.HistoryFileName(),
                                         std::filesystem::copy_options::overwrite_existing, failed);
                                     if (!records.LoadFromFile() || failed) {
                                         state.SkipWithError("the set or its history is missing");
                                         return;
                                     }
                                     manager.SetUserDataOpen(true);
                                     QKDialogPrompts prompts;
                                     QKProgressWindow window(prompts, nullptr);
                                     for (auto _ : state) {
                                         window.ShowFor(records, manager);
                                         benchmark::DoNotOptimize(window.Picture());
                                         // Hidden again, so that the next round has to show the
                                         // window anew.
                                         window.hide();
                                     }
                                     state.counters["reviews_today"] = window.Figures().reviewsToday;
                                     manager.SetUserDataOpen(false);
                                     records.Clear();
                                 })
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(3);
}
