// What each command takes for an option and what for a file: --help answers, a stray option is refused
// before it can become a file name, and a path that truly begins with "-" is written ./-name.

#include "CliFixture.h"

#include <QDir>

namespace {

// The help test below runs each of these, so a command added here must answer --help with a usage
// line that starts with SET.wrd.
const QStringList kCommands{"create", "import", "export", "stats", "backups", "restore"};

// The names in the test's folder besides the daily copies' folder, which any run may make.
QStringList FilesIn(const QTemporaryDir& dir) {
    // Hidden names are included, so a stray file that starts with a dot is noticed too.
    QStringList names = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    names.removeAll(QStringLiteral("data"));
    return names;
}

} // namespace

TEST_F(CliTest, HelpAfterAnyCommandPrintsItsUsageAndTouchesNothing) {
    ASSERT_EQ(Cli({"create", "me.wrd"}).status, 0);
    const std::string set = Bytes("me.wrd");
    const QStringList before = FilesIn(dir);
    const std::string usage = Cli({"--help"}).out;
    for (const QString& command : kCommands) {
        // Help wins wherever it stands, even after an unknown option and a "-". The words given as
        // input below would end up in the set if import went on to read them.
        for (const QStringList& tail :
             {QStringList{"--help"}, QStringList{"-h"}, QStringList{"me.wrd", "--help"},
              QStringList{"--bogus", "-", "--help"}}) {
            const QStringList arguments = QStringList{command} + tail;
            const std::string name = arguments.join(' ').toStdString();
            const CliRun run = Cli(arguments, "apple\tq\ta\n");
            EXPECT_EQ(run.status, 0) << name << ": " << run.err;
            EXPECT_EQ(run.err, "") << name;
            // The first line alone is compared; if the output has no newline, this is all of it.
            const std::string synopsis = run.out.substr(0, run.out.find('\n'));
            EXPECT_EQ(synopsis.rfind("Usage: qklexorad-cli " + command.toStdString() + " SET.wrd", 0), 0u)
                << name << ": " << run.out;
            // The command's own usage and the list of all commands come from one description.
            EXPECT_NE(usage.find("\n  " + synopsis.substr(std::string("Usage: qklexorad-cli ").size())),
                      std::string::npos)
                << name << ": " << usage;
        }
    }
    // Checked once after all the runs, since none of them may leave a trace.
    EXPECT_EQ(FilesIn(dir), before);
    EXPECT_EQ(Bytes("me.wrd"), set);
}

TEST_F(CliTest, AnArgumentThatLooksLikeAnOptionIsNeverAFile) {
    ASSERT_EQ(Cli({"create", "me.wrd"}).status, 0);
    Write("words.txt", "apple\tq\ta\n");
    const std::string set = Bytes("me.wrd");
    const QStringList before = FilesIn(dir);
    // The arguments of one refused run and the start of its message, without the program's name.
    struct Refused {
        QStringList arguments;
        std::string named; // what the message names
    };
    // The "-" that stands for standard input is taken only where import expects its file, not in
    // the place of the set. A misspelt option is named itself, not the value after it, and a known
    // option without its value gets a message of its own.
    const std::vector<Refused> cases{
        {{"create", "--new.wrd"}, "'--new.wrd' is not an option of create"},
        {{"create", "-"}, "'-' is not an option of create"},
        {{"export", "-x"}, "'-x' is not an option of export"},
        {{"stats", "me.wrd", "--jsn"}, "'--jsn' is not an option of stats"},
        {{"stats", "--json=yes", "me.wrd"}, "'--json=yes' is not an option of stats"},
        {{"import", "me.wrd", "--limt", "1", "words.txt"}, "'--limt' is not an option of import"},
        {{"import", "-", "words.txt"}, "'-' is not an option of import"},
        {{"import", "me.wrd", "words.txt", "--json"}, "'--json' is not an option of import"},
        {{"import", "me.wrd", "words.txt", "--limit"}, "--limit needs a number"},
        {{"backups", "--all"}, "'--all' is not an option of backups"},
        {{"restore", "me.wrd", "-1"}, "'-1' is not an option of restore"},
    };
    for (const Refused& refused : cases) {
        const std::string name = refused.arguments.join(' ').toStdString();
        const CliRun run = Cli(refused.arguments, "cherry\tq\ta\n");
        EXPECT_EQ(run.status, 1) << name;
        EXPECT_EQ(run.out, "") << name;
        // A single line means that the refusal is told once and no usage text follows it.
        EXPECT_EQ(Lines(run.err), 1) << name << ": " << run.err;
        EXPECT_EQ(run.err.rfind("qklexorad-cli: " + refused.named, 0), 0u) << name << ": " << run.err;
        // Only messages that open with a quoted argument also tell how to write it as a path;
        // "--limit needs a number" names no possible file and is passed over.
        if (refused.named.front() == '\'') {
            // Takes what stands between the quotes: in "'-x' is not" the closing quote is at 3, so
            // two characters from 1 give "-x", and the message must hold "written ./-x".
            const std::string argument = refused.named.substr(1, refused.named.find('\'', 1) - 1);
            EXPECT_NE(run.err.find("written ./" + argument), std::string::npos) << name << ": " << run.err;
        }
    }
    EXPECT_EQ(FilesIn(dir), before);
    EXPECT_EQ(Bytes("me.wrd"), set);
}

TEST_F(CliTest, APathThatBeginsWithADashIsWrittenFromItsFolder) {
    ASSERT_EQ(Cli({"create", "./--help"}).status, 0);
    // The stage file sits beside the set under the same dashed name, which shows that "./--help"
    // was taken as a path and not as a call for help.
    EXPECT_EQ(Bytes("--help.stg").size(), 108u);
    Write("-words.txt", "apple\tq\ta\n");
    CliRun run = Cli({"import", "./--help", "./-words.txt", "--limit", "5"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "1\n");
    // Standard input stays "-", wherever the options stand.
    run = Cli({"import", "--limit", "5", "./--help", "-"}, "banana\tq\ta\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "1\n");
    // Apple from the file and banana from standard input: both runs reached the same set.
    EXPECT_EQ(Total("./--help"), "total: 2");
    // The option stands before the path here, and the path still counts as the set.
    run = Cli({"stats", "--json", "./--help"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"total\": 2"), std::string::npos) << run.out;
}
