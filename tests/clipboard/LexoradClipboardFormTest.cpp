/*
 * Checks that the clipboard watcher speaks plain text copied within this program while its mark is
 * on, passes over other copies, and drops a running speech for a newer copy. Each copy goes
 * through the application's clipboard, and the count of changes tells when the watcher has dealt
 * with it. The result is then read from the form's text and from the WAV files, one for each
 * utterance.
 */
#include "ClipboardTestSupport.h"

#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <functional>
#include <string>

namespace {

void Copy(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

TEST_F(ClipboardWatcher, SpeaksCopiedTextOnlyWhileTheMarkIsOn) {
    EXPECT_FALSE(m_form->ReadClipboard());
    EXPECT_EQ(m_form->objectName(), QStringLiteral("FormClipboard"));
    EXPECT_FALSE(m_form->isVisible());

    // The count is taken before the copy; taken after it, a change already told would be missed
    // and the wait would run out.
    int before = m_changes;
    Copy(QStringLiteral("Not while the mark is off."));
    ASSERT_TRUE(WaitForChange(before));
    EXPECT_EQ(Spoken(), 0);
    EXPECT_TRUE(m_form->ClipboardText().isEmpty());

    m_form->SetReadClipboard(true);
    EXPECT_TRUE(m_prompts.shown.isEmpty()) << "every copy is heard here: nothing to tell";
    before = m_changes;
    Copy(QStringLiteral("Read this."));
    ASSERT_TRUE(WaitForChange(before));
    EXPECT_EQ(m_form->ClipboardText(), QStringLiteral("Read this."));
    ASSERT_TRUE(WaitUntilSilent(*m_speech));
    EXPECT_EQ(Spoken(), 1);
    EXPECT_GT(ReadWav(File(1)).samples, 0);

    m_form->SetReadClipboard(false);
    before = m_changes;
    Copy(QStringLiteral("Off again."));
    ASSERT_TRUE(WaitForChange(before));
    EXPECT_EQ(Spoken(), 1);
    // With the mark off the form keeps the last text it read.
    EXPECT_EQ(m_form->ClipboardText(), QStringLiteral("Read this."));
}

TEST_F(ClipboardWatcher, CopiesThatAreNoPlainTextSpeakNothing) {
    QTemporaryDir files;
    const struct {
        const char* name;
        // Each case makes one copy that must leave both the form's text and the count of
        // utterances as they were, so the cases can share one watcher.
        std::function<void()> copy;
    } cases[] = {
        {"picture",
         [] {
             QImage picture(16, 16, QImage::Format_RGB32);
             picture.fill(Qt::red);
             QGuiApplication::clipboard()->setImage(picture);
         }},
        {"files",
         [&] {
             // The clipboard takes ownership of the data, so it is not deleted here.
             auto* data = new QMimeData;
             const QString path = files.filePath(QStringLiteral("words.txt"));
             data->setUrls({QUrl::fromLocalFile(path)});
             data->setText(path); // file managers offer the paths as text too
             QGuiApplication::clipboard()->setMimeData(data);
         }},
        {"empty text", [] { Copy(QString()); }},
        {"text without a speech object",
         [this] {
             m_form->SetSpeech(nullptr);
             Copy(QStringLiteral("Nobody to say it."));
         }},
    };
    m_form->SetReadClipboard(true);
    for (const auto& c : cases) {
        const int before = m_changes;
        c.copy();
        ASSERT_TRUE(WaitForChange(before)) << c.name;
        // The last case takes the speech object away; putting it back after each case keeps the
        // cases independent of their order.
        m_form->SetSpeech(m_speech.get());
        EXPECT_FALSE(m_speech->IsSpeaking()) << c.name;
        EXPECT_EQ(Spoken(), 0) << c.name;
        EXPECT_TRUE(m_form->ClipboardText().isEmpty()) << c.name;
    }
}

TEST_F(ClipboardWatcher, ANewCopyStopsTheSpeechInProgressAndIsSpokenFromItsStart) {
    std::string longText;
    for (int i = 0; i < 12; ++i)
        longText += std::string(kSentence) + " ";
    m_form->SetReadClipboard(true);
    Copy(QString::fromStdString(longText));
    // Waits for sound in the first file, so that the second copy really interrupts a speech and
    // does not merely come before it.
    ASSERT_TRUE(WaitUntil([&] { return RenderedBytes(File(1)) > 0; }));

    Copy(QStringLiteral("Word."));
    // No wait here: the watcher has to take the new text while the copy is being made.
    EXPECT_EQ(m_form->ClipboardText(), QStringLiteral("Word."));
    ASSERT_TRUE(WaitUntilSilent(*m_speech));

    const WavInfo stopped = ReadWav(File(1));
    const WavInfo word = ReadWav(File(2));
    // A speech cut off must still leave a complete WAV file, only a shorter one.
    EXPECT_TRUE(stopped.valid);
    EXPECT_LT(stopped.Seconds(), 10.0); // the whole text runs for about a minute
    EXPECT_TRUE(word.valid);
    EXPECT_GT(word.samples, 0);
    EXPECT_EQ(Spoken(), 2);
}

} // namespace
