#pragma once

#include "clipboard/LexoradClipboardForm.h"
#include "speech/QKEspeakSpeech.h"
#include "support/ScriptedPrompts.h"
#include "support/SpeechTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// A clipboard watcher speaking through the real engine into a folder of WAV files, and a count of the
// clipboard's change notifications. The watcher is connected first, so once the count has moved the watcher
// has handled that change.
class ClipboardWatcher : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        QKSpeechOptions options;
        options.outputFolder = m_folder.path();
        QKSpeechStart start = QKEspeakSpeech::Create(options);
        ASSERT_EQ(start.outcome, QKSpeechStart::Outcome::Started) << start.error.toStdString();
        m_speech = std::move(start.speech);
        m_form = std::make_unique<TFormClipboard>(m_prompts);
        m_form->SetSpeech(m_speech.get());
        QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, m_form.get(),
                         [this] { ++m_changes; });
    }

    void TearDown() override {
        m_form.reset();
        m_speech.reset();
    }

    // Waits until the watcher has seen the next change after `before`.
    bool WaitForChange(int before) {
        return WaitUntil([&] { return m_changes > before; });
    }
    int Spoken() const { return UtteranceCount(m_folder.path()); }
    QString File(int number) const { return UtterancePath(m_folder.path(), number); }

    QTemporaryDir m_folder;
    ScriptedPrompts m_prompts;
    std::unique_ptr<QKSpeech> m_speech;
    std::unique_ptr<TFormClipboard> m_form;
    int m_changes = 0;
};
