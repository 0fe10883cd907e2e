/*
 * Drives TFormInputManager through its slots, its child widgets and real key and mouse events, and
 * checks the memo, the count field, the records in memory and the files on disk. A test usually
 * queues a path in prompts.files, calls ButtonOpenFileClick to fill Memo1 and the manager's input
 * buffer, and then ButtonSaveFileClick to turn the memo's lines into records. Questions and
 * messages go to the scripted prompts, which keep them in prompts.shown for comparison. The
 * records, the stages and the manager are shared by the whole process, so a second form in the
 * same test still meets what the first one stored.
 */
#include "InputWindowsFixture.h"
#include "input/LexoradInputManager.h"
#include "language/QKStringTable.h"
#include "widgets/QKPicture.h"

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <deque>
#include <optional>

namespace {

using InputWindow = InputWindowsTest;

// Compares byte for byte, so a spelling outside ASCII has to be passed in UTF-8, the form in which
// the records hold it.
bool Has(const std::vector<std::string>& spellings, const std::string& spelling) {
    return std::find(spellings.begin(), spellings.end(), spelling) != spellings.end();
}

TEST_F(InputWindow, StartsAsDesignedAndTheMemoGrowsWithTheWindow) {
    TFormInputManager form(prompts, &mainWindow);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Input Words"));
    EXPECT_EQ(form.EditWordsLimitation->text(), QStringLiteral("20"));
    EXPECT_EQ(form.EditInputedCount->text(), QStringLiteral("0"));
    EXPECT_EQ(form.EditWordsLimitation->toolTip(),
              QStringLiteral("New words per input limitation, 0 for no limitation"));
    // This is the size of the picture itself. The widget that shows it covers the whole window, as
    // the last check of this test demands.
    EXPECT_EQ(form.Image1->Image().size(), QSize(487, 178));
    EXPECT_EQ(form.Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
    // Tab has to reach the memo as a character, because it separates the fields of a line; moving
    // the focus would make typing an item impossible.
    EXPECT_FALSE(form.Memo1->tabChangesFocus());

    form.ShowFromMain();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // The stage list filled on activation has made room for its entries.
    QCoreApplication::processEvents();
    // Both rectangles are taken before the window grows. adjusted(0, 0, 200, 100) moves the right
    // and bottom edges alone, so the memo must keep its top left corner and take up the full
    // growth, while the Exit button stays where it was.
    const QRect memo = form.Memo1->geometry();
    const QRect exit = form.ButtonExit->geometry();
    form.resize(form.size() + QSize(200, 100));
    EXPECT_EQ(form.Memo1->geometry(), memo.adjusted(0, 0, 200, 100));
    EXPECT_EQ(form.ButtonExit->geometry(), exit);
    // Polled, so the picture may follow in a later event; the memo above must have its new size as
    // soon as resize returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.Image1->geometry() == form.rect(); }));
}

TEST_F(InputWindow, AScreenReaderNamesEachFieldAfterItsCaptionAndTheHelpButtonAfterWhatItDoes) {
    TFormInputManager form(prompts, &mainWindow);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), form.windowTitle());
    // The pair type is written out because the fields are of different classes and the loop needs
    // one element type. The label numbers do not follow the fields: Memo1 belongs to Label1,
    // ComboBox1 to Label2. Expected names are read from the labels, so a reworded caption does not
    // break the test.
    for (const auto& [field, caption] : {std::pair<QWidget*, QLabel*>{form.ComboBox1, form.Label2},
                                         std::pair<QWidget*, QLabel*>{form.EditWordsLimitation, form.Label3},
                                         std::pair<QWidget*, QLabel*>{form.EditInputedCount, form.Label4},
                                         std::pair<QWidget*, QLabel*>{form.Memo1, form.Label1}})
        EXPECT_EQ(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name), caption->text())
            << field->objectName().toStdString();
    // The wording is left free; the test fails only if the button has no description at all.
    EXPECT_FALSE(
        QAccessible::queryAccessibleInterface(form.ButtonHelp)->text(QAccessible::Description).isEmpty());
}

