#include "speech/QKEspeakSpeech.h"

#include "speech/QKSpeechStart.h"
#include "store/QKCodePage.h"
#include "support/SpeechTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <clocale>
#include <gtest/gtest.h>
#include <string>

namespace {

// The real engine, writing its utterances into a folder of the test's own.
class EspeakSpeech : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        QKSpeechOptions options;
        options.outputFolder = m_folder.path();
        QKSpeechStart start = QKEspeakSpeech::Create(options);
        ASSERT_EQ(start.outcome, QKSpeechStart::Outcome::Started) << start.error.toStdString();
        m_speech = std::move(start.speech);
        m_speech->SetSpeed(150);
    }

    QString File(int number) const { return UtterancePath(m_folder.path(), number); }
    WavInfo Wav(int number) const { return ReadWav(File(number)); }

    // Speaks and waits for the end; returns the length of the file made.
    double SpeakFully(const std::string& text, int number) {
        m_speech->Speak(text);
        EXPECT_TRUE(WaitUntilSilent(*m_speech));
        const WavInfo wav = Wav(number);
        EXPECT_TRUE(wav.valid) << number;
        return wav.Seconds();
    }

    QTemporaryDir m_folder;
    std::unique_ptr<QKSpeech> m_speech;
};

TEST_F(EspeakSpeech, EachUtteranceGetsItsOwnFileAndALongerTextALongerOne) {
    // Spoken one after the other without a stop: both are rendered, in order.
    m_speech->Speak("Yes.");
    m_speech->Speak(kSentence);
    ASSERT_TRUE(WaitUntilSilent(*m_speech));

    EXPECT_EQ(UtteranceCount(m_folder.path()), 2);
    const WavInfo shortWav = Wav(1);
    const WavInfo longWav = Wav(2);
    ASSERT_TRUE(shortWav.valid);
    ASSERT_TRUE(longWav.valid);
    EXPECT_GT(shortWav.samples, 0);
    EXPECT_GT(longWav.Seconds(), 3 * shortWav.Seconds());
}

TEST_F(EspeakSpeech, IsSpeakingWhileTheFileIsRenderedAndNotAfter) {
    EXPECT_FALSE(m_speech->IsSpeaking());
    m_speech->Speak(kSentence);
    EXPECT_TRUE(m_speech->IsSpeaking());

    // Rendering goes at the pace of speech: part of the file is there while the speech is still going on.
    bool sawPartialFile = false;
    ASSERT_TRUE(WaitUntil([&] {
        if (m_speech->IsSpeaking() && RenderedBytes(File(1)) > 0)
            sawPartialFile = true;
        return !m_speech->IsSpeaking();
    }));
    EXPECT_TRUE(sawPartialFile);

    // Once silent, the file is complete and nothing else follows.
    const WavInfo wav = Wav(1);
    EXPECT_TRUE(wav.valid);
    EXPECT_GT(wav.Seconds(), 1.5);
    EXPECT_FALSE(m_speech->IsSpeaking());
    EXPECT_EQ(UtteranceCount(m_folder.path()), 1);
}

TEST_F(EspeakSpeech, SpeedThreeHundredSpeaksClearlyFasterAndSurvivesAStop) {
    const double atStartSpeed = SpeakFully(kSentence, 1);

    // The learner changes the speed while a text is being spoken, and the next answer stops that text:
    // the new speed must hold for the text spoken after the stop.
    m_speech->Speak(kSentence);
    ASSERT_TRUE(WaitUntil([&] { return RenderedBytes(File(2)) > 0; }));
    m_speech->SetSpeed(300);
    m_speech->StopSpeaking();
    const double atDoubleSpeed = SpeakFully(kSentence, 3);

    EXPECT_EQ(m_speech->Speed(), 300);
    EXPECT_GT(atDoubleSpeed, 0.0);
    EXPECT_LT(atDoubleSpeed, 0.7 * atStartSpeed);
}

TEST_F(EspeakSpeech, SpeedIsClampedToTheEngineRange) {
    const struct {
        int asked;
        int held;
    } cases[] = {{1000, QKEspeakSpeech::kMaximumSpeed},
                 {300, 300},
                 {150, 150},
                 {50, QKEspeakSpeech::kMinimumSpeed},
                 {-5, QKEspeakSpeech::kMinimumSpeed}};
    for (const auto& c : cases) {
        m_speech->SetSpeed(c.asked);
        EXPECT_EQ(m_speech->Speed(), c.held) << c.asked;
    }
}

TEST_F(EspeakSpeech, StopSilencesAtOnceAndCutsTheFileWhereSpeechStood) {
    const double once = SpeakFully(kSentence, 1);

    std::string longText;
    for (int i = 0; i < 12; ++i)
        longText += std::string(kSentence) + " ";
    m_speech->Speak(longText);
    ASSERT_TRUE(WaitUntil([&] { return RenderedBytes(File(2)) > 0; }));
    m_speech->StopSpeaking();
    EXPECT_FALSE(m_speech->IsSpeaking());

    const WavInfo cut = Wav(2);
    EXPECT_TRUE(cut.valid);
    EXPECT_GT(cut.samples, 0);
    EXPECT_LT(cut.Seconds(), 3 * once); // the full text would run about twelve times as long

    // The engine takes the next text as usual.
    EXPECT_GT(SpeakFully("Again.", 3), 0.0);
}

