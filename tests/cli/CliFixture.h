#pragma once

#include "store/QKFileIO.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the built companion as a learner would, in its own process, with daily copies kept in the test's
// own folder.
class CliTest : public ::testing::Test {
protected:
    CliTest() {
        environment.insert("LANG", "C.UTF-8");
        environment.insert("LC_ALL", "C.UTF-8");
        environment.insert("XDG_DATA_HOME", dir.filePath("data"));
    }
    using Variables = std::vector<std::pair<QString, QString>>;

    // Variables, such as a locale or a code page, for this run alone; the companion runs under the command
    // of wrapper (a tracer) when there is one.
    std::unique_ptr<QProcess> Start(const QStringList& arguments, const QByteArray& input = {},
                                    const Variables& variables = {}, const QStringList& wrapper = {}) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment runEnvironment = environment;
        for (const auto& [name, value] : variables)
            runEnvironment.insert(name, value);
        process->setProcessEnvironment(runEnvironment);
        process->setWorkingDirectory(dir.path());
        if (wrapper.isEmpty())
            process->start(QStringLiteral(QKLEXORAD_CLI), arguments);
        else
            process->start(wrapper.front(),
                           wrapper.mid(1) + QStringList{QStringLiteral(QKLEXORAD_CLI)} + arguments);
        process->write(input);
        process->closeWriteChannel();
        return process;
    }
    static CliRun Finish(QProcess& process) {
        EXPECT_TRUE(process.waitForFinished(-1));
        return {process.exitCode(), process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }
    CliRun Cli(const QStringList& arguments, const QByteArray& input = {}, const Variables& variables = {},
               const QStringList& wrapper = {}) {
        return Finish(*Start(arguments, input, variables, wrapper));
    }
    std::string Bytes(const char* name) { return QKReadFile(dir.filePath(name).toStdString()).bytes; }
    void Write(const char* name, const std::string& bytes) {
        ASSERT_TRUE(QKWriteFileAtomically(dir.filePath(name).toStdString(), bytes).ok());
    }
    static int Lines(const std::string& text) {
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }
    // The first line of stats: "total: N".
    std::string Total(const QString& set) {
        const std::string out = Cli({"stats", set}).out;
        return out.substr(0, out.find('\n'));
    }
    QTemporaryDir dir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};