TEST_F(InputWindow, ShowingHidesTheMainWindowAndHidingBringsItBack) {
    mainWindow.show();
    TFormInputManager form(prompts, &mainWindow);
    QSignalSpy hidden(&form, &TFormInputManager::hiddenToMain);

    form.ShowFromMain();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(mainWindow.isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // The learner can type at once after the window opens, without clicking into the memo first.
    EXPECT_EQ(QApplication::focusWidget(), form.Memo1);

    // This text is looked for at the end of the test, after Exit, a second showing and a close, to
    // prove that none of them touches the memo.
    form.Memo1->setPlainText(QStringLiteral("kept\tq\ta"));
    form.ButtonExit->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_EQ(hidden.count(), 1);

    // Closing the window hides it like Exit; it keeps what it holds for the next time.
    form.ShowFromMain();
    // QWidget::close returns false when the close event is refused. The window hides itself
    // instead, and sends hiddenToMain a second time, as the count of 2 below shows.
    EXPECT_FALSE(form.close());
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_EQ(hidden.count(), 2);
    EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("kept\tq\ta"));
}

TEST_F(InputWindow, TheStageListShowsTheTableOnceHoweverOftenTheWindowIsActivated) {
    TFormInputManager form(prompts, &mainWindow);
    form.ShowFromMain();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // The thirteen default stages that SetUp put into the shared table.
    ASSERT_EQ(form.ComboBox1->count(), 13);
    // An entry is the index, a colon and the stage as a date and time. Stage values are days
    // counted from 1899-12-30, so five seconds, 5/86400 of a day, read as 00:00:05 on that date.
    EXPECT_EQ(form.ComboBox1->itemText(0), QStringLiteral("0 : 1899-12-30 00:00:05"));
    EXPECT_EQ(form.ComboBox1->itemText(12), QStringLiteral("12 : 1919-12-30 00:00:00"));
    EXPECT_EQ(form.ComboBox1->currentIndex(), 0);

    // Activation comes again whenever the learner returns from another window; a fill that did not
    // empty the list first would give 26 and then 39 entries.
    form.FormActivate();
    form.FormActivate();
    EXPECT_EQ(form.ComboBox1->count(), 13);

    // Shown again, it reads the table afresh.
    form.hide();
    stages.SetLoaded(true);
    // 1/24 of a day is one hour, shown as 01:00:00. The table keeps its values in order, so the
    // new stage lands at index 3 and not at the end.
    stages.Put(1.0 / 24);
    form.ShowFromMain();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.ComboBox1->count() == 14; }));
    EXPECT_EQ(form.ComboBox1->itemText(3), QStringLiteral("3 : 1899-12-30 01:00:00"));
}

TEST_F(InputWindow, OpenFileReadsEveryKindOfLineEndAndKeepsTheFileInItsBuffer) {
    TFormInputManager form(prompts, &mainWindow);
    const QString first = WriteFile(QStringLiteral("two.txt"), "a\tb\tc\r\nd\te\tf");
    prompts.files = {first};
    form.ButtonOpenFileClick();
    EXPECT_EQ(MemoLines(form.Memo1), QStringList({"a\tb\tc", "d\te\tf"}));
    // The buffer holds the bytes as they are in the file, line ends included, while the memo gets
    // the decoded lines. It must also end in a zero byte, since it is compared as a C string.
    ASSERT_NE(manager.InputFileBuffer(), nullptr);
    // The block has to come from QKMemory, because TearDown gives it back there with FreeBlock.
    EXPECT_TRUE(QKMemory().IsLiveBlock(manager.InputFileBuffer()));
    EXPECT_STREQ(manager.InputFileBuffer(), "a\tb\tc\r\nd\te\tf");

    // The next file replaces the buffer; LF alone ends lines too.
    prompts.files = {WriteFile(QStringLiteral("lf.txt"), "x\ty\tz\n")};
    form.ButtonOpenFileClick();
    // The line end at the close of the file does not add an empty line to the memo.
    EXPECT_EQ(MemoLines(form.Memo1), QStringList({"x\ty\tz"}));
    // The sample lists first, then where the learner last found a file.
    EXPECT_EQ(prompts.openFolders, QStringList({QCoreApplication::applicationDirPath() + "/Dictionary",
                                                QFileInfo(first).absolutePath()}));
    EXPECT_STREQ(manager.InputFileBuffer(), "x\ty\tz\n");

    // A completed save gives the buffer up, so the manager's pointer is null afterwards. A failed
    // save keeps it, as the conversion error test checks.
    form.ButtonSaveFileClick();
    EXPECT_EQ(manager.InputFileBuffer(), nullptr);
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join(u'|').toStdString();
}

