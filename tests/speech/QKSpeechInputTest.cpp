// Runs under an X server of its own: the learner's keys come from another process, as real input does.
#include "speech/QKEspeakSpeech.h"
#include "speech/QKSpeechWait.h"
#include "support/SpeechTestSupport.h"

#include <QApplication>
#include <QEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class KeyCounter final : public QObject {
public:
    int presses = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && watched->isWidgetType())
            ++presses;
        return QObject::eventFilter(watched, event);
    }
};

TEST(SpeechWaitInput, KeysPressedDuringTheSpeechWaitForItsEnd) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QTemporaryDir folder;
    QKSpeechOptions options;
    options.outputFolder = folder.path();
    QKSpeechStart start = QKEspeakSpeech::Create(options);
    ASSERT_EQ(start.outcome, QKSpeechStart::Outcome::Started) << start.error.toStdString();
    QKSpeech& speech = *start.speech;

    QWidget window;
    window.resize(200, 100);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    KeyCounter keys;
    qApp->installEventFilter(&keys);

    speech.Speak(kSentence);
    // The key reaches this program's connection before the wait begins, so it is waiting all through it.
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("a")}), 0);
    QKWaitForSpeechEnd(&speech);

    EXPECT_FALSE(speech.IsSpeaking());
    EXPECT_EQ(keys.presses, 0);
    // Held, not lost: the key arrives once the speech has ended.
    EXPECT_TRUE(WaitUntil([&] { return keys.presses == 1; }, std::chrono::seconds(30)));
    qApp->removeEventFilter(&keys);
}

} // namespace
