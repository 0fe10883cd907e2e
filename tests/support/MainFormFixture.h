#pragma once

#include "shell/LexoradMainForm.h"
#include "speech/QKSpeechStart.h"
#include "store/QKDateTime.h"
#include "sync/QKProcessObjects.h"
#include "support/ScriptedPrompts.h"
#include "support/SpeechTestSupport.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

struct TestItem {
    std::string spelling;
    double dueInSeconds; // negative: due already
    int stage = 0;
};

// A main window on the process-wide file set of a folder of the test's own, with the real speech engine
// writing its utterances into that folder, and a script answering its questions.
class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A file set with the default stages and these items, opened as the program's start opens one.
    std::string OpenSet(const std::vector<TestItem>& items);
    TFormMain& Form(bool withSpeech = true);
    // Waits until the welcome text or the last speaking has ended.
    void WaitSilent();
    int Utterances() const { return UtteranceCount(speechFolder()); }
    QString speechFolder() const { return folder.filePath(QStringLiteral("speech")); }
    std::string Path(const char* name) const {
        return folder.filePath(QString::fromLatin1(name)).toStdString();
    }

    static double Now() { return QKNow(); }
    static QColor TextColor(const QWidget* widget);
    std::vector<std::string> Spellings() const;

    QTemporaryDir folder;
    ScriptedPrompts prompts;
    QStringList opened; // documents the window asked the desktop to open
    std::unique_ptr<TFormMain> form;
    clsRecordArray& records = QKRecordCollection();
    clsQKStages& stages = QKStageCollection();
    clsQKLexoradManager& manager = QKUserDataManager();
};

inline constexpr double kSecond = 1.0 / 86400;
