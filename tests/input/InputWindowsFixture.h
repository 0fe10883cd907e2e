#pragma once

#include "sync/QKProcessObjects.h"
#include "support/ScriptedPrompts.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

class QPlainTextEdit;

// The process-wide file set opened in a folder of the test's own with the default stages, a plain window
// standing for the main window, and a script answering the windows' questions.
class InputWindowsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string Path(const QString& name) const { return folder.filePath(name).toStdString(); }
    QString WriteFile(const QString& name, const std::string& bytes) const;
    std::string ReadFile(const std::string& path) const;
    // The item count at the start of the record file on disk.
    std::uint32_t RecordsOnDisk() const;
    std::vector<double> StageValues() const;
    std::vector<std::string> Spellings() const;
    void AddItems(int count, const std::string& prefix);

    static QStringList MemoLines(const QPlainTextEdit* memo);
    // "w0\tq0\ta0" ... one line per new item.
    static std::string NewLines(int from, int count, const char* lineEnd);

    QTemporaryDir folder;
    ScriptedPrompts prompts;
    QWidget mainWindow;
    std::string recordFile;
    clsRecordArray& records = QKRecordCollection();
    clsQKStages& stages = QKStageCollection();
    clsQKLexoradManager& manager = QKUserDataManager();
};

inline constexpr double kSecond = 1.0 / 86400.0;
