/*
 * Runs one command on a file set: QKRunCli finds the command in a table, has its arguments read
 * against that command's options and calls its function. The commands share the process-wide
 * manager, records and stages, so what openSet loads is what the command changes and saveSet
 * writes. A command that writes takes the lock before it touches the set's files; export, stats
 * and backups take none. A fault is thrown as a Failure from any depth and becomes one line on the
 * error stream and exit status 1.
 */
#include "cli/CliCommands.h"

#include "cli/CliArguments.h"
#include "cli/CliStats.h"
#include "decks/QKDeckItems.h"
#include "decks/QKFileKind.h"
#include "store/ImportFormat.h"
#include "store/QKBackups.h"
#include "store/QKCodePage.h"
#include "store/QKConvertError.h"
#include "store/QKDateTime.h"
#include "store/QKFileIO.h"
#include "store/QKHistoryReading.h"
#include "store/QKInputText.h"
#include "store/QKMemoryManager.h"
#include "sync/QKComputer.h"
#include "sync/QKMergeMessages.h"
#include "sync/QKProcessObjects.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <optional>

namespace {

constexpr const char* kUsageHead = R"(Usage: qklexorad-cli COMMAND SET.wrd [ARGUMENTS]
       qklexorad-cli COMMAND --help
       qklexorad-cli --help | --version
Keeps the user data file sets of QK Lexorad (SET.wrd with SET.stg and SET.cfg beside it).

Commands:
)";

constexpr const char* kUsageTail = R"(
A set open in QK Lexorad or in another writing command is not written: create, import and restore wait
for it (10 seconds, or QKLEXORAD_LOCK_WAIT seconds), then give up. Copies live in ~/.local/share/QKLexorad/backups/.
An argument that begins with "-" is an option; write a path that begins with "-" as ./-name.
Exit status: 0 on success, 1 on any failure (the message names the file and the reason).
)";

// How long a writing command waits for a set that another program holds; QKLEXORAD_LOCK_WAIT (seconds) lets
// a script that runs several commands on a large set wait longer.
std::chrono::milliseconds lockWait() {
    // The whole text must be a number from 0 up: "30" waits 30 seconds and "0" is a wait of zero,
    // while "5s", "2.5", "-1", an empty text or a number too large for an int fall back to 10
    // seconds.
    if (const char* text = std::getenv("QKLEXORAD_LOCK_WAIT")) {
        int seconds = 0;
        const char* end = text + std::strlen(text);
        if (const auto [at, error] = std::from_chars(text, end, seconds);
            error == std::errc() && at == end && seconds >= 0)
            return std::chrono::seconds(seconds);
    }
    return std::chrono::seconds(10);
}

// What a command throws to end itself. The message is complete except for the program's name and
// the line end, which QKRunCli adds. It does not derive from std::exception, so a handler for that
// type does not catch it.
struct Failure {
    std::string message;
};

// The code is read as an errno number, so callers test ok() first and come here only with a real
// error.
std::string systemReason(QKWriteError error) {
    return std::strerror(error.code);
}

// Holds the set for the command's run, so that no other program writes it meanwhile.
void lockSet(const std::string& path) {
    clsQKLexoradManager& manager = QKUserDataManager();
    // Only Busy stops the command; any other result of LockSet lets it go on.
    if (manager.LockSet(path, lockWait()) == QKSetLock::Result::Busy)
        throw Failure{path + " is in use by " + manager.LockHolder().toStdString() +
                      "; it was left unchanged (close it there and try again)"};
}

void openSet(const std::string& path) {
    clsQKLexoradManager& manager = QKUserDataManager();
    // Tested before the load, so that a mistyped path gets its own message and not the one about
    // damaged files.
    if (!QKPathExists(path))
        throw Failure{"no record file at " + path};
    manager.SetPaths(path);
    QKRecordCollection().ResetStageCounts();
    if (!manager.LoadFileSet()) {
        // The paths are already set at this point, so the manager is told that no set is open
        // behind them.
        manager.SetUserDataOpen(false);
        throw Failure{"cannot open " + path +
                      ": one of its files is damaged or unreadable, or its stage file (" +
                      manager.StageFileName() + ") is missing or holds no stages"};
    }
    // An unreadable journal does not stop the command. The warning goes to the error stream, so
    // that the output of export or stats can still be piped on.
    if (manager.JournalRefused())
        std::cerr << "qklexorad-cli: warning: "
                  << QKMergeMessages::UnreadableJournal(manager.JournalFileName()).toStdString() << '\n';
}