TEST_F(InputWindow, AFileThatCannotBeReadGivesTheMessageAndKeepsTheBuffer) {
    TFormInputManager form(prompts, &mainWindow);
    prompts.files = {WriteFile(QStringLiteral("first.txt"), "a\tb\tc\n")};
    form.ButtonOpenFileClick();
    // The address is kept, not the text: a failed open must leave the same block in place, neither
    // freed nor replaced by a copy.
    const char* held = manager.InputFileBuffer();
    ASSERT_NE(held, nullptr);

    const QString tooLarge = WriteFile(QStringLiteral("large.txt"), "");
    // resize sets the length without writing content, which puts the file one byte above the
    // limit.
    ASSERT_TRUE(QFile::resize(tooLarge, TFormInputManager::MaxFileBytes + 1));
    // Three different causes, a missing file, a folder and a file over the limit, all lead to the
    // same message.
    const QString unreadable[] = {folder.filePath(QStringLiteral("missing.txt")), folder.path(), tooLarge};
    for (const QString& path : unreadable) {
        SCOPED_TRACE(path.toStdString());
        // Set anew in each round, so that the empty memo below is the work of this very open and
        // not left over from the previous one.
        form.Memo1->setPlainText(QStringLiteral("typed before"));
        prompts.shown.clear();
        prompts.files = {path};
        form.ButtonOpenFileClick();
        EXPECT_EQ(prompts.shown, QStringList({QKLoadString(QKStrCannotOpenFileToRead)}));
        EXPECT_TRUE(form.Memo1->toPlainText().isEmpty());
        EXPECT_EQ(manager.InputFileBuffer(), held);
    }

    // Cancelling the dialog empties the memo and says nothing.
    prompts.shown.clear();
    form.Memo1->setPlainText(QStringLiteral("typed before"));
    // The path of the last round is used up, and an open with no path queued counts as a cancelled
    // dialog.
    form.ButtonOpenFileClick();
    EXPECT_TRUE(form.Memo1->toPlainText().isEmpty());
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// One run of the encoding dialog: the answers the script gives, the questions expected in that
// order, and the memo text at the end.
struct EncodingAnswers {
    const char* name;
    // One entry for each question; nullopt cancels it and ends the asking.
    std::deque<std::optional<QString>> answers;
    QStringList questions;
    // Empty if the learner cancelled, since no part of the file is shown until an encoding fits
    // all of it.
    QString memo;
};

// A file that is not UTF-8 leads to a question, and an answer that does not fit leads to the next
// one, which names the encoding just tried. This goes on until the file can be read or the learner
// cancels.
TEST_F(InputWindow, AFileNotInTheCodePageIsReadInTheEncodingTheLearnerChooses) {
    // GBK: 0xB0A1 is 啊, 0x8140 is 丂; 0x81 is no character of Windows-1252.
    const QString path = WriteFile(QStringLiteral("words.txt"), "apple\tq\ta\r\n\xB0\xA1\t\x81\x40\tb\r\n");
    const QString notUtf8 =
        QStringLiteral("Line 2 of words.txt is not UTF-8 text. Choose the encoding the file is written in:");
    const QString not1252 = QStringLiteral(
        "Line 2 of words.txt is not Windows-1252 text. Choose the encoding the file is written in:");
    const QString gbkText = QStringLiteral("apple\tq\ta\n啊\t丂\tb");
    const EncodingAnswers cases[] = {
        {"cancelled", {std::nullopt}, {notUtf8}, QString()},
        {"GBK", {QStringLiteral("GBK")}, {notUtf8}, gbkText},
        {"Windows-1252, then GBK",
         {QStringLiteral("Windows-1252"), QStringLiteral("GBK")},
         {notUtf8, not1252},
         gbkText},
        {"Windows-1252, then cancelled",
         {QStringLiteral("Windows-1252"), std::nullopt},
         {notUtf8, not1252},
         QString()},
    };
    for (const EncodingAnswers& c : cases) {
        SCOPED_TRACE(c.name);
        TFormInputManager form(prompts, &mainWindow);
        prompts.shown.clear();
        // The script goes on collecting over the rounds, so without this the proposals of earlier
        // cases would be counted with those of the present one.
        prompts.proposedEncodings.clear();
        prompts.files = {path};
        prompts.chosenEncodings = c.answers;
        form.ButtonOpenFileClick();
        EXPECT_EQ(prompts.shown, c.questions);
        // One proposal for each question. Windows-1252 is proposed again even in the question that
        // follows its own failure.
        EXPECT_EQ(prompts.proposedEncodings, QStringList(c.questions.size(), QStringLiteral("Windows-1252")))
            << "the legacy encoding of an English system";
        EXPECT_TRUE(prompts.offeredEncodings.contains(QStringLiteral("GBK")));
        EXPECT_EQ(form.Memo1->toPlainText(), c.memo);
    }

    // What was read in GBK is stored in the code page.
    TFormInputManager form(prompts, &mainWindow);
    prompts.files = {path};
    prompts.chosenEncodings = {QStringLiteral("GBK")};
    form.ButtonOpenFileClick();
    form.ButtonSaveFileClick();
    // The spelling goes in as the two GBK bytes B0 A1, becomes U+554A in the memo and is stored as
    // the three UTF-8 bytes E5 95 8A.
    EXPECT_TRUE(Has(Spellings(), "\xE5\x95\x8A")) << "啊 in UTF-8";
}

// Lines whose item is already stored are passed over and do not use up the limit. That is what
// lets a learner work through a long file by opening and saving it again.
TEST_F(InputWindow, SaveAddsAtMostTheLimitAndTheNextSaveOfTheSameFileTheNext) {
    TFormInputManager form(prompts, &mainWindow);
    const QString file = WriteFile(QStringLiteral("fifty.txt"), NewLines(0, 50, "\r\n"));

    prompts.files = {file};
    form.ButtonOpenFileClick();
    form.ButtonSaveFileClick();
    // The file has the items w0 to w49. The limit field starts at 20, so this save takes w0 to w19
    // and leaves the other thirty.
    EXPECT_EQ(records.Count(), 20U);
    EXPECT_EQ(form.EditInputedCount->text(), QStringLiteral("20"));
    EXPECT_TRUE(form.Memo1->toPlainText().isEmpty());
    // Read from the record file, to show that a save reaches the disk at once and not when the
    // program ends.
    EXPECT_EQ(RecordsOnDisk(), 20U);

    prompts.files = {file};
    form.ButtonOpenFileClick();
    form.ButtonSaveFileClick();
    // All fifty lines were in the memo again: w0 to w19 were known, and w20 to w39 filled the
    // limit.
    EXPECT_EQ(records.Count(), 40U);
    EXPECT_EQ(form.EditInputedCount->text(), QStringLiteral("20"));
    EXPECT_EQ(RecordsOnDisk(), 40U);
    const std::vector<std::string> spellings = Spellings();
    // The two sides of the border: w39 is the last item of the second save, w40 the first one left
    // out.
    EXPECT_TRUE(Has(spellings, "w39"));
    EXPECT_FALSE(Has(spellings, "w40"));

    // Limit 0 reads the rest.
    form.EditWordsLimitation->setText(QStringLiteral("0"));
    prompts.files = {file};
    form.ButtonOpenFileClick();
    form.ButtonSaveFileClick();
    EXPECT_EQ(records.Count(), 50U);
    // Forty of the fifty lines are known by now. The field shows the new words of this save alone,
    // not a running total.
    EXPECT_EQ(form.EditInputedCount->text(), QStringLiteral("10"));
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join(u'|').toStdString();
}

TEST_F(InputWindow, SaveOfAnEmptyMemoStillWritesTheFileSet) {
    TFormInputManager form(prompts, &mainWindow);
    // A leftover count, so that the 0 expected below must have been written by this save.
    form.EditInputedCount->setText(QStringLiteral("5"));
    // SetUp has already written this file. It is removed so that its presence afterwards can come
    // from nothing but this save.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(recordFile)));
    form.ButtonSaveFileClick();
    EXPECT_EQ(form.EditInputedCount->text(), QStringLiteral("0"));
    EXPECT_EQ(records.Count(), 0U);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(recordFile)));
}

