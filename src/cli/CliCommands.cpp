#include "CliCommands.h"

#include "ImportFormat.h"
#include "QKConvertError.h"
#include "QKDateTime.h"
#include "QKFileIO.h"
#include "QKProcessObjects.h"

#include <charconv>
#include <iostream>
#include <iterator>
#include <optional>

namespace {

constexpr const char* kUsage = R"(Usage: qklexorad-cli COMMAND SET.wrd [ARGUMENTS]
Keeps the user data file sets of QK Lexorad (SET.wrd with SET.stg and SET.cfg beside it).

Commands:
  create SET.wrd                  a new set with the 13 default review stages and default settings
  import SET.wrd FILE [--limit N] add the lines of FILE ("-": standard input) to the set and save it;
                                  lines are Words TAB Questions TAB Answers [TAB NextTime [TAB NextStage]];
                                  N limits the new words added (0: no limit); prints the number added
  export SET.wrd                  every item as one such line, in review order
  stats SET.wrd                   the number of items in all, due now, at each stage, and the next time
)";

struct Failure {
    std::string message;
};

void openSet(const std::string& path) {
    clsQKLexoradManager& manager = QKUserDataManager();
    if (!QKFileExists(path))
        throw Failure{"no record file at " + path};
    manager.SetPaths(path);
    QKRecordCollection().ResetStageCounts();
    if (!manager.LoadFileSet()) {
        manager.SetUserDataOpen(false);
        throw Failure{"cannot open " + path + ": its record file is damaged or its stage file (" +
                      manager.StageFileName() + ") is missing or holds no stages"};
    }
}

void saveSet() {
    if (!QKUserDataManager().SaveFileSet())
        throw Failure{"cannot write the file set " + QKUserDataManager().RecordFileName()};
}

int create(const std::vector<std::string>& args, std::ostream&) {
    if (args.size() != 1)
        throw Failure{"create needs exactly one record file path"};
    const std::string& path = args[0];
    if (QKFileExists(path))
        throw Failure{path + " already exists; it is left unchanged"};
    clsQKLexoradManager& manager = QKUserDataManager();
    QKRecordCollection().ResetStageCounts();
    manager.SetPaths(path);
    manager.CreateFileSet();
    clsQKStages& stages = QKStageCollection();
    for (const QKStage value : clsQKStages::DefaultValues()) {
        stages.SetLoaded(true);
        stages.Put(value);
    }
    saveSet();
    return 0;
}

std::string readInput(const std::string& source, std::istream& in) {
    if (source == "-")
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    QKFileBytes file = QKReadFile(source);
    if (file.status != QKReadStatus::Ok)
        throw Failure{"cannot read " + source};
    return std::move(file.bytes);
}

std::int64_t parseLimit(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw Failure{"--limit needs a whole number, not '" + text + "'"};
    return value;
}

int import(const std::vector<std::string>& args, std::ostream& out, std::istream& in) {
    std::int64_t limit = 0;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--limit") {
            if (i + 1 == args.size())
                throw Failure{"--limit needs a number"};
            limit = parseLimit(args[++i]);
        } else {
            positional.push_back(args[i]);
        }
    }
    if (positional.size() != 2)
        throw Failure{"import needs a record file path and a text file"};
    openSet(positional[0]);
    std::string text = readInput(positional[1], in);
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        text.erase(0, 3);

    // Every new item counts here, at whatever stage its line puts it; the limit counts new words only.
    clsRecordArray& records = QKRecordCollection();
    const std::uint32_t before = records.Count();
    try {
        ImportText(QKSplitLines(text), limit, records, QKStageCollection());
    } catch (const QKConvertError& error) {
        // The items of the lines before the faulty one are kept, as the learner would expect of a save.
        saveSet();
        throw Failure{"line " + std::to_string(error.line) + ": " + error.what()};
    }
    saveSet();
    out << records.Count() - before << '\n';
    return 0;
}

int exportSet(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() != 1)
        throw Failure{"export needs exactly one record file path"};
    openSet(args[0]);
    const clsRecordArray& records = QKRecordCollection();
    const QLocale locale;
    for (std::uint32_t i = 0; i < records.Count(); ++i)
        out << ExportLine(records[i], locale) << '\n';
    return 0;
}

int stats(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() != 1)
        throw Failure{"stats needs exactly one record file path"};
    openSet(args[0]);
    const clsRecordArray& records = QKRecordCollection();
    const double now = QKNow();
    std::uint32_t due = 0;
    for (std::uint32_t i = 0; i < records.Count(); ++i)
        if (records[i].nextTime <= now)
            ++due;
    out << "total: " << records.Count() << '\n' << "due: " << due << '\n';
    for (int stage = 0; stage < clsRecordArray::CountedStages; ++stage)
        out << "stage" << stage << ": " << records.StageCount(stage) << '\n';
    out << "next: " << (records.Count() > 0 ? QKFormatFixed(records[0].nextTime) : std::string("-")) << '\n';
    return 0;
}

} // namespace

int QKRunCli(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
             std::ostream& err) {
    if (arguments.empty()) {
        err << kUsage;
        return 1;
    }
    const std::string& command = arguments[0];
    if (command == "--help" || command == "-h" || command == "help") {
        out << kUsage;
        return 0;
    }
    const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    try {
        if (command == "create")
            return create(rest, out);
        if (command == "import")
            return import(rest, out, in);
        if (command == "export")
            return exportSet(rest, out);
        if (command == "stats")
            return stats(rest, out);
        throw Failure{"unknown command '" + command + "' (see --help)"};
    } catch (const Failure& failure) {
        err << "qklexorad-cli: " << failure.message << '\n';
        return 1;
    }
}