// Writes the set that the manager holds and tells what happened on the error stream, which keeps
// standard output for the command's own result. Returning means that the set and its history are
// written; anything less throws.
void saveSet() {
    clsQKLexoradManager& manager = QKUserDataManager();
    if (manager.SaveFileSet()) {
        if (const QString back = QKMergeMessages::BroughtBack(manager.BroughtBack()); !back.isEmpty())
            std::cerr << back.toStdString() << '\n';
        if (const QString merged = QKMergeMessages::Merge(manager.LastSave()); !merged.isEmpty())
            std::cerr << merged.toStdString() << '\n';
        // A daily copy that could not be made is only a warning: the exit status stays 0, because
        // the set itself is on the disk.
        if (const QKSaveReport& report = manager.LastSave(); !report.dailyCopyError.ok())
            std::cerr << "qklexorad-cli: warning: the day's copy of the set could not be made in "
                      << report.dailyCopyFolder << ": " << systemReason(report.dailyCopyError)
                      << "; the set itself was saved\n";
        // The set is saved, but a history that did not reach the disk is a failed write all the same.
        if (const QKWriteError closed = manager.History().Close(); !closed.ok())
            throw Failure{"cannot write " + manager.HistoryFileName() + ": " + systemReason(closed)};
        return;
    }
    const QKSaveReport& report = manager.LastSave();
    // This case has its own text because the reason is the content another program left in the
    // file, not an error code of the system.
    if (report.unreadableThere)
        throw Failure{"cannot write the set: " + report.failedFile +
                      " was changed by another program and can no longer be read"};
    throw Failure{"cannot write " + report.failedFile + ": " + systemReason(report.error)};
}

int create(const CliArguments& args, std::istream&, std::ostream&) {
    if (args.operands.size() != 1)
        throw Failure{"create needs exactly one record file path"};
    const std::string& path = args.operands[0];
    // The lock comes before the test for an existing file, so that of two creates started together
    // the second finds the set of the first and leaves it alone.
    lockSet(path);
    if (QKPathExists(path))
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
    try {
        // saveSet also throws when only the history could not be closed, and then the new set is
        // removed as well.
        saveSet();
    } catch (const Failure&) {
        // A set is made whole or not at all: a lone file would block the next create.
        manager.RemoveFileSet();
        // Thrown on unchanged, so the learner reads why the save failed.
        throw;
    }
    return 0;
}

// The bytes of the file to import. A file's go into memory that nothing fills before the read: a block of
// the block service, which backs a large one with huge pages where the system has them.
class Input {
public:
    Input(const std::string& source, std::istream& in) {
        // Standard input has no size to ask for beforehand, so it is gathered in a string that
        // grows.
        if (source == "-") {
            m_stream.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            m_bytes = m_stream;
            return;
        }
        std::size_t size = 0;
        // QKReadFileInto calls this with the size it expects and reads into the block it gets. The
        // block is kept in the member at once, so that it can be freed even if the read then
        // fails.
        const auto place = [this](std::size_t expected) {
            m_block = static_cast<char*>(QKMemory().ApplyBlock(expected));
            return m_block;
        };
        if (QKReadFileInto(source, place, size) != QKReadStatus::Ok) {
            // A constructor that throws has no destructor run for its object, so the block is
            // given back here by hand.
            QKMemory().FreeBlock(m_block);
            throw Failure{"cannot read " + source};
        }
        // The view takes the size that the read reported, not the size the block was asked for.
        m_bytes = std::string_view(m_block, size);
    }
    // A copy would free the same block twice, and its view would still point into the first
    // object.
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    ~Input() { QKMemory().FreeBlock(m_block); }
    std::string_view Bytes() const { return m_bytes; }

private:
    std::string m_stream;
    char* m_block = nullptr;
    // Looks into m_stream or m_block, whichever was filled, and is valid only while this Input
    // lives.
    std::string_view m_bytes;
};

