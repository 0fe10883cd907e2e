#include "CliFixture.h"
#include "store/QKHistoryFile.h"

#include <QDate>
#include <QDir>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <regex>
#include <unistd.h>

namespace {

// Takes every free block of the file system, into a file in a folder of its own that Files() does not see.
void FillUp(const QString& folder) {
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + "/filler";
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    EXPECT_EQ(errno, ENOSPC);
    ::close(fd);
}

// Every file in the folder, hidden ones too, with its bytes.
std::map<std::string, std::string> Files(const QString& folder) {
    std::map<std::string, std::string> files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        files[name.toStdString()] = QKReadFile(dir.filePath(name).toStdString()).bytes;
    return files;
}

} // namespace

// Runs under with-full-disk.sh, which mounts the small file system for this test alone.
TEST_F(CliTest, AFullDiskLeavesTheSetAsItWas) {
    const char* mounted = std::getenv("QK_SMALL_DISK");
    ASSERT_NE(mounted, nullptr) << "run through with-full-disk.sh";
    const QString disk = QString::fromLocal8Bit(mounted);
    const QString set = disk + "/me.wrd";
    ASSERT_EQ(Cli({"create", set}).status, 0);
    ASSERT_EQ(Cli({"import", set, "-"}, "apple\tq\ta\nbanana\tq\ta\n").status, 0);
    const std::string exported = Cli({"export", set}).out;
    FillUp(disk + "/filled");
    const std::map<std::string, std::string> full = Files(disk);

    std::string words;
    for (int i = 0; i < 100; ++i)
        words += "word" + std::to_string(i) + "\tq\ta\n";
    CliRun run = Cli({"import", set, "-"}, QByteArray::fromStdString(words));
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(std::regex_match(
        run.err,
        std::regex("qklexorad-cli: cannot write \\S+/me\\.(wrd|stg|cfg): No space left on device\n")))
        << run.err;
    EXPECT_EQ(Files(disk), full) << "the failed import changed a file or left one behind";
    EXPECT_EQ(Cli({"export", set}).out, exported);

    run = Cli({"create", disk + "/new.wrd"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
    EXPECT_EQ(Files(disk), full) << "the failed create left a file behind";

    ASSERT_TRUE(QDir(disk + "/filled").removeRecursively());
    run = Cli({"create", disk + "/new.wrd"});
    EXPECT_EQ(run.status, 0) << run.err;
    run = Cli({"import", set, "-"}, QByteArray::fromStdString(words));
    EXPECT_EQ(run.out, "100\n") << run.err;
}

// Entries that did not fit are told when the history is closed, however many went before.
TEST(HistoryOnAFullDisk, AFailedWriteIsToldAtClose) {
    const char* mounted = std::getenv("QK_SMALL_DISK");
    ASSERT_NE(mounted, nullptr) << "run through with-full-disk.sh";
    const std::string path = std::string(mounted) + "/me.log";
    QKHistoryWriter writer(path);
    QKHistoryEntry entry;
    entry.kind = QKAnswerKind::Remembered;
    entry.time = 46000.5;
    entry.spelling = "apple";
    ASSERT_TRUE(writer.Append(entry));
    FillUp(QString::fromLocal8Bit(mounted) + "/history-filled");
    entry.spelling = std::string(4000, 'x');
    bool failed = false;
    for (int i = 0; i < 100 && !failed; ++i)
        failed = !writer.Append(entry);
    ASSERT_TRUE(failed);
    entry.spelling = "a";
    writer.Append(entry);
    EXPECT_EQ(writer.Close().code, ENOSPC);
    EXPECT_TRUE(writer.Close().ok()) << "told once";
    EXPECT_EQ(QKReadHistory(path).status, QKHistoryContents::Status::Ok) << "what was written stays readable";
    ASSERT_TRUE(QDir(QString::fromLocal8Bit(mounted) + "/history-filled").removeRecursively());
}

// The copies' disk is full while the set's has room: the import lands and says that the day's copy could
// not be made, and nothing half made stays among the copies, then or from an earlier day.
TEST_F(CliTest, ACopyThatCannotBeMadeIsToldAndLeavesNothingBehind) {
    const char* mounted = std::getenv("QK_SMALL_DISK");
    ASSERT_NE(mounted, nullptr) << "run through with-full-disk.sh";
    const QString copies = QString::fromLocal8Bit(mounted) + "/copies";
    environment.insert("XDG_DATA_HOME", copies);
    ASSERT_EQ(Cli({"create", "me.wrd"}).status, 0);
    FillUp(QString::fromLocal8Bit(mounted) + "/filled-for-copies");

    CliRun run = Cli({"import", "me.wrd", "-"}, "apple\tq\ta\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "1\n");
    EXPECT_TRUE(
        std::regex_match(run.err, std::regex("qklexorad-cli: warning: the day's copy of the set could not "
                                             "be made in \\S+/copies/QKLexorad/backups/me: No space "
                                             "left on device; the set itself was saved\n")))
        << run.err;
    EXPECT_EQ(Cli({"export", "me.wrd"}).out.rfind("apple\t", 0), 0u);
    const QString setCopies = copies + "/QKLexorad/backups/me";
    EXPECT_TRUE(QDir(setCopies).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty())
        << QDir(setCopies).entryList().join(u' ').toStdString();
    EXPECT_EQ(Cli({"backups", "me.wrd"}).out, "");

    // Room again, and a copy left half made by an earlier crash: the next import makes the day's copy and
    // takes the half-made one away.
    ASSERT_TRUE(QDir(QString::fromLocal8Bit(mounted) + "/filled-for-copies").removeRecursively());
    ASSERT_TRUE(QDir().mkpath(setCopies + "/2026-01-01.partial"));
    ASSERT_TRUE(QKWriteFileAtomically((setCopies + "/2026-01-01.partial/me.wrd").toStdString(), "half").ok());
    run = Cli({"import", "me.wrd", "-"}, "banana\tq\ta\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::string today = QDate::currentDate().toString(Qt::ISODate).toStdString();
    EXPECT_EQ(Cli({"backups", "me.wrd"}).out, today + "\t1 items\n");
    EXPECT_EQ(QDir(setCopies).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QString::fromStdString(today)});
}