TEST_F(InputWindow, ASaveThatCannotBeWrittenSaysSoAndKeepsTheText) {
    TFormInputManager form(prompts, &mainWindow);
    const std::string settingsFile = manager.SettingsFileName();
    ASSERT_TRUE(QFile::remove(QString::fromStdString(settingsFile)));
    // A folder under the name of the settings file makes writing that file fail, while the rest of
    // the file set can still be written.
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(settingsFile)));
    form.Memo1->setPlainText(QStringLiteral("apple\tq\ta"));
    form.ButtonSaveFileClick();
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(prompts.shown[0].contains(QString::fromStdString(settingsFile) + " could not be saved"))
        << prompts.shown[0].toStdString();
    EXPECT_TRUE(form.EditInputedCount->text().isEmpty()) << "no count for what did not reach the disk";
    EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("apple\tq\ta"));

    // Once the way is clear, the same Save stores the item, which is not taken twice.
    ASSERT_TRUE(QDir().rmdir(QString::fromStdString(settingsFile)));
    form.ButtonSaveFileClick();
    // The failed save had already added the item in memory, so this one writes it to disk but
    // finds nothing new in the memo. That is why one record goes with a count of 0.
    EXPECT_EQ(RecordsOnDisk(), 1u);
    EXPECT_EQ(form.EditInputedCount->text(), QStringLiteral("0"));
}