// The number must fill the whole text: "12" passes, while "12x", "+5", an empty text and a number
// beyond 64 bits are refused. A negative number passes here.
std::int64_t parseLimit(const std::string& text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw Failure{"--limit needs a whole number, not '" + text + "'"};
    return value;
}

std::string knownEncoding(const std::string& name) {
    // iconv tells whether it knows a name only when asked to convert something.
    if (!QKDecode({}, name))
        throw Failure{"unknown encoding '" + name + "' (give an iconv name such as GBK or CP1252)"};
    return name;
}

// The lines of the input as the input window would read them from a file, in the code page of the sets.
QKCodePageFile readLines(const Input& input, const std::string& source, const std::string& encoding) {
    QKCodePageFile file = QKReadCodePageFile(input.Bytes(), encoding);
    // Lines are counted from 1, and 0 means that every line could be read. The check comes before
    // any line is imported, so a wrong encoding changes nothing in the set.
    if (file.firstBadLine > 0)
        throw Failure{(source == "-" ? std::string("standard input") : source) + ": line " +
                      QLocale().toString(file.firstBadLine).toStdString() + " is not " + file.encoding +
                      " text, so nothing was imported; name the encoding of the file with --encoding NAME "
                      "(such as GBK or CP1252)"};
    return file;
}

// Takes what --fields gives and refuses it before the set is locked or opened.
QKFieldMapping parseFields(const std::string& text) {
    const std::optional<QKFieldMapping> mapping = QKFieldMapping::Parse(QString::fromStdString(text));
    if (!mapping)
        throw Failure{"--fields needs field numbers W,Q,A or W,Q (0: none), not '" + text + "'"};
    return *mapping;
}

// Every item an import adds is told to the history, so that a merge knows when it came.
QKImportEnvironment importEnvironment() {
    QKImportEnvironment environment;
    environment.added = [](const clsRecord& item) { QKUserDataManager().RecordImported(item); };
    return environment;
}

// An Anki package or a KVTML list comes in whole, or nothing of it does.
int importDeck(const std::string& path, QKFileKind::Kind kind, const QKFieldMapping& mapping,
               std::ostream& out) {
    QKDeck deck;
    try {
        // The deck is read completely before the first item is added, so a package that fails
        // halfway leaves the set as it was.
        deck = QKReaderFor(kind)->Read(QFile::decodeName(path.c_str()), {});
    } catch (const QKDeckError& error) {
        throw Failure{error.message.toStdString()};
    }
    // The items reach the disk with the save; only if that fails do they go to the journal.
    const QKChangeGroup group(QKUserDataManager());
    const QKDeckImportResult result =
        QKImportDeck(deck, mapping, QKRecordCollection(), QKStageCollection(), importEnvironment());
    // Saved before the result is printed, so the line on standard output appears only for items
    // that reached the disk.
    saveSet();
    out << QKDeckResultText(result).toStdString() << '\n';
    return 0;
}

// What the file holds, from its content; a file that is no word list of any kind is refused here.
QKFileKind::Kind recognise(const std::string& source) {
    // Standard input has no path to examine, so it is taken as text without looking at its
    // content.
    if (source == "-")
        return QKFileKind::Kind::Text;
    const QString path = QFile::decodeName(source.c_str());
    QKFileKind kind;
    try {
        kind = QKRecogniseFile(path);
    } catch (const QKDeckError& error) {
        throw Failure{error.message.toStdString()};
    }
    if (kind.kind == QKFileKind::Kind::Other)
        throw Failure{QKNotImportable(path, kind).toStdString()};
    return kind.kind;
}

