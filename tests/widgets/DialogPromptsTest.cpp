// The platform's own file dialog as the learner meets it: a name typed without its extension.

#include "input/LexoradInputManager.h"
#include "store/QKMemoryManager.h"
#include "sync/QKProcessObjects.h"
#include "widgets/QKDialogPrompts.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Answers the next file dialog as the learner would: goes to a folder, types a name and presses Return. A
// message that the dialog raises about the name is kept and closed, and a dialog still open after Return is
// cancelled, so that a refused name ends the question instead of leaving it waiting.
class TypeIntoFileDialog {
public:
    TypeIntoFileDialog(const QString& folder, const QString& typed) {
        // The timer fires once an event loop runs, which is inside the modal dialog. The object
        // must therefore be made before the call that opens the dialog, and outlive it.
        QTimer::singleShot(0, [this, folder, typed] { Answer(folder, typed); });
    }

    // Stays false if no file dialog was up when the timer fired; the tests assert it, so that an
    // empty result is not mistaken for a refused name.
    bool answered = false;
    QStringList warnings;

private:
    void Answer(const QString& folder, const QString& typed) {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        answered = true;
        dialog->setDirectory(folder);
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // Set before Return is pressed: a message box runs its own event loop inside keyClick, and
        // nothing after that line would run until the box is closed.
        QTimer::singleShot(0, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                warnings << box->text();
                box->accept();
            }
        });
        edit->setText(typed);
        QTest::keyClick(edit, Qt::Key_Return);
        // An accepted name has hidden the dialog by now. Rejecting one that is still open makes
        // the prompt return an empty name.
        if (dialog->isVisible())
            dialog->reject();
    }
};

class DialogPromptsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        for (const char* name : {"words.txt", "notes.md", "english.wrd"}) {
            QFile file(folder.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("apple\tWhat is it?\ta fruit\r\n");
        }
    }
    // The input buffer belongs to a manager that outlives the test, so it is freed and set to null
    // here, or the next test would start with a stale pointer.
    void TearDown() override {
        QKMemory().FreeBlock(QKUserDataManager().InputFileBuffer());
        QKUserDataManager().InputFileBuffer() = nullptr;
    }

    QTemporaryDir folder;
    QKDialogPrompts prompts;
};

TEST_F(DialogPromptsTest, AnOpenDialogGivesANameTypedWithoutExtensionItsDefaultSuffix) {
    struct Case {
        const char* typed;
        const char* defaultSuffix;
        const char* chosen; // empty: the dialog refuses the name
    };
    // "words" with "txt" finds words.txt, while "notes.md" has an extension and keeps it. "words"
    // without a suffix and "missing", tried as missing.txt, name no file and are refused.
    for (const Case c : {Case{"words", "txt", "words.txt"}, Case{"words.txt", "txt", "words.txt"},
                         Case{"notes.md", "txt", "notes.md"}, Case{"english", "wrd", "english.wrd"},
                         Case{"words", "", ""}, Case{"missing", "txt", ""}}) {
        SCOPED_TRACE(std::string(c.typed) + " with suffix '" + c.defaultSuffix + "'");
        TypeIntoFileDialog learner(folder.path(), QString::fromLatin1(c.typed));
        const QString chosen = prompts.OpenFileName(
            nullptr, QStringLiteral("Open"), {QStringLiteral("txt (*.txt)"), QStringLiteral("all (*)")},
            QString::fromLatin1(c.defaultSuffix), folder.path());
        ASSERT_TRUE(learner.answered);
        const bool refused = *c.chosen == '\0';
        EXPECT_EQ(chosen, refused ? QString() : folder.filePath(QString::fromLatin1(c.chosen)));
        // A refusal has to be told to the learner exactly once, and an accepted name without any
        // message.
        EXPECT_EQ(learner.warnings.size(), refused ? 1 : 0) << learner.warnings.join(u'|').toStdString();
    }
}

TEST_F(DialogPromptsTest, AnOpenDialogAskedForAFolderThatIsNotThereStartsInTheNearestThatIs) {
    // The first path is one level below the existing folder and the second three levels, so the
    // search has to climb until it meets a folder that exists.
    for (const QString& asked : {folder.filePath(QStringLiteral("Downloads")),
                                 folder.filePath(QStringLiteral("gone/since/long")), folder.path()}) {
        SCOPED_TRACE(asked.toStdString());
        QString shown;
        // A text the dialog would not show, so the check below fails if the lambda never reads the
        // field.
        QString typed = QStringLiteral("not looked at");
        // Capturing by reference works because OpenFileName returns only after the dialog has
        // closed, while these variables still exist.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shown = dialog->directory().absolutePath();
            typed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            dialog->reject();
        });
        prompts.OpenFileName(nullptr, QStringLiteral("Open"), {QStringLiteral("all (*)")}, {}, asked);
        EXPECT_EQ(shown, folder.path());
        EXPECT_EQ(typed, QString()) << "a folder's name is no file to open";
    }
}

TEST_F(DialogPromptsTest, TheInputWindowOpensTheTextFileNamedWithoutItsExtension) {
    TFormInputManager form(prompts);
    TypeIntoFileDialog learner(folder.path(), QStringLiteral("words"));
    // Returns after the learner's timer has answered the dialog, so the memo can be read at once.
    form.ButtonOpenFileClick();
    ASSERT_TRUE(learner.answered);
    EXPECT_TRUE(learner.warnings.isEmpty()) << learner.warnings.join(u'|').toStdString();
    // The file ends in a carriage return and a line feed, and neither may show up in the memo.
    EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("apple\tWhat is it?\ta fruit"));
}

} // namespace
