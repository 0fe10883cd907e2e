// The window program answers --help and --version on a machine with no display at all, as a learner or a
// packaging script asks it from a terminal, and still opens a set whose name looks like an option.

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Outcome {
    int status = -1;
    QProcess::ExitStatus exit = QProcess::CrashExit;
    std::string out;
    std::string err;
};

// No X server, no Wayland compositor and no platform chosen: a program that made its application object
// before answering would stop here with an error.
Outcome WithoutDisplay(const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(variable));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QKLEXORAD_PROGRAM), arguments);
    EXPECT_TRUE(program.waitForFinished(-1));
    return {program.exitCode(), program.exitStatus(), program.readAllStandardOutput().toStdString(),
            program.readAllStandardError().toStdString()};
}

} // namespace

TEST(ProgramOptions, HelpAndVersionNeedNoDisplay) {
    for (const char* option : {"--help", "-h"}) {
        const Outcome run = WithoutDisplay({QString::fromLatin1(option)});
        EXPECT_EQ(run.exit, QProcess::NormalExit) << option;
        EXPECT_EQ(run.status, 0) << option << ": " << run.err;
        EXPECT_EQ(run.out.rfind("Usage: qklexorad [SET.wrd]\n", 0), 0u) << option << ": " << run.out;
        for (const char* named : {"--help", "--version", "./-name"})
            EXPECT_NE(run.out.find(named), std::string::npos) << option << " does not name " << named;
        EXPECT_EQ(run.err, "") << option;
    }
    const Outcome version = WithoutDisplay({QStringLiteral("--version")});
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_EQ(version.out.rfind("qklexorad ", 0), 0u) << version.out;
}

TEST(ProgramOptions, ASetNamedLikeAnOptionIsAPathBesideOthers) {
    // The path goes on to the application object, whose platform that does not exist stops the program
    // before any window: help was not printed in its place.
    QTemporaryDir folder;
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder.path());
    program.start(QStringLiteral(QKLEXORAD_PROGRAM), {QStringLiteral("./--help")});
    ASSERT_TRUE(program.waitForFinished(-1));
    EXPECT_EQ(program.readAllStandardOutput().toStdString().find("Usage:"), std::string::npos);
    EXPECT_NE(program.readAllStandardError().toStdString().find("no-such-platform"), std::string::npos);
}
