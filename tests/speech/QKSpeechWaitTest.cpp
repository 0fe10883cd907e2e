/*
 * Checks QKWaitForSpeechEnd from two sides. A scripted speech object that counts its queries shows
 * how often the wait asks; the real engine, writing into a temporary folder, shows that a window
 * and a timer are still served while the wait blocks its caller.
 */
#include "speech/QKSpeechWait.h"

#include "speech/QKEspeakSpeech.h"
#include "support/SpeechTestSupport.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Says it is speaking for a given number of queries, then silent; counts the queries.
class ScriptedSpeech final : public QKSpeech {
public:
    explicit ScriptedSpeech(int speakingQueries) : m_speakingQueries(speakingQueries) {}
    void Register(const QString&, const QString&) override {}
    void SpeakText(const QString&) override {}
    void StopSpeaking() override {}
    void SetSpeed(int) override {}
    int Speed() const override { return 150; }
    void SetEnabled(int) override {}
    int Enabled() const override { return 1; }
    // Counts before it compares, so a script of 1 answers true, then false. The count is mutable
    // because the query is const.
    bool IsSpeaking() const override { return ++m_queries <= m_speakingQueries; }
    QList<QKVoice> EnglishVoices() const override { return {}; }
    void SetVoice(const QString&) override {}
    QString Voice() const override { return {}; }
    int Queries() const { return m_queries; }

private:
    const int m_speakingQueries;
    mutable int m_queries = 0;
};

// Holds only a reference, so the speech object must outlive the window; the test declares it first
// for that reason.
class PaintWatcher final : public QWidget {
public:
    explicit PaintWatcher(const QKSpeech& speech) : m_speech(speech) { resize(120, 80); }
    bool paintedWhileSpeaking = false;

protected:
    void paintEvent(QPaintEvent*) override {
        if (m_speech.IsSpeaking())
            paintedWhileSpeaking = true;
    }

private:
    const QKSpeech& m_speech;
};

TEST(SpeechWait, AsksAtOnceThenAfterEachPauseUntilSilent) {
    for (const int speakingQueries : {0, 1, 3}) {
        ScriptedSpeech speech(speakingQueries);
        QKWaitForSpeechEnd(&speech, std::chrono::milliseconds(10));
        // One query more than the script says, for the one that finds silence: 0 gives 1, 3 gives
        // 4.
        EXPECT_EQ(speech.Queries(), speakingQueries + 1) << speakingQueries;
    }
    QKWaitForSpeechEnd(nullptr); // no speech object: nothing to wait for
}

TEST(SpeechWait, KeepsWindowsPaintedAndTimersRunningUntilTheSpeechEnds) {
    QTemporaryDir folder;
    QKSpeechOptions options;
    options.outputFolder = folder.path();
    QKSpeechStart start = QKEspeakSpeech::Create(options);
    ASSERT_EQ(start.outcome, QKSpeechStart::Outcome::Started) << start.error.toStdString();
    QKSpeech& speech = *start.speech;

    PaintWatcher window(speech);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    speech.Speak(kSentence);
    bool timerRanWhileSpeaking = false;
    // Fires only if the wait runs the event loop. The update asks for a paint that needs the loop
    // again before the speech ends; the paint at showing came before Speak and cannot stand in for
    // it.
    QTimer::singleShot(100, [&] {
        timerRanWhileSpeaking = speech.IsSpeaking();
        window.update();
    });

    QKWaitForSpeechEnd(&speech);

    EXPECT_FALSE(speech.IsSpeaking());
    EXPECT_TRUE(timerRanWhileSpeaking);
    EXPECT_TRUE(window.paintedWhileSpeaking);
    EXPECT_TRUE(ReadWav(UtterancePath(folder.path(), 1)).valid);
}

} // namespace
