#pragma once

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the built companion as a learner would, in its own process, in a folder of the test's own, under
// the C.UTF-8 locale unless a test names other variables.
class CliTest : public ::testing::Test {
protected:
    using Variables = std::vector<std::pair<QString, QString>>;

    CliRun Cli(const QStringList& arguments, const QByteArray& input = {}, const Variables& variables = {});
    std::string Bytes(const char* name);
    void Write(const char* name, const std::string& bytes);
    static int Lines(const std::string& text);

    QTemporaryDir dir;
};
