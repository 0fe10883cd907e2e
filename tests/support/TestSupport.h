#pragma once

#include "store/QKHistoryEntry.h"
#include "store/clsQKStages.h"
#include "store/clsRecordArray.h"

#include <QString>
#include <QTemporaryDir>
#include <initializer_list>
#include <string>
#include <vector>

// A folder of its own for each test, removed afterwards with every name in it, those that are not text too.
class TestFolder {
public:
    TestFolder() = default;
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;
    ~TestFolder();
    std::string Path(const std::string& name) const {
        return m_dir.filePath(QString::fromStdString(name)).toStdString();
    }
    std::string Root() const { return m_dir.path().toStdString(); }

private:
    QTemporaryDir m_dir;
};

std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);
// The text as UTF-16 bytes behind their byte-order mark, as a word list saved by another program may be.
std::string QKUtf16WithMark(const QString& text, bool littleEndian);
// "01 00 ff" -> the three bytes.
std::string FromHex(const std::string& hex);

void FillStages(clsQKStages& stages, std::initializer_list<double> values);
void FillStages(clsQKStages& stages, const std::vector<double>& values);
void AddItem(clsRecordArray& records, const std::string& spelling, double nextTime, int stage = 0,
             const std::string& question = "q", const std::string& answer = "a");
// The entries as they stand in a history file, one after the other, without its header.
std::string QKEncodedHistory(const std::vector<QKHistoryEntry>& entries);
// The spellings in collection order, joined by blanks.
std::string Spellings(const clsRecordArray& records);

inline constexpr double kSecond = 1.0 / 86400.0;
