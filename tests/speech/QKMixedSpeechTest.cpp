// A text of English and Chinese: each run of Chinese read by the Mandarin voice and the rest by the learner's
// English one, in order, as one utterance that a stop cuts; compared with espeak-ng's own renders of the
// runs.

#include "speech/QKEspeakSpeech.h"
#include "speech/QKSpeechStart.h"
#include "speech/QKTextScript.h"
#include "support/SpeechTestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

const QString kAmerican = QStringLiteral("gmw/en-US");
const QString kMandarin = QStringLiteral("sit/cmn");
const QString kScottish = QStringLiteral("gmw/en-GB-scotland");
// The voices whose reading of the English runs a mixed text is told apart by; the learner's is among them.
const QStringList kReaders{kAmerican, kScottish, QStringLiteral("gmw/en-029"), kMandarin};

struct RunsCase {
    const char16_t* text;
    std::vector<std::pair<const char16_t*, bool>> runs; // text, Chinese
};

TEST(ScriptRuns, ChineseRunsAndTheRestInOrder) {
    const RunsCase cases[] = {
        {u"an apple a day keeps the doctor away 一天一个苹果医生远离我",
         {{u"an apple a day keeps the doctor away ", false}, {u"一天一个苹果医生远离我", true}}},
        // Latin punctuation between Chinese characters is theirs.
        {u"单词/句子/段落", {{u"单词/句子/段落", true}}},
        {u"单词 / 句子", {{u"单词 / 句子", true}}},
        {u"apple 苹果", {{u"apple ", false}, {u"苹果", true}}},
        {u"我爱 NY", {{u"我爱", true}, {u" NY", false}}},
        {u"我爱你 NY!", {{u"我爱你", true}, {u" NY!", false}}},
        // A number that touches a Chinese character counts in Chinese, one that stands apart in English.
        {u"3个苹果 and 2 pears", {{u"3个苹果", true}, {u" and 2 pears", false}}},
        {u"iPhone 15 很贵", {{u"iPhone 15 ", false}, {u"很贵", true}}},
        // Punctuation goes with the script it touches; CJK punctuation and full-width forms are Chinese.
        {u"苹果, apple (fruit)", {{u"苹果,", true}, {u" apple (fruit)", false}}},
        {u"apple, 苹果。Pear（梨）",
         {{u"apple, ", false}, {u"苹果。", true}, {u"Pear", false}, {u"（梨）", true}}},
        {u"apple(苹果)", {{u"apple", false}, {u"(苹果)", true}}},
        // Beyond the basic plane, and a combining accent on a Latin letter.
        {u"𠀀𠀁 a", {{u"𠀀𠀁", true}, {u" a", false}}},
        {u"cafe\u0301 咖啡", {{u"cafe\u0301 ", false}, {u"咖啡", true}}},
        // No letters at all, and nothing: one English run, so that the empty text is still spoken.
        {u"2024, 12:30 ...", {{u"2024, 12:30 ...", false}}},
        {u"", {{u"", false}}},
    };
    for (const RunsCase& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        QList<QKScriptRun> expected;
        for (const auto& [run, chinese] : c.runs)
            expected.append({QString::fromUtf16(run), chinese});
        const QList<QKScriptRun> runs = QKScriptRuns(text);
        EXPECT_EQ(runs, expected) << text.toStdString();
        QString whole;
        for (const QKScriptRun& run : runs)
            whole += run.text;
        EXPECT_EQ(whole, text);
    }
}

// The real engine writing its utterances into a folder of the test's own, with the learner's voice.
class MixedSpeech : public ::testing::Test {
protected:
    void Start(const QString& voice) {
        ASSERT_TRUE(m_folder.isValid());
        QKSpeechOptions options;
        options.outputFolder = m_folder.path();
        options.voice = voice;
        QKSpeechStart start = QKEspeakSpeech::Create(options);
        ASSERT_EQ(start.outcome, QKSpeechStart::Outcome::Started) << start.error.toStdString();
        m_speech = std::move(start.speech);
        m_speech->SetSpeed(150);
    }

    QString Spoken(int number) const { return UtterancePath(m_folder.path(), number); }
    // espeak-ng's own render of one run, in the references' folder.
    QString Reference(const QString& voice, const QString& text) {
        const QString path = m_references.filePath(QStringLiteral("%1.wav").arg(++m_renders));
        EXPECT_TRUE(EspeakRender(voice, text, path));
        return path;
    }

    QTemporaryDir m_folder;
    QTemporaryDir m_references;
    int m_renders = 0;
    std::unique_ptr<QKSpeech> m_speech;
};

struct MixedCase {
    const char* name;
    const char* voice;
    const char16_t* text;
};

class MixedText : public MixedSpeech, public ::testing::WithParamInterface<MixedCase> {};