int import(const CliArguments& args, std::istream& in, std::ostream& out) {
    // The options are checked before the lock and the load, so a mistyped value fails at once,
    // without waiting for a set in use. Without --limit the text "0" goes through the same parser.
    const std::int64_t limit = parseLimit(args.Value("--limit", "0"));
    const std::string encoding = args.Has("--encoding") ? knownEncoding(args.Value("--encoding")) : "";
    const QKFieldMapping mapping =
        args.Has("--fields") ? parseFields(args.Value("--fields")) : QKFieldMapping();
    const std::vector<std::string>& positional = args.operands;
    if (positional.size() != 2)
        throw Failure{"import needs a record file path and a file to import"};
    // Locked before it is opened, so that what is loaded cannot be overtaken by another writing
    // command before the save.
    lockSet(positional[0]);
    openSet(positional[0]);
    // The kind is known only now, so the command parts here: a deck uses the field mapping, while
    // the limit and the encoding serve text only.
    if (const QKFileKind::Kind kind = recognise(positional[1]); kind != QKFileKind::Kind::Text)
        return importDeck(positional[1], kind, mapping, out);

    // Every new item counts here, at whatever stage its line puts it; the limit counts new words only.
    clsRecordArray& records = QKRecordCollection();
    // Taken after the load and before the first new item: 300 items before and 305 at the end
    // print 5.
    const std::uint32_t before = records.Count();
    // The items reach the disk with the save; only if that fails do they go to the journal.
    const QKChangeGroup group(QKUserDataManager());
    // Only a QKConvertError, raised by a faulty line, is caught here. A Failure from an unreadable
    // file or a wrong encoding passes through, and nothing is saved.
    try {
        // The input is gone before the save, which holds the whole set written out.
        const Input input(positional[1], in);
        // The object that readLines returns lives until ImportText has finished, so its lines can
        // be used in place.
        ImportText(readLines(input, positional[1], encoding).lines, limit, records, QKStageCollection(),
                   importEnvironment());
    } catch (const QKConvertError& error) {
        // The items of the lines before the faulty one are kept, as the learner would expect of a save.
        saveSet();
        // The exit status is still 1 and no count is printed, though the earlier items are saved.
        // If that save fails, its own Failure is told in place of this one.
        throw Failure{error.Message().toStdString()};
    }
    saveSet();
    out << records.Count() - before << '\n';
    return 0;
}

int exportSet(const CliArguments& args, std::istream&, std::ostream& out) {
    if (args.operands.size() != 1)
        throw Failure{"export needs exactly one record file path"};
    openSet(args.operands[0]);
    const clsRecordArray& records = QKRecordCollection();
    const QLocale locale;
    // Items are written in the order the collection holds them. An empty set prints nothing and
    // succeeds.
    for (std::uint32_t i = 0; i < records.Count(); ++i)
        out << ExportLine(records[i], locale) << '\n';
    return 0;
}

int stats(const CliArguments& args, std::istream&, std::ostream& out) {
    if (args.operands.size() != 1)
        throw Failure{"stats needs exactly one record file path (and --json for JSON)"};
    openSet(args.operands[0]);
    const clsQKLexoradManager& manager = QKUserDataManager();
    const QKHistoryReading history = QKReadHistoryDays(manager.HistoryFileNames());
    // Every computer's history counts; the one to name is one that cannot be read, if any.
    using Status = QKHistoryContents::Status;
    // Begins with this computer's own history as missing, which stays the answer if no file is
    // found at all.
    QKHistoryReading::File shown{manager.HistoryFileName(), Status::Missing};
    // A file that exists replaces a missing one, and an unreadable one replaces whatever is shown.
    // With one good file, then a damaged one, then another good one, the damaged one is named; of
    // several damaged ones, the last.
    for (const QKHistoryReading::File& file : history.files)
        if ((file.status != Status::Missing && shown.status == Status::Missing) ||
            (file.status != Status::Ok && file.status != Status::Missing))
            shown = file;
    const QKSetStats stats{QKRecordCollection(), shown.status, shown.path,
                           QKComputeProgress(QKRecordCollection(), history.days, QKNow())};
    if (args.Has("--json"))
        out << QKStatsJson(stats).toStdString();
    else
        QKWriteStatsText(stats, out);
    return 0;
}

int backups(const CliArguments& args, std::istream&, std::ostream& out) {
    if (args.operands.size() != 1)
        throw Failure{"backups needs exactly one record file path"};
    // Only the copies are looked at. The set itself is not opened, so this also works when its
    // files are damaged or gone.
    const QKBackups copies(args.operands[0]);
    if (const std::string movedFrom = copies.MovedFrom(); !movedFrom.empty())
        out << "these copies were made of the set at its old path " << movedFrom
            << ", which is gone; the next daily copy of the set takes their folder over\n";
    // Damage is tested first, so a damaged copy never shows a count. A negative count stands for a
    // copy without a record file, while an empty one prints "0 items".
    for (const QKBackup& backup : copies.List()) {
        out << backup.name << '\t';
        if (!backup.damaged.empty())
            out << "damaged: its " << backup.damaged << " does not read whole\n";
        else if (backup.items >= 0)
            out << backup.items << " items\n";
        else
            out << "no record file\n";
    }
    return 0;
}

