/*
 * Runs the command-line program on sets in the test's folder and checks the daily copies that an
 * import makes before it changes a set. One test reads a trace of system calls to see that each
 * new folder entry is synced after it is made. The others check what the backups and restore
 * commands print and return for a set that was moved and for a copy that was cut short. Each test
 * needs a create and then an import, since the import is what makes the copy.
 */
#include "CliFixture.h"

#include <QDate>
#include <QDir>
#include <map>
#include <regex>
#include <sstream>

namespace {

// A system call of a trace that must reach the disk, and the folder whose sync makes it durable.
struct Durable {
    // The place in the trace, counted from 0, orders events against syncs; the text of the call is
    // kept for the failure message.
    std::size_t line;
    std::string what;
    std::string folder;
};

// For "/a/b/c" this gives "/a/b". A path without a slash comes back whole, so it is meant for
// paths that name their folder.
std::string folderOf(const std::string& path) {
    return path.substr(0, path.rfind('/'));
}

} // namespace

// Each folder that the day's copy makes, and the copy's final name, reach the disk before the import ends:
// the folder that holds each one is synced after it, as a trace of the system calls shows.
TEST_F(CliTest, TheDayCopyIsDurableInEveryFolderItMakes) {
    // The set is created outside the trace, so only the import's calls are in it.
    ASSERT_EQ(Cli({"create", "me.wrd"}).status, 0);
    // The trace follows child processes and threads, which also puts a process number before each
    // call. Strings may be 4096 characters long, because strace cuts them at 32 by default and the
    // paths could not be compared.
    const std::string trace = dir.filePath("trace").toStdString();
    // The leak check does not work under a tracer; the trace is what is looked at here.
    const CliRun run = Cli({"import", "me.wrd", "-"}, "apple\tq\ta\n", {{"ASAN_OPTIONS", "detect_leaks=0"}},
                           {"strace", "-f", "-s", "4096", "-o", QString::fromStdString(trace), "-e",
                            "trace=openat,mkdir,rename,fsync"});
    ASSERT_EQ(run.status, 0) << run.err;

    const std::string data = dir.filePath("data").toStdString();
    // Takes the call's name, its arguments and its result: "123 fsync(5) = 0" gives fsync, 5 and
    // 0.
    const std::regex call(R"(^\d+\s+(\w+)\((.*)\)\s+= (-?\d+))");
    const std::regex quoted(R"re("([^"]*)")re");
    std::map<std::string, std::string> openFolders; // descriptor -> folder
    std::vector<Durable> durable;
    std::vector<std::pair<std::size_t, std::string>> synced;
    std::istringstream lines(QKReadFile(trace).bytes);
    std::string line;
    for (std::size_t at = 0; std::getline(lines, line); ++at) {
        std::smatch parts;
        // A failed call made nothing that needs a sync, such as a mkdir of a folder that was
        // already there.
        if (!std::regex_search(line, parts, call) || parts[3] == "-1")
            continue;
        const std::string name = parts[1];
        const std::string arguments = parts[2];
        std::vector<std::string> paths;
        for (auto it = std::sregex_iterator(arguments.begin(), arguments.end(), quoted);
             it != std::sregex_iterator(); ++it)
            paths.push_back((*it)[1]);
        // An fsync names only a descriptor, so each folder opened is remembered under the number
        // it got: once an openat of a folder has returned 5, fsync(5) counts as a sync of that
        // folder. A rename counts by the folder of its new name.
        if (name == "openat" && arguments.find("O_DIRECTORY") != std::string::npos && !paths.empty())
            openFolders[parts[3]] = paths[0];
        else if (name == "fsync" && openFolders.contains(arguments))
            synced.emplace_back(at, openFolders[arguments]);
        else if (name == "mkdir" && !paths.empty() && paths[0].starts_with(data + "/"))
            durable.push_back({at, line, folderOf(paths[0])});
        else if (name == "rename" && paths.size() == 2 && paths[0].ends_with(".partial"))
            durable.push_back({at, line, folderOf(paths[1])});
    }
    // Below the data folder the copy's path is QKLexorad, backups, me and the day: four folders,
    // and at least one rename makes five. The bound also keeps the loop below from passing with
    // nothing to check.
    ASSERT_GE(durable.size(), 5u) << "the copies' folders and the copy were not made in " << data;
    // A sync before the event does not count, since it cannot cover an entry that did not exist
    // yet.
    for (const Durable& event : durable)
        EXPECT_TRUE(std::any_of(
            synced.begin(), synced.end(),
            [&event](const auto& sync) { return sync.first > event.line && sync.second == event.folder; }))
            << event.what << ": " << event.folder << " is not synced after it";
}

TEST_F(CliTest, TheCopiesOfAMovedSetAreListedWithTheirOldPath) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("a"));
    ASSERT_EQ(Cli({"create", "a/s.wrd"}).status, 0);
    ASSERT_EQ(Cli({"import", "a/s.wrd", "-"}, "apple\tq\ta\n").status, 0);
    // The folder is renamed behind the program's back, so the copies still carry the path a/s.wrd.
    ASSERT_TRUE(QDir(dir.path()).rename("a", "b"));
    const std::string today = QDate::currentDate().toString(Qt::ISODate).toStdString();
    const CliRun run = Cli({"backups", "b/s.wrd"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The copy has 0 items because it was made before the import added apple.
    EXPECT_EQ(run.out, "these copies were made of the set at its old path " +
                           dir.filePath("a/s.wrd").toStdString() +
                           ", which is gone; the next daily copy of the set takes their folder over\n" +
                           today + "\t0 items\n");
}

TEST_F(CliTest, ADamagedCopyIsListedAsSuchAndNotRestored) {
    // The set as it stood before today, its copies kept elsewhere; today's copy holds its item.
    environment.insert("XDG_DATA_HOME", dir.filePath("earlier"));
    // Copies made by these two commands go to the other data folder, so the import of banana finds
    // none for today and makes one, which holds apple alone.
    ASSERT_EQ(Cli({"create", "me.wrd"}).status, 0);
    ASSERT_EQ(Cli({"import", "me.wrd", "-"}, "apple\tq\ta\n").status, 0);
    environment.insert("XDG_DATA_HOME", dir.filePath("data"));
    ASSERT_EQ(Cli({"import", "me.wrd", "-"}, "banana\tq\ta\n").status, 0);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QString copies = dir.filePath("data/QKLexorad/backups/me");
    const std::string copied = (copies + "/" + today + "/me.wrd").toStdString();
    const std::string bytes = QKReadFile(copied).bytes;
    // Three bytes are cut from the end of the copy's record file, while its name and place stay
    // right, so only reading it can show the damage.
    ASSERT_TRUE(QKWriteFileAtomically(copied, bytes.substr(0, bytes.size() - 3)).ok());
    // Taken after the last import, as the state that the refused restore must leave byte for byte.
    std::map<std::string, std::string> set;
    for (const char* name : {"me.wrd", "me.stg", "me.cfg"})
        set[name] = Bytes(name);

    CliRun run = Cli({"backups", "me.wrd"});
    // Listing a damaged copy is a normal answer and ends with 0; only the restore below ends with
    // 1.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, today.toStdString() + "\tdamaged: its me.wrd does not read whole\n");
    run = Cli({"restore", "me.wrd", today});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "qklexorad-cli: cannot restore the copy " + today.toStdString() + ": its me.wrd (in " +
                           (copies + "/" + today).toStdString() +
                           ") does not read whole; the set was left as it was\n");
    EXPECT_EQ(run.out, "");
    for (const auto& [name, before] : set)
        EXPECT_EQ(Bytes(name.c_str()), before) << name;
    EXPECT_EQ(QDir(copies).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{today})
        << "no copy of the set was made for a restore that did not happen";
}
