/*
 * Checks TFormStageManager, which shows the reminder stages as lines of date and time and saves
 * them as the stage table. A save reads all lines, sorts them, drops repeats and replaces both the
 * table in memory and the stage file, or else reports one message and changes neither. Activation
 * goes the other way, from the file to the table and the memo. The table belongs to the whole
 * process, so the tests clear or refill it themselves where they need a certain starting state.
 */
#include "InputWindowsFixture.h"
#include "input/LexoradStageManager.h"
#include "language/QKStringTable.h"
#include "widgets/QKPicture.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <optional>

namespace {

using StageEditor = InputWindowsTest;

// Joined without a line end after the last line, as the memo returns its text.
QString DefaultText() {
    QStringList lines;
    for (const char* line : clsQKStages::DefaultStageTexts)
        lines.append(QString::fromLatin1(line));
    return lines.join(u'\n');
}

TEST_F(StageEditor, StartsWithTheDefaultLinesAndSavesThemAsTheDefaultTable) {
    // With an empty table the lines in the memo can come only from the defaults built into the
    // program, and the values found after the save only from those lines.
    stages.Clear();
    TFormStageManager form(prompts, &mainWindow);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Reminder Cycles management"));
    EXPECT_EQ(form.Image1->Image().size(), QSize(130, 242));
    EXPECT_EQ(form.Memo1->toPlainText(), DefaultText());

    EXPECT_TRUE(form.ButtonSaveClick());
    EXPECT_EQ(StageValues(), clsQKStages::DefaultValues());
    EXPECT_EQ(form.Memo1->toPlainText(), DefaultText());
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(StageEditor, SaveSortsTheLinesDropsRepeatsAndWritesTheStageFile) {
    TFormStageManager form(prompts, &mainWindow);
    form.Memo1->setPlainText(QStringLiteral("1899-12-31 00:00:00\n1899-12-30 00:05:00\n1899-12-31 00:00:00"));
    ASSERT_TRUE(form.ButtonSaveClick());
    // Day values in rising order: 00:05:00 on day zero is 300 seconds, or 300/86400, and
    // 1899-12-31 is one whole day. The repeated third line is gone.
    const std::vector<double> expected = {300 * kSecond, 1.0};
    EXPECT_EQ(StageValues(), expected);
    EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("1899-12-30 00:05:00\n1899-12-31 00:00:00"));

    // A second collection reads the file, so the comparison tests what was written and not the
    // table in memory.
    clsQKStages onDisk;
    onDisk.AttachFile(stages.FileName(), true);
    std::vector<double> read;
    for (std::uint32_t i = 0; i < onDisk.Count(); ++i)
        read.push_back(onDisk[i]);
    onDisk.Clear();
    EXPECT_EQ(read, expected);
}

// An empty message marks the case without any line, for which only a part of the text is compared.
struct RefusedSave {
    const char* name;
    QString memo;
    QString message;
};

TEST_F(StageEditor, ARefusedSaveKeepsThePreviousTableInMemoryAndOnDisk) {
    // A valid line, so the save at the end of this test gets past the reading and fails at the
    // file.
    const QString unwritable = QStringLiteral("1899-12-30 00:00:07");
    const RefusedSave cases[] = {
        {"bad line", QStringLiteral("1899-12-30 00:00:05\nsoon\n1899-12-31 00:00:00"),
         QStringLiteral("QK Lexorad: line 2: 'soon' is not a valid date and time")},
        {"empty line", QStringLiteral("1899-12-30 00:00:05\n\n1899-12-31 00:00:00"),
         QStringLiteral("QK Lexorad: line 2: '' is not a valid date and time")},
        {"bad last line", QStringLiteral("1899-12-30 00:00:05\n1899-12-31 0:0:0 x"),
         QStringLiteral("QK Lexorad: line 2: '1899-12-31 0:0:0 x' is not a valid date and time")},
        {"no line", QString(), QString()},
    };
    // The whole file is kept as bytes. A refused save must not rewrite it, not even in part, and
    // an empty file here would make the later comparison worthless.
    const std::string fileBefore = ReadFile(stages.FileName());
    ASSERT_FALSE(fileBefore.empty());
    TFormStageManager form(prompts, &mainWindow);
    for (const RefusedSave& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.shown.clear();
        form.Memo1->setPlainText(c.memo);
        EXPECT_FALSE(form.ButtonSaveClick());
        // One message for each refusal, even where valid lines stand before and after the bad one.
        ASSERT_EQ(prompts.shown.size(), 1);
        if (!c.message.isEmpty())
            EXPECT_EQ(prompts.shown[0], c.message);
        else
            EXPECT_TRUE(prompts.shown[0].contains(QStringLiteral("at least one stage")))
                << prompts.shown[0].toStdString();
        EXPECT_EQ(StageValues(), clsQKStages::DefaultValues());
        EXPECT_EQ(ReadFile(stages.FileName()), fileBefore);
        // The learner's text stays as typed, so the bad line can be mended and saved again.
        EXPECT_EQ(form.Memo1->toPlainText(), c.memo);
    }

    // A stage file that cannot be written leaves the table in memory as it was, so the two still agree.
    const std::string blocked = Path(QStringLiteral("no-such-folder/me.stg"));
    // The folder in this path does not exist, so the file cannot be created. The defaults are put
    // in after attaching, so that the comparison below starts from a known table.
    stages.AttachFile(blocked, false);
    stages.SetLoaded(true);
    for (const double value : clsQKStages::DefaultValues())
        stages.Put(value);
    prompts.shown.clear();
    form.Memo1->setPlainText(unwritable);
    EXPECT_FALSE(form.ButtonSaveClick());
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(
        prompts.shown[0].contains(QStringLiteral("me.stg could not be saved: No such file or directory")))
        << prompts.shown[0].toStdString();
    EXPECT_EQ(StageValues(), clsQKStages::DefaultValues());
    EXPECT_EQ(form.Memo1->toPlainText(), unwritable);
}

TEST_F(StageEditor, FixedPatternLinesAreReadUnderEveryLocale) {
    const QLocale locales[] = {
        QLocale(QLocale::German, QLocale::Germany),    QLocale(QLocale::English, QLocale::UnitedKingdom),
        QLocale(QLocale::Chinese, QLocale::China),     QLocale(QLocale::Arabic, QLocale::Egypt),
        QLocale(QLocale::Hungarian, QLocale::Hungary), QLocale(QLocale::C),
    };
    // A default-constructed QLocale copies the default locale of that moment. It is taken before
    // the loop changes the default and restored after it.
    const QLocale before;
    for (const QLocale& locale : locales) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        stages.Clear();
        // A new form in each round, so that writing the lines, reading them and showing them again
        // all happen under the locale just set.
        TFormStageManager form(prompts, &mainWindow);
        EXPECT_TRUE(form.ButtonSaveClick());
        EXPECT_EQ(StageValues(), clsQKStages::DefaultValues());
        EXPECT_EQ(form.Memo1->toPlainText(), DefaultText());
    }
    QLocale::setDefault(before);
    EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.join(u'|').toStdString();
}