// A save that stops with a conversion error: the text of the limit field, the third line of the
// memo and the message expected after the program's name.
struct FailingSave {
    const char* limit;
    const char* badLine;
    const char* message;
    std::uint32_t addedBefore; // items of the lines before the bad one
};

TEST_F(InputWindow, AConversionErrorKeepsTheMemoAndTheCountAndWhatWasAdded) {
    const FailingSave cases[] = {
        {"20", "bad\tq\ta\t\t2x", "line 3: '2x' is not a valid integer value", 2},
        {"20", "bad\tq\ta\tnot a date at all\t1", "line 3: 'not a date at all' is not a valid date and time",
         2},
        {"abc", "bad\tq\ta", "'abc' is not a valid integer value", 0},
    };
    for (const FailingSave& c : cases) {
        SCOPED_TRACE(c.badLine);
        // The records outlive the form. Without clearing them the third case, which expects none,
        // would still find the two items of the case before it.
        records.Clear();
        records.ResetStageCounts();
        prompts.shown.clear();
        TFormInputManager form(prompts, &mainWindow);
        const std::string text = NewLines(0, 2, "\n") + c.badLine + "\n" + NewLines(2, 1, "\n");
        prompts.files = {WriteFile(QStringLiteral("error.txt"), text)};
        form.ButtonOpenFileClick();
        const QString memo = form.Memo1->toPlainText();
        // A count from an earlier save, which must still be there after the failure.
        form.EditInputedCount->setText(QStringLiteral("7"));
        form.EditWordsLimitation->setText(QString::fromLatin1(c.limit));
        // The items before the bad line stay in memory, but the failed save must not write them,
        // so the number on disk is taken here and compared again at the end of the round.
        const std::uint32_t onDisk = RecordsOnDisk();

        form.ButtonSaveFileClick();
        EXPECT_EQ(prompts.shown,
                  QStringList({QStringLiteral("QK Lexorad: ") + QString::fromLatin1(c.message)}));
        EXPECT_EQ(records.Count(), c.addedBefore);
        EXPECT_EQ(form.Memo1->toPlainText(), memo);
        EXPECT_EQ(form.EditInputedCount->text(), QStringLiteral("7"));
        EXPECT_NE(manager.InputFileBuffer(), nullptr);
        EXPECT_EQ(RecordsOnDisk(), onDisk);
    }

    // Once the line is mended, Save adds only what is still missing: the mended line at stage 2 and the
    // line after it, of which only the second counts as a new word.
    TFormInputManager form(prompts, &mainWindow);
    records.Clear();
    records.ResetStageCounts();
    form.Memo1->setPlainText(
        QString::fromStdString(NewLines(0, 2, "\n") + "bad\tq\ta\t\t2x\n" + NewLines(2, 1, "")));
    form.ButtonSaveFileClick();
    form.Memo1->setPlainText(form.Memo1->toPlainText().replace(QStringLiteral("2x"), QStringLiteral("2")));
    prompts.shown.clear();
    form.ButtonSaveFileClick();
    EXPECT_TRUE(prompts.shown.isEmpty());
    // w0 and w1 come from the failed save, the mended line and w2 from the second one.
    EXPECT_EQ(records.Count(), 4U);
    EXPECT_EQ(records.StageCount(2), 1U);
    EXPECT_EQ(form.EditInputedCount->text(), QStringLiteral("1"));
}

