// The engine started early on a thread of its own, in a process of its own so that no other test has started
// it before: the thread that waits keeps its locale meanwhile, and speech made afterwards is real speech.
#include "speech/QKSpeechWarmUp.h"

#include "speech/QKEspeakSpeech.h"
#include "speech/QKSpeechStart.h"
#include "support/SpeechTestSupport.h"

#include <QTemporaryDir>
#include <clocale>
#include <gtest/gtest.h>
#include <langinfo.h>
#include <string>

TEST(SpeechWarmUp, TheWaitingThreadKeepsItsLocaleUntilTheEngineHasStartedAndThenSpeaks) {
    // A process still in the "C" locale keeps the UTF-8 one the engine sets, as a start on this thread does;
    // so the engine's switch shows here as a change of the character set.
    ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
    const std::string before = nl_langinfo(CODESET);
    ASSERT_NE(before, "UTF-8");

    QKSpeechWarmUp warmUp(QString{});
    // Returns once the engine runs, whichever thread started it; the switch has been made by then.
    QKEspeakSpeech::StartEngineEarly(QString{});
    EXPECT_EQ(nl_langinfo(CODESET), before) << "the engine's locale reached the waiting thread";
    warmUp.Wait();
    EXPECT_EQ(std::string(nl_langinfo(CODESET)), "UTF-8");
    warmUp.Wait(); // a second wait has nothing left to do

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QKSpeechOptions options;
    options.outputFolder = folder.path();
    QKSpeechStart start = QKStartSpeech(options);
    ASSERT_EQ(start.outcome, QKSpeechStart::Outcome::Started) << start.error.toStdString();
    ASSERT_TRUE(WaitUntilSilent(*start.speech));
    const WavInfo welcome = ReadWav(UtterancePath(folder.path(), 1));
    EXPECT_TRUE(welcome.valid);
    EXPECT_GT(welcome.Seconds(), 1.0);
}