TEST_F(StageEditor, ActivationShowsTheStageFileButNeverEmptiesTheTable) {
    TFormStageManager form(prompts, &mainWindow);
    // Another table on disk than in memory: activation shows the file's.
    stages.Clear();
    stages.SetLoaded(true);
    for (const double value : {5 * kSecond, 1.0, 3.0})
        stages.Put(value);
    ASSERT_TRUE(stages.SaveToFile());
    // Empties memory only; the file keeps the three values, so what activation shows must have
    // been read from it.
    stages.Clear();
    form.FormActivate();
    // 3.0 is three days after 1899-12-30, which is 1900-01-02.
    EXPECT_EQ(form.Memo1->toPlainText(),
              QStringLiteral("1899-12-30 00:00:05\n1899-12-31 00:00:00\n1900-01-02 00:00:00"));
    EXPECT_EQ(StageValues(), std::vector<double>({5 * kSecond, 1.0, 3.0}));

    // Without its file the table in use stays, and so do the memo's lines.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(stages.FileName())));
    form.Memo1->setPlainText(QStringLiteral("edited"));
    form.FormActivate();
    EXPECT_EQ(StageValues(), std::vector<double>({5 * kSecond, 1.0, 3.0}));
    EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("edited"));

    // Load shows the table; with none it leaves the memo alone.
    form.ButtonLoadClick();
    // The three stages still in memory replace the edited text, although their file no longer
    // exists.
    EXPECT_EQ(MemoLines(form.Memo1).size(), 3);
    stages.Clear();
    form.Memo1->setPlainText(QStringLiteral("edited"));
    form.ButtonLoadClick();
    EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("edited"));
}