TEST_F(InputWindow, ViewRecordsListsTheSoonestThousandAndSavingTheListAddsNothing) {
    TFormInputManager form(prompts, &mainWindow);
    AddItems(3, "v");
    form.ButtonViewRecordsClick();
    const QStringList three = MemoLines(form.Memo1);
    ASSERT_EQ(three.size(), 3);
    // The tab after the answer shows that further fields follow; they depend on the time of the
    // run and are not compared.
    EXPECT_TRUE(three[0].startsWith(QStringLiteral("v0\tq0\ta0\t")));
    // The listed lines name items already in the collection, so saving the view leaves all three
    // as they are.
    form.ButtonSaveFileClick();
    EXPECT_EQ(form.EditInputedCount->text(), QStringLiteral("0"));
    EXPECT_EQ(records.Count(), 3U);

    // Makes 1503 items, more than the view lists.
    AddItems(1500, "many");
    form.ButtonViewRecordsClick();
    const QStringList listed = MemoLines(form.Memo1);
    ASSERT_EQ(listed.size(), 1000);
    // The new items start at the current time and can fall between the three older ones, so the
    // ends of the list are compared with the collection itself and not with fixed names.
    EXPECT_EQ(listed.first().section(u'\t', 0, 0), QString::fromLatin1(records[0].spelling));
    EXPECT_EQ(listed.last().section(u'\t', 0, 0), QString::fromLatin1(records[999].spelling));
}

TEST_F(InputWindow, DoubleClickClearsTheMemoAndHelpExplains) {
    TFormInputManager form(prompts, &mainWindow);
    form.ShowFromMain();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.Memo1->setPlainText(QStringLiteral("a\tb\tc\nd\te\tf"));
    // A text edit gets its mouse events through its viewport, so the double click has to be sent
    // there and not to the memo.
    QTest::mouseDClick(form.Memo1->viewport(), Qt::LeftButton);
    EXPECT_TRUE(form.Memo1->toPlainText().isEmpty());

    form.ButtonHelp->click();
    EXPECT_EQ(prompts.shown, QStringList({QKLoadString(QKStrInputHelp)}));
}

TEST_F(InputWindow, KeysTypeTabsIntoTheMemoAndCtrlASelectsItFromAnyControl) {
    TFormInputManager form(prompts, &mainWindow);
    form.ShowFromMain();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Real key events are used, because setPlainText would go past the handling of Tab that is
    // tested here.
    QTest::keyClicks(form.Memo1, QStringLiteral("pear"));
    QTest::keyClick(form.Memo1, Qt::Key_Tab);
    QTest::keyClicks(form.Memo1, QStringLiteral("fruit"));
    EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("pear\tfruit"));
    EXPECT_EQ(QApplication::focusWidget(), form.Memo1);

    form.EditWordsLimitation->setFocus();
    // Sent while the limit field has the focus. The field must not select its own text; the
    // shortcut selects the memo's and moves the focus there.
    QTest::keyClick(form.EditWordsLimitation, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(form.Memo1->textCursor().selectedText(), QStringLiteral("pear\tfruit"));
    EXPECT_FALSE(form.EditWordsLimitation->hasSelectedText());
    EXPECT_EQ(QApplication::focusWidget(), form.Memo1);
}

} // namespace