TEST_P(MixedText, SoundsLikeTheRunsReadInTurnByTheirVoices) {
    const QString voice = QString::fromLatin1(GetParam().voice);
    const QString text = QString::fromUtf16(GetParam().text);
    Start(voice);
    ASSERT_TRUE(m_speech);
    m_speech->SpeakText(text);
    ASSERT_TRUE(WaitUntilSilent(*m_speech));
    ASSERT_EQ(UtteranceCount(m_folder.path()), 1) << "one utterance";
    const WavInfo spoken = ReadWav(Spoken(1));
    ASSERT_TRUE(spoken.valid);

    // espeak-ng's own renders of the runs, the English ones by each voice in turn, played one after the
    // other; and the whole text by the learner's voice alone, as it was read before.
    std::map<QString, QStringList> readings;
    for (const QString& english : kReaders)
        for (const QKScriptRun& run : QKScriptRuns(text))
            readings[english] << Reference(run.chinese ? kMandarin : english, run.text);
    const QString wholeInEnglish = Reference(voice, text);
    ASSERT_GE(readings[voice].size(), 2) << "the learner's voice is among the readers";
    double partsSeconds = 0;
    for (const QString& part : readings[voice])
        partsSeconds += ReadWav(part).Seconds();

    // The English voice alone says "Chinese letter" for each character and takes far longer.
    EXPECT_NEAR(spoken.Seconds(), partsSeconds, 0.02 * partsSeconds)
        << "the English voice alone takes " << ReadWav(wholeInEnglish).Seconds() << " s";
    // The engine carries its pitch from one text into the next, so the runs never match their own renders
    // sample for sample; the learner's voice with Mandarin is the reading nearest to what was spoken.
    const double expected = RenderDistance(Spoken(1), readings[voice]);
    for (const auto& [other, parts] : readings) {
        if (other == voice)
            continue;
        EXPECT_LT(expected, RenderDistance(Spoken(1), parts))
            << "English runs read by " << other.toStdString();
    }
    EXPECT_LT(expected, RenderDistance(Spoken(1), {wholeInEnglish}));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MixedText,
    ::testing::Values(MixedCase{"American", "gmw/en-US",
                                u"an apple a day keeps the doctor away 一天一个苹果医生远离我"},
                      // The learner's voice reads the English, back and forth between the two.
                      MixedCase{"ScottishBackAndForth", "gmw/en-GB-scotland",
                                u"苹果 means apple, 香蕉 means banana 一天一个"}),
    [](const ::testing::TestParamInfo<MixedCase>& info) { return std::string(info.param.name); });

TEST_F(MixedSpeech, AStopCutsTheUtteranceWhereverItStandsAndTheNextTextIsEnglishAgain) {
    Start(kAmerican);
    ASSERT_TRUE(m_speech);
    const QString english = QStringLiteral("an apple a day keeps the doctor away ");
    const QString chinese = QStringLiteral(u"一天一个苹果医生远离我。");
    const std::int64_t englishBytes = 2 * ReadWav(Reference(kAmerican, english)).samples;
    QString text;
    for (int i = 0; i < 6; ++i)
        text += english + chinese;

    // Cut once in the first English run and once after the voice changed to Mandarin.
    for (const std::int64_t cutAfter : {std::int64_t{1}, englishBytes + 4096}) {
        const int number = UtteranceCount(m_folder.path()) + 1;
        m_speech->SpeakText(text);
        ASSERT_TRUE(WaitUntil([&] { return RenderedBytes(Spoken(number)) >= cutAfter; }));
        m_speech->StopSpeaking();
        EXPECT_FALSE(m_speech->IsSpeaking());
        const WavInfo cut = ReadWav(Spoken(number));
        EXPECT_TRUE(cut.valid) << number;
        EXPECT_LT(cut.samples, 4 * englishBytes / 2) << "the whole text runs about twelve times as long";

        // Nothing of the cut text follows: the next one is English in the learner's voice, and alone.
        m_speech->SpeakText(QStringLiteral("Again, please."));
        ASSERT_TRUE(WaitUntilSilent(*m_speech));
        EXPECT_EQ(ReadWav(Spoken(number)).samples, cut.samples) << number;
        EXPECT_EQ(UtteranceCount(m_folder.path()), number + 1);
        EXPECT_EQ(NearestVoice(Spoken(number + 1), QStringLiteral("Again, please."), {kAmerican, kMandarin}),
                  kAmerican);
    }
}

TEST_F(MixedSpeech, TextsInTwoVoicesWithoutAStopFollowEachOtherWhole) {
    // The engine loads a voice at once: the Chinese text waits for the English one to end instead of
    // changing its voice halfway.
    Start(kAmerican);
    ASSERT_TRUE(m_speech);
    const QString english = QString::fromLatin1(kSentence);
    const QString chinese = QStringLiteral(u"一天一个苹果医生远离我");
    m_speech->SpeakText(english);
    m_speech->SpeakText(chinese);
    ASSERT_TRUE(WaitUntilSilent(*m_speech));
    ASSERT_EQ(UtteranceCount(m_folder.path()), 2);
    const WavInfo first = ReadWav(Spoken(1));
    EXPECT_NEAR(first.Seconds(), ReadWav(Reference(kAmerican, english)).Seconds(), 0.05) << "spoken whole";
    EXPECT_EQ(NearestVoice(Spoken(1), english, {kAmerican, kMandarin}), kAmerican);
    EXPECT_EQ(NearestVoice(Spoken(2), chinese, {kAmerican, kMandarin}), kMandarin);
}

} // namespace