TEST_F(StageEditor, OnlyComingFromAnotherWindowOfTheProgramReloads) {
    mainWindow.show();
    TFormStageManager form(prompts, &mainWindow);
    form.ShowFromMain();
    // Unlike the input window, this one leaves the main window in view.
    EXPECT_TRUE(mainWindow.isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_EQ(form.Memo1->toPlainText(), DefaultText());

    // Back from a dialog of its own, the learner's unsaved lines stay.
    form.Memo1->setPlainText(QStringLiteral("1899-12-30 00:00:09"));
    // The form is its parent, which marks it as the form's own dialog and not as another window of
    // the program.
    QDialog dialog(&form);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.hide();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("1899-12-30 00:00:09"));

    // Back from the main window, it shows the stage file again.
    mainWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // Polled, because the reload may follow shortly after the window has become active.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.Memo1->toPlainText() == DefaultText(); }));

    QSignalSpy hidden(&form, &TFormStageManager::hiddenToMain);
    form.ButtonCancel->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_EQ(hidden.count(), 1);
}

// The numbers of the lines in view: in order from `first`, evenly spaced, the last one written whole inside
// the column; `count` of them, or, in a memo longer than its view, as many as the column holds whole.
void ExpectNumberedFrom(const TFormStageManager& form, int first, std::optional<int> count) {
    const std::vector<TFormStageManager::LineNumber> numbers = form.VisibleLineNumbers();
    // Two numbers are needed to measure the spacing, and the accesses below rely on them.
    ASSERT_GE(numbers.size(), 2U);
    const int pitch = numbers[1].baseline - numbers[0].baseline;
    // Baseline plus descent is the lower edge of the digits; it must lie inside Label2, the column
    // that shows the numbers.
    const int descent = QFontMetrics(form.Memo1->font()).descent();
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        EXPECT_EQ(numbers[i].number, first + static_cast<int>(i));
        if (i > 0) {
            EXPECT_EQ(numbers[i].baseline - numbers[i - 1].baseline, pitch);
        }
    }
    EXPECT_LE(numbers.back().baseline + descent, form.Label2->height()) << "the last number is cut";
    if (count) {
        EXPECT_EQ(numbers.size(), static_cast<std::size_t>(*count));
    } else {
        // Numbers start at 0 like the block numbers of the document, so this is the first line
        // without a number. The lower edge of its cursor must reach the end of the view or pass
        // it, or the line would be wholly visible and lack its number. This branch needs a memo
        // that goes on below the view.
        const QTextBlock next = form.Memo1->document()->findBlockByNumber(numbers.back().number + 1);
        EXPECT_GE(form.Memo1->cursorRect(QTextCursor(next)).bottom(), form.Memo1->viewport()->height())
            << "line " << next.blockNumber() << " is shown whole, but has no number";
    }
}

TEST_F(StageEditor, EachLineInViewIsNumberedBesideItAndNoOther) {
    TFormStageManager form(prompts, &mainWindow);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The default table fits: thirteen numbers, none beside an empty line.
    ExpectNumberedFrom(form, 0, 13);

    QStringList lines;
    // Forty lines are more than the view holds. The days run from 01 to 28 and begin again, which
    // keeps each date valid; that they repeat does not matter, as nothing is saved.
    for (int i = 0; i < 40; ++i)
        lines.append(QStringLiteral("1900-01-%1 00:00:00").arg(i % 28 + 1, 2, 10, QChar(u'0')));
    form.Memo1->setPlainText(lines.join(u'\n'));
    ExpectNumberedFrom(form, 0, std::nullopt);
    // Scrolled, the numbers follow the lines.
    form.Memo1->verticalScrollBar()->setValue(10);
    ExpectNumberedFrom(form, 10, std::nullopt);
    form.Memo1->verticalScrollBar()->setValue(form.Memo1->verticalScrollBar()->maximum());
    EXPECT_EQ(form.VisibleLineNumbers().back().number, 39);
}

TEST_F(StageEditor, HelpExplainsAndTheEndOfTheWindowClearsTheTable) {
    {
        TFormStageManager form(prompts, &mainWindow);
        form.Button1->click();
        EXPECT_EQ(prompts.shown, QStringList({QKLoadString(QKStrStageManagerHelp)}));
        // Shows that the table was still full while the form existed, so the 0 after the block is
        // the work of the form's destructor.
        ASSERT_EQ(stages.Count(), 13U);
    }
    EXPECT_EQ(stages.Count(), 0U);
}

} // namespace