int restore(const CliArguments& arguments, std::istream&, std::ostream& out) {
    const std::vector<std::string>& args = arguments.operands;
    if (args.size() != 2)
        throw Failure{"restore needs a record file path and the name of a copy (see backups)"};
    const std::string& path = args[0];
    QKBackups copies(path, QKBackups::DefaultRoot(), QKComputer::OwnFile(path, "jnl"));
    // Kept in a variable of its own because chosen points into it until the restore is done.
    const std::vector<QKBackup> list = copies.List();
    const auto chosen = std::find_if(list.begin(), list.end(),
                                     [&](const QKBackup& backup) { return backup.name == args[1]; });
    if (chosen == list.end())
        throw Failure{"no copy named " + args[1] + " of " + path + " (see backups)"};
    // Refused before the lock is asked for, so neither a wrong name nor a damaged copy makes the
    // learner wait for a set in use.
    if (!chosen->damaged.empty())
        throw Failure{"cannot restore the copy " + args[1] + ": its " + chosen->damaged + " (in " +
                      chosen->folder + ") does not read whole; the set was left as it was"};
    lockSet(path);
    // The time goes down to the second, so two restores in quick succession could ask for the same
    // name; UnusedName settles on one that is free.
    const std::string keep = copies.UnusedName(
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HHmmss")).toStdString());
    // Without a record file there is nothing to keep, and the restore goes on. Otherwise a copy
    // that cannot be made stops the command before any file is replaced.
    if (QKPathExists(path))
        if (const QKWriteError kept = copies.MakeNamed(keep); !kept.ok())
            throw Failure{"cannot keep the current files as a copy first: " + systemReason(kept) +
                          "; nothing was restored"};
    if (const QKWriteError restored = copies.Restore(*chosen); !restored.ok())
        throw Failure{"cannot restore " + args[1] + ": " + systemReason(restored)};
    out << "restored " << args[1] << "; the files it replaced are the copy " << keep << '\n';
    return 0;
}

// A command as its usage tells it and as its arguments are read: adding an option is one line of options.
struct Command {
    std::string_view name;
    std::string_view synopsis;    // the arguments after the name
    std::string_view description; // lines, each without indentation
    std::vector<CliOption> options;
    // Counted from 0 among the operands, so the 1 of import means FILE and not SET.wrd.
    int standardInput; // the operand that may be "-" for standard input, or -1
    // All commands share this signature, so the table can call each alike; those that use no
    // stream leave the parameter unnamed.
    int (*run)(const CliArguments&, std::istream&, std::ostream&);
};

const std::vector<Command>& commands() {
    // Built on the first call and kept, so each call returns the same vector. QKRunCli relies on
    // this when it compares iterators from separate calls.
    static const std::vector<Command> table{
        {"create",
         "SET.wrd",
         "a new set with the 13 default review stages and default settings",
         {},
         -1,
         create},
        {"import",
         "SET.wrd FILE [--limit N] [--encoding NAME] [--fields W,Q,A]",
         "add FILE to the set and save it; what FILE holds tells how it is read:\n"
         "- text (\"-\": standard input): lines of Words TAB Questions TAB Answers\n"
         "[TAB NextTime [TAB NextStage]]; N limits the new words added (0: no\n"
         "limit); prints the number added. FILE is UTF-8 or UTF-16 when it begins\n"
         "with a byte-order mark, else in the encoding NAME (an iconv name such as\n"
         "GBK or CP1252), else in the code page of the sets (QKLEXORAD_CODEPAGE, or\n"
         "the locale's)\n"
         "- an Anki package (.apkg, .colpkg): one item per note, with the schedule\n"
         "of its first card; --fields gives the note's field numbers for Words,\n"
         "Questions and Answers (0: none; without A the remaining fields; the\n"
         "default 1,2)\n"
         "- a KVTML 2 word list (Parley, KWordQuiz, KHangMan): English words, their\n"
         "comments as questions, the other languages' words as answers\n"
         "A deck comes in whole and prints one line: items added, items already\n"
         "there, notes skipped and why. Any other file is refused, the set unchanged",
         {{"--limit", "a number"}, {"--encoding", "a name"}, {"--fields", "field numbers"}},
         1,
         import},
        {"export", "SET.wrd", "every item as one such line, in review order", {}, -1, exportSet},
        {"stats",
         "SET.wrd [--json]",
         "the number of items in all, due now, at each stage, and the next time;\n"
         "then the items due on each of the next 30 days and, from the history\n"
         "of answers beside the set (SET.log), the reviews of the last 30 days,\n"
         "how often due items were remembered, and the days in a row with reviews;\n"
         "--json prints all of it as one JSON object",
         {{"--json", {}}},
         -1,
         stats},
        {"backups",
         "SET.wrd",
         "the daily copies of the set, newest first, with their item counts,\n"
         "or the file that makes a copy damaged",
         {},
         -1,
         backups},
        {"restore",
         "SET.wrd NAME",
         "puts the copy NAME (as backups lists it) in place of the set; the\n"
         "current files are kept as a copy first; a damaged copy is refused",
         {},
         -1,
         restore},
    };
    return table;
}

// The description's lines from the given column, the first one behind what is already written when it fits.
void writeDescription(std::string_view description, std::size_t written, std::size_t column,
                      std::ostream& out) {
    // At least two blanks must part the head from the text. With column 34, "  export SET.wrd" has
    // 16 characters and gets 18 blanks, while the longer head of import sends its description to a
    // new line with 34 blanks.
    out << (written + 2 <= column ? std::string(column - written, ' ') : '\n' + std::string(column, ' '));
    // Each line break is followed by the same indentation, which is why the descriptions in the
    // table carry none.
    for (const char c : description)
        out << (c == '\n' ? '\n' + std::string(column, ' ') : std::string(1, c));
    out << '\n';
}

void writeUsage(std::ostream& out) {
    out << kUsageHead;
    for (const Command& command : commands()) {
        const std::string head = "  " + std::string(command.name) + ' ' + std::string(command.synopsis);
        out << head;
        writeDescription(command.description, head.size(), 34, out);
    }
    out << kUsageTail;
}

void writeUsage(const Command& command, std::ostream& out) {
    out << "Usage: qklexorad-cli " << command.name << ' ' << command.synopsis << '\n';
    // Nothing stands on this line yet, so 0 + 2 <= 2 holds and the text begins after two blanks,
    // without an empty line before it.
    writeDescription(command.description, 0, 2, out);
    out << "A path that begins with \"-\" is written ./-name.\n";
}

} // namespace

