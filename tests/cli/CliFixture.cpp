/*
 * Runs the companion in a process of its own inside the test's folder and returns its exit code
 * and both outputs, with helpers that read and write files there and count lines.
 */
#include "CliFixture.h"

#include "QKFileIO.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>

CliRun CliTest::Cli(const QStringList& arguments, const QByteArray& input, const Variables& variables) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LANG", "C.UTF-8");
    environment.insert("LC_ALL", "C.UTF-8");
    // These come after the fixed locale, so a test that passes LC_ALL replaces it.
    for (const auto& [name, value] : variables)
        environment.insert(name, value);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral(QKLEXORAD_CLI), arguments);
    process.write(input);
    // Tells the companion that its input has ended; a run that reads "-" would otherwise wait for
    // more.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

std::string CliTest::Bytes(const char* name) {
    return QKReadFile(dir.filePath(name).toStdString()).bytes;
}

void CliTest::Write(const char* name, const std::string& bytes) {
    ASSERT_TRUE(QKWriteFileAtomically(dir.filePath(name).toStdString(), bytes).ok());
}

int CliTest::Lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}
