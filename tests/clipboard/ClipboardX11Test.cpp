// Runs under an X server of its own: the copies come from xclip, another program, as a learner's copies
// from a browser or an editor do.
#include "ClipboardTestSupport.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

class ClipboardFromAnotherProgram : public ClipboardWatcher {
protected:
    // xclip keeps serving the copy from the background after it returns, until another copy replaces it.
    bool XclipCopy(const QString& file, const QString& type = QString()) {
        QStringList arguments{QStringLiteral("-selection"), QStringLiteral("clipboard")};
        if (!type.isEmpty())
            arguments << QStringLiteral("-t") << type;
        arguments << QStringLiteral("-i") << file;
        QProcess xclip;
        xclip.setStandardOutputFile(QProcess::nullDevice());
        xclip.start(QStringLiteral("xclip"), arguments);
        return xclip.waitForFinished(60000) && xclip.exitStatus() == QProcess::NormalExit &&
               xclip.exitCode() == 0;
    }

    QString WriteText(const QString& name, const QByteArray& utf8) {
        const QString path = m_inputs.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(utf8);
        return path;
    }

    QTemporaryDir m_inputs;
};

TEST_F(ClipboardFromAnotherProgram, TextIsSpokenWhileTheMarkIsOnAndAPictureNever) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));

    int before = m_changes;
    ASSERT_TRUE(XclipCopy(WriteText(QStringLiteral("off.txt"), "Not while the mark is off.")));
    ASSERT_TRUE(WaitForChange(before));
    EXPECT_EQ(Spoken(), 0);

    m_form->SetReadClipboard(true);
    EXPECT_TRUE(m_prompts.shown.isEmpty()) << "X11 tells every copy: nothing to tell the learner";
    const QString words = QStringLiteral(u"A naïve café owner.");
    const QString on = WriteText(QStringLiteral("on.txt"), words.toUtf8());
    // The same text copied twice is two copies, each spoken.
    for (int copy = 1; copy <= 2; ++copy) {
        before = m_changes;
        ASSERT_TRUE(XclipCopy(on));
        ASSERT_TRUE(WaitForChange(before));
        EXPECT_EQ(m_form->ClipboardText(), words);
        ASSERT_TRUE(WaitUntilSilent(*m_speech));
        EXPECT_EQ(Spoken(), copy);
        EXPECT_GT(ReadWav(File(copy)).samples, 0);
    }

    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString png = m_inputs.filePath(QStringLiteral("picture.png"));
    ASSERT_TRUE(picture.save(png));
    before = m_changes;
    ASSERT_TRUE(XclipCopy(png, QStringLiteral("image/png")));
    ASSERT_TRUE(WaitForChange(before));
    EXPECT_FALSE(m_speech->IsSpeaking());
    EXPECT_EQ(Spoken(), 2);
    EXPECT_EQ(m_form->ClipboardText(), words);

    m_form->SetReadClipboard(false);
    before = m_changes;
    ASSERT_TRUE(XclipCopy(WriteText(QStringLiteral("off-again.txt"), "Off again.")));
    ASSERT_TRUE(WaitForChange(before));
    EXPECT_EQ(Spoken(), 2);
}

} // namespace