int QKRunCli(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
             std::ostream& err) {
    // A call without a command is a mistake, so the usage goes to the error stream with status 1;
    // when asked for, it goes to standard output with status 0.
    if (arguments.empty()) {
        writeUsage(err);
        return 1;
    }
    const std::string& name = arguments[0];
    if (name == "--help" || name == "-h" || name == "help") {
        writeUsage(out);
        return 0;
    }
    if (name == "--version") {
        out << "qklexorad-cli " QKLEXORAD_VERSION "\n";
        return 0;
    }
    // Only a Failure becomes a message here; any other exception goes on to the caller.
    try {
        const auto command = std::find_if(commands().begin(), commands().end(),
                                          [&](const Command& known) { return known.name == name; });
        if (command == commands().end())
            throw Failure{"unknown command '" + name + "' (see --help)"};
        // The name is left out of the words to parse, so operand 0 is the path of the set.
        const CliArguments parsed = QKParseCliArguments(name, {arguments.begin() + 1, arguments.end()},
                                                        command->options, command->standardInput);
        // Help is looked at before the error, so adding --help to a faulty line shows the usage
        // and not the complaint. Either way the command has not run and no set was touched.
        if (parsed.help) {
            writeUsage(*command, out);
            return 0;
        }
        if (!parsed.error.empty())
            throw Failure{parsed.error};
        return command->run(parsed, in, out);
    } catch (const Failure& failure) {
        err << "qklexorad-cli: " << failure.message << '\n';
        return 1;
    }
}