TEST_F(EspeakSpeech, CodePageBytesAreSpokenAsTheTextTheyStandFor) {
    // 0x80 is the euro sign in CP1252 and no character at all in UTF-8. The engine renders the same text to
    // within a few samples, never byte for byte, so lengths are compared.
    const std::string previous = QKCodePage::Name();
    QKCodePage::SetName("CP1252");
    const double fromBytes = SpeakFully("100 \x80", 1);
    QKCodePage::SetName(previous);

    m_speech->SpeakText(QStringLiteral(u"100 €"));
    ASSERT_TRUE(WaitUntilSilent(*m_speech));
    m_speech->SpeakText(QString::fromUtf8("100 \x80"));
    ASSERT_TRUE(WaitUntilSilent(*m_speech));

    const double asText = Wav(2).Seconds();
    const double misread = Wav(3).Seconds();
    EXPECT_NEAR(fromBytes, asText, 0.05);
    EXPECT_GT(fromBytes, misread + 0.2); // "euro" is spoken
}

TEST(SpeechStart, SpeaksTheWelcomeAtSpeed150IntoTheFolderFromTheEnvironment) {
    QTemporaryDir folder;
    const QString speechDir = QDir(folder.path()).filePath(QStringLiteral("not yet made"));
    qputenv("QKLEXORAD_SPEECH_DIR", speechDir.toLocal8Bit());
    QKSpeechStart start = QKStartSpeech();
    qunsetenv("QKLEXORAD_SPEECH_DIR");

    ASSERT_EQ(start.outcome, QKSpeechStart::Outcome::Started) << start.error.toStdString();
    ASSERT_TRUE(start.speech);
    EXPECT_TRUE(start.error.isEmpty());
    EXPECT_EQ(start.speech->Speed(), 150);
    EXPECT_EQ(start.speech->Enabled(), 1);
    EXPECT_TRUE(start.speech->IsSpeaking());
    ASSERT_TRUE(WaitUntilSilent(*start.speech));
    const WavInfo welcome = ReadWav(UtterancePath(speechDir, 1));
    EXPECT_TRUE(welcome.valid);
    EXPECT_GT(welcome.Seconds(), 1.0);
    EXPECT_EQ(UtteranceCount(speechDir), 1);
}

TEST(SpeechStart, AnEngineWithoutItsDataGivesNoSpeechObjectButSaysWhy) {
    QTemporaryDir folder;
    const QString brokenData = QDir(folder.path()).filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(QDir(brokenData).filePath(QStringLiteral("espeak-ng-data"))));
    QKSpeechOptions options;
    options.outputFolder = folder.path();
    options.dataFolder = brokenData;

    const QKSpeechStart start = QKStartSpeech(options);
    if (start.outcome == QKSpeechStart::Outcome::Started)
        GTEST_SKIP() << "the engine was already running in this process; ctest runs each test on its own";
    EXPECT_EQ(start.outcome, QKSpeechStart::Outcome::EngineFailed);
    EXPECT_FALSE(start.speech);
    EXPECT_TRUE(start.error.contains(QLatin1String("phontab"))) << start.error.toStdString();

    // The failure leaves nothing behind: with its data the engine starts.
    options.dataFolder.clear();
    const QKSpeechStart retry = QKStartSpeech(options);
    EXPECT_EQ(retry.outcome, QKSpeechStart::Outcome::Started) << retry.error.toStdString();
}

TEST(SpeechStart, ObjectFailuresGiveNoSpeechObjectButSayWhy) {
    QTemporaryDir folder;
    const QString notAFolder = QDir(folder.path()).filePath(QStringLiteral("plain file"));
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QKSpeechOptions fileAsFolder;
    fileAsFolder.outputFolder = notAFolder;

    const QKSpeechStart refused = QKStartSpeech(fileAsFolder);
    EXPECT_EQ(refused.outcome, QKSpeechStart::Outcome::ObjectFailed);
    EXPECT_FALSE(refused.speech);
    EXPECT_TRUE(refused.error.contains(notAFolder)) << refused.error.toStdString();

    // The refusal leaves the engine free; while it is in use, a second object is refused.
    QKSpeechOptions good;
    good.outputFolder = folder.path();
    const QKSpeechStart first = QKEspeakSpeech::Create(good);
    ASSERT_EQ(first.outcome, QKSpeechStart::Outcome::Started) << first.error.toStdString();
    const QKSpeechStart second = QKEspeakSpeech::Create(good);
    EXPECT_EQ(second.outcome, QKSpeechStart::Outcome::ObjectFailed);
    EXPECT_FALSE(second.speech);
    EXPECT_FALSE(second.error.isEmpty());
}

TEST(SpeechStart, LeavesTheLocaleOfTheProgramAsItWas) {
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.utf8"), nullptr);
    QTemporaryDir folder;
    QKSpeechOptions options;
    options.outputFolder = folder.path();
    const QKSpeechStart start = QKEspeakSpeech::Create(options);
    ASSERT_EQ(start.outcome, QKSpeechStart::Outcome::Started);
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C.utf8");
}

} // namespace
