/*
 * Checks which voices the real engine offers and accepts, and which voice reads a text. StartWith
 * makes a speech object that writes its utterances into a temporary folder; NearestVoice then
 * compares an utterance with the candidate voices, so the voice is judged by the sound and not by
 * what Voice() reports.
 */
#include "speech/QKEspeakSpeech.h"
#include "speech/QKSpeechStart.h"
#include "support/SpeechTestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kAmerican = QStringLiteral("gmw/en-US");
const QString kBritish = QStringLiteral("gmw/en");
const QString kMandarin = QStringLiteral("sit/cmn");
// The voices a render is told apart from: the English ones learners ask for, and Mandarin.
const QStringList kCandidates = {kAmerican,
                                 kBritish,
                                 QStringLiteral("gmw/en-GB-x-rp"),
                                 QStringLiteral("gmw/en-GB-scotland"),
                                 QStringLiteral("gmw/en-029"),
                                 kMandarin};
// Accents part on these words: the r of "water", "party" and "car", and the vowel of "after" and
// "can't".
const QString kEnglish = QStringLiteral("Water, after the party, I can't find the car.");
const QString kChinese = QStringLiteral(u"单词/句子/段落");

// Returns null when the engine does not start. The check here only records the failure, since
// ASSERT cannot be used in a function that returns a value, so each caller asserts the pointer
// before using it.
std::unique_ptr<QKSpeech> StartWith(const QString& folder, const QString& voice) {
    QKSpeechOptions options;
    options.outputFolder = folder;
    options.voice = voice;
    QKSpeechStart start = QKEspeakSpeech::Create(options);
    EXPECT_EQ(start.outcome, QKSpeechStart::Outcome::Started) << start.error.toStdString();
    if (start.speech)
        start.speech->SetSpeed(150);
    return std::move(start.speech);
}

TEST(Voice, TheEnglishVoicesAreTheEngineOnesAndOnlyThoseCanBeChosen) {
    QTemporaryDir folder;
    const std::unique_ptr<QKSpeech> speech = StartWith(folder.path(), QString());
    ASSERT_TRUE(speech);
    EXPECT_EQ(speech->Voice(), kAmerican) << "the default";

    QStringList identifiers;
    for (const QKVoice& voice : speech->EnglishVoices()) {
        identifiers << voice.identifier;
        EXPECT_TRUE(voice.name.startsWith(QLatin1String("English"))) << voice.name.toStdString();
    }
    // The first five candidates are the English ones; Mandarin must stay last in the list for this
    // slice to hold.
    for (const QString& english : kCandidates.mid(0, 5))
        EXPECT_TRUE(identifiers.contains(english)) << english.toStdString();
    EXPECT_FALSE(identifiers.contains(kMandarin));

    // Starts from a voice other than the default, so that a refusal which fell back to the default
    // would show as well as one which took the bad name.
    speech->SetVoice(kBritish);
    for (const QString& refused : {kMandarin, QStringLiteral("gmw/en-nowhere"), QString()}) {
        speech->SetVoice(refused);
        EXPECT_EQ(speech->Voice(), kBritish) << refused.toStdString();
    }
}

// A speech object started with the stored choice, as each start of the program does: English in that
// voice, Chinese in Mandarin, and English again in the chosen voice after the switch.
class VoiceOfText : public ::testing::TestWithParam<const char*> {};

TEST_P(VoiceOfText, EnglishInTheChosenVoiceChineseInMandarin) {
    QTemporaryDir folder;
    const QString chosen = QString::fromLatin1(GetParam());
    const std::unique_ptr<QKSpeech> speech = StartWith(folder.path(), chosen);
    ASSERT_TRUE(speech);
    const QString texts[] = {kEnglish, kChinese, kEnglish};
    const QString expected[] = {chosen, kMandarin, chosen};
    // Utterance files count from 1, so text i is read back from file i + 1; this holds only while
    // each text makes exactly one utterance. The third text repeats the first, to show that
    // Mandarin does not stay on after the Chinese one.
    for (int i = 0; i < 3; ++i) {
        speech->StopSpeaking();
        speech->SpeakText(texts[i]);
        ASSERT_TRUE(WaitUntilSilent(*speech));
        EXPECT_EQ(NearestVoice(UtterancePath(folder.path(), i + 1), texts[i], kCandidates), expected[i])
            << "utterance " << i + 1;
    }
}

// Each voice here must also stand in kCandidates, or it could never be found the nearest.
INSTANTIATE_TEST_SUITE_P(Voices, VoiceOfText,
                         ::testing::Values("gmw/en-US", "gmw/en", "gmw/en-GB-x-rp", "gmw/en-GB-scotland",
                                           "gmw/en-029"));

} // namespace
