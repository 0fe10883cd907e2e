/*
 * Checks the main window's layout, appearance settings and saving, including what the learner is
 * told when a save goes wrong. Sizes are set through LayoutFor and compared with the design
 * geometry or with fixed results. The saving tests open a set, give an answer, put a folder or
 * file in the way or change the set from outside, then save or close and load the files again.
 * That reload follows a clearing of the shared records, so the checks speak of the disk and not of
 * memory. Dialog answers are queued in prompts before the command that asks for them.
 */
#include "language/QKStringTable.h"
#include "shell/QKLayout.h"
#include "store/QKFileIO.h"
#include "support/MainFormFixture.h"
#include "widgets/QKPicture.h"
#include "widgets/QKTextFit.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

namespace {

// The place and font size a control, named by its object name, must have after one call of
// LayoutFor.
struct Expected {
    const char* control;
    QRect rect;
    int points;
};

} // namespace

// A size on screen is divided by the font scale to get the setting, but the two functions round
// differently. At close it goes up: 62 / 1.3 is 47.69 and gives 48, and 76 / 1.604 is 47.38 and
// gives 48 too. A tiny excess is ignored, so 48.005 stays 48 while 48.02 becomes 49. On a choice
// it goes down: 60 / 1.6 is 37.5 and gives 37.
TEST(Layout, FontSizeSettingsAtClose) {
    struct Case {
        double points;
        double scale;
        std::uint32_t setting;
    };
    for (const Case c : {Case{62, 1.3, 48}, Case{48, 1.0, 48}, Case{48.005, 1.0, 48}, Case{48.02, 1.0, 49},
                         Case{76, 1.6040100250626566, 48}})
        EXPECT_EQ(QKSettingAtClose(c.points, c.scale), c.setting) << c.points << " at " << c.scale;
    EXPECT_EQ(QKSettingOnChoice(60, 1.6), 37u);
}

TEST_F(MainFormTest, LayoutRowsAtThreeSizes) {
    TFormMain& f = Form(false);
    // The design size, at which every scale is 1 and the rows of the table apply as they stand.
    f.LayoutFor(798, 570);
    for (const QKDesignRow& row : QKDesignGeometry) {
        const auto* control = f.findChild<QWidget*>(row.control);
        ASSERT_NE(control, nullptr) << row.control;
        const QRect place(row.left, row.top, row.width, row.height);
        // Only a text wider than its row widens its control, which covers its row all the same.
        if (QKTextWidth(control) > row.width) {
            // The control may grow sideways only: it still covers its row, and its top and height
            // are unchanged.
            EXPECT_TRUE(control->geometry().contains(place)) << row.control;
            EXPECT_EQ(control->y(), row.top) << row.control;
            EXPECT_EQ(control->height(), row.height) << row.control;
        } else {
            EXPECT_EQ(control->geometry(), place) << row.control;
        }
        // A negative font size in a row stands for one that comes from the settings: 36 points for
        // the question font and 48 for the others.
        const int design = row.fontSize >= 0 ? row.fontSize : (row.fontSize == QKQuestionFont ? 36 : 48);
        EXPECT_EQ(control->font().pointSize(), design) << row.control;
    }
    f.LayoutFor(1280, 1024);
    // The font scale is the smaller of the two ratios: 1280 / 798 is 1.6040 and 1024 / 570 is
    // 1.7965. At 1600 x 1140 they are 2.005 and 2, which gives 2.
    EXPECT_NEAR(f.Scales().Font(), 1.6040, 1e-4);
    f.LayoutFor(1600, 1140);
    EXPECT_EQ(f.Scales().Font(), 2.0);
    // Places scale by width and height separately and are cut to whole pixels: at 1280 x 1024 the
    // memo's height is 172 * 1.7965 = 308.99, so 308, and its font 48 * 1.604 = 76.99, so 76. At
    // 1600 x 570 only left and width grow, and the font stays at 48.
    for (const auto& [size, expected] :
         {std::pair{QSize(1280, 1024), std::vector<Expected>{{"MemoWord", {218, 129, 1041, 308}, 76},
                                                             {"ButtonForgot", {601, 921, 85, 44}, 12},
                                                             {"LabelCaption", {0, 0, 1267, 113}, 57}}},
          std::pair{QSize(1600, 1140), std::vector<Expected>{{"MemoWord", {272, 144, 1301, 344}, 96}}},
          std::pair{QSize(1600, 570), std::vector<Expected>{{"MemoWord", {272, 72, 1301, 172}, 48}}}}) {
        f.LayoutFor(size.width(), size.height());
        for (const Expected& e : expected) {
            const auto* control = f.findChild<QWidget*>(e.control);
            EXPECT_EQ(control->geometry(), e.rect)
                << e.control << " at " << size.width() << "x" << size.height();
            EXPECT_EQ(control->font().pointSize(), e.points) << e.control;
        }
    }
    // The layout must not leave a minimum size behind, which would keep the window from being made
    // smaller again.
    EXPECT_EQ(f.minimumSize(), QSize(0, 0));
}

TEST_F(MainFormTest, StartsBorderlessOverTheWorkArea) {
    TFormMain& f = Form(false);
    EXPECT_TRUE(f.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(f.PopupMenuSetNoborder->isChecked());
    EXPECT_EQ(f.geometry(), f.screen()->availableGeometry());
    EXPECT_EQ(f.LabelCaption->text(), "QK Lexorad");

    f.PopupMenuResetFormSize->trigger();
    // A borderless window fills the work area, so the reset to the design size has to wait until
    // the border is back.
    EXPECT_EQ(f.geometry(), f.screen()->availableGeometry()) << "no reset while borderless";
    f.PopupMenuSetNoborder->trigger();
    EXPECT_FALSE(f.windowFlags().testFlag(Qt::FramelessWindowHint));
    // Turning the border on brings the design size and with it a scale of 1, so the memo stands
    // exactly at its design place.
    EXPECT_EQ(f.size(), QSize(798, 570));
    EXPECT_EQ(f.Scales().Font(), 1.0);
    EXPECT_EQ(f.MemoWord->geometry(), QRect(136, 72, 649, 172));
}

TEST_F(MainFormTest, StartupTipOnceAndARequestForAFileSet) {
    QKAppearance().startupTip = 1;
    TFormMain& f = Form(false);
    prompts.shown.clear();
    f.FormActivate();
    f.FormActivate();
    // The first activation shows the tip and then asks for a file set; the second only asks,
    // because the tip has switched its own setting off.
    EXPECT_EQ(prompts.shown, (QStringList{QKLoadString(QKStrStartupTip), QKLoadString(QKStrNoDataFiles),
                                          QKLoadString(QKStrNoDataFiles)}));
    EXPECT_EQ(QKAppearance().startupTip, 0);
}

TEST_F(MainFormTest, ClosingTurnsTheMemosIntoSettingsAndSavesTheLatestResults) {
    const std::string path = OpenSet({{"apple", -60}, {"pear", 3600}});
    TFormMain& f = Form(false);
    f.FormActivate();
    f.ButtonRemembered->click();
    // 741 / 570 is 1.3, just under 1038 / 798, so 1.3 is the scale. The 62 points set below are
    // 47.69 at design size and must be stored as 48.
    f.LayoutFor(1038, 741); // font scale 1.3
    QFont font = f.MemoWord->font();
    font.setPointSize(62);
    f.MemoWord->setFont(font);
    prompts.colors = {0x00112233u};
    f.findChild<QAction*>("PopuMenuItemSetBackgroundColorAnswer")->trigger();
    // After the answer to "apple" the next item is "pear", due only in an hour, and the memo's
    // text turns grey. That grey is a passing state, so the spelling colour checked after closing
    // must still be the learner's own.
    ASSERT_EQ(TextColor(f.MemoWord), QColor(0x80, 0x80, 0x80)) << "the front item is not due now";
    f.close();

    EXPECT_EQ(QKAppearance().spellingFontSize, 48u);
    EXPECT_EQ(QKAppearance().answerBackColor, 0x00112233u);
    EXPECT_EQ(QKAppearance().spellingFontColor, 0x0000FFFFu);
    const std::string settings = QKReadFile(Path("me.cfg")).bytes;
    ASSERT_EQ(settings.size(), 44u);
    EXPECT_EQ(settings[8], 48);

    // Memory is emptied before loading, and the stage counts are reset in a step of their own, so
    // the stage checked below can only come from the files.
    records.Clear();
    records.ResetStageCounts();
    ASSERT_TRUE(manager.LoadFileSet());
    ASSERT_EQ(records.Count(), 2u);
    EXPECT_STREQ(records[0].spelling, "apple");
    EXPECT_EQ(records[0].stage, 1) << "the file on disk holds the review";
}

TEST_F(MainFormTest, AFailedSaveIsToldAndClosingAsksWhatToDo) {
    OpenSet({{"apple", -60}, {"pear", -30}});
    TFormMain& f = Form(false);
    f.FormActivate();
    // A folder in the way of the settings file makes every replacement of it fail.
    const QString blocked = QString::fromStdString(Path("me.cfg"));
    ASSERT_TRUE(QFile::remove(blocked));
    ASSERT_TRUE(QDir().mkdir(blocked));
    // Gives the set an answer to save, and one that must survive both failed attempts.
    f.ButtonRememberedClick();
    prompts.shown.clear();
    f.ButtonSaveClick();
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(prompts.shown[0].contains(blocked + " could not be saved: Is a directory"))
        << prompts.shown[0].toStdString();

    prompts.failedSaveChoices = {QKPrompts::FailedSaveChoice::Cancel};
    // A refused close returns false and must also leave the records in memory, or there would be
    // nothing to save on the next attempt.
    EXPECT_FALSE(f.close()) << "going back keeps the program open";
    EXPECT_EQ(records.Count(), 2u);

    // The learner makes room and tries again: the second attempt saves.
    prompts.failedSaveChoices = {QKPrompts::FailedSaveChoice::Retry};
    // Runs when the question is asked, before Retry is returned, so the folder is already gone at
    // the second attempt.
    prompts.beforeFailedSaveChoice = [blocked] { QDir().rmdir(blocked); };
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(prompts.failedSaveChoices.empty());
    EXPECT_EQ(QKReadFile(Path("me.cfg")).bytes.size(), 44u);
    // Once the record file holds the answer, the journal has nothing left to replay and is
    // removed.
    EXPECT_FALSE(QKPathExists(manager.JournalFileName())) << "the answer is in the record file";
    records.Clear();
    records.ResetStageCounts();
    ASSERT_TRUE(manager.LoadFileSet());
    // The item is looked up by its text, so the check does not depend on its position after
    // loading.
    EXPECT_EQ(records[records.FindEqual("apple")].stage, 1);
}

TEST_F(MainFormTest, ADailyCopyThatCannotBeMadeIsToldInOneSentence) {
    OpenSet({{"apple", -60}, {"pear", -30}});
    TFormMain& f = Form(false);
    f.FormActivate();
    // A file where the copies' folder would go: no copy can be made there, while the set itself saves.
    const std::string notAFolder = Path("data");
    // A path that leads through a plain file fails with "Not a directory", the system's text that
    // the message must repeat.
    ASSERT_TRUE(QKWriteFileAtomically(notAFolder, "a file").ok());
    manager.SetBackupRoot(notAFolder + "/QKLexorad/backups");
    f.ButtonRememberedClick();
    prompts.shown.clear();
    f.ButtonSaveClick();
    // An empty name here means that the set's own files were saved; only the extra copy failed, so
    // the message must not sound like a lost set.
    EXPECT_TRUE(manager.LastSave().failedFile.empty());
    EXPECT_EQ(prompts.shown, QStringList{QString::fromStdString(
                                 "Today's copy of the set could not be made in " + notAFolder +
                                 "/QKLexorad/backups/me: Not a directory. The set itself was saved.")});

    QTranslator chinese;
    // The second save runs with the Chinese texts installed. It also shows that a copy that failed
    // is tried and told again at the next save, even with no new answer.
    ASSERT_TRUE(chinese.load(QStringLiteral(QK_BUILT_CHS_MODULE)));
    QCoreApplication::installTranslator(&chinese);
    prompts.shown.clear();
    f.ButtonSaveClick();
    QCoreApplication::removeTranslator(&chinese);
    ASSERT_EQ(prompts.shown.size(), 1);
    // Only the beginning and the end are compared, because the folder and the system's error text
    // stand between them.
    EXPECT_TRUE(prompts.shown[0].startsWith(QStringLiteral("无法在 ") + QString::fromStdString(notAFolder)) &&
                prompts.shown[0].endsWith(QStringLiteral("文件组本身已保存。")))
        << prompts.shown[0].toStdString();
}

TEST_F(MainFormTest, ClosingWithoutSavingKeepsTheAnswersInTheJournal) {
    OpenSet({{"apple", -60}, {"pear", -30}});
    TFormMain& f = Form(false);
    f.FormActivate();
    const QString blocked = QString::fromStdString(Path("me.wrd"));
    // The answer is given while the record file is still in place; only the save at closing meets
    // the folder.
    f.ButtonRememberedClick();
    // The record file cannot be replaced while a folder stands in its place.
    ASSERT_TRUE(QFile::rename(blocked, blocked + ".away"));
    ASSERT_TRUE(QDir().mkdir(blocked));
    // Discard lets the window close although the save failed. The answer is then in the journal
    // alone, since the record file put back below is the one from before it.
    prompts.failedSaveChoices = {QKPrompts::FailedSaveChoice::Discard};
    EXPECT_TRUE(f.close());
    ASSERT_TRUE(QDir().rmdir(blocked));
    ASSERT_TRUE(QFile::rename(blocked + ".away", blocked));
    records.Clear();
    records.ResetStageCounts();
    ASSERT_TRUE(manager.LoadFileSet());
    EXPECT_EQ(records[records.FindEqual("apple")].stage, 1) << "replayed from the journal";
}

TEST_F(MainFormTest, ASetThatCannotBeWrittenWhereItIsIsSavedElsewhere) {
    const std::string path = OpenSet({{"apple", -60}, {"pear", -30}});
    // Kept to prove at the end that saving elsewhere did not touch the original record file.
    const std::string before = QKReadFile(path).bytes;
    TFormMain& f = Form(false);
    f.FormActivate();
    // Neither the journal nor the record file can be written where the set is.
    const QString journal = QString::fromStdString(manager.JournalFileName());
    ASSERT_TRUE(QDir().mkdir(journal));
    const QString blocked = QString::fromStdString(path);
    ASSERT_TRUE(QFile::rename(blocked, blocked + ".away"));
    ASSERT_TRUE(QDir().mkdir(blocked));
    // With a folder under the journal's name this answer cannot be written down at once, so it
    // exists in memory only and JournalError reports the failure.
    f.ButtonRememberedClick();
    ASSERT_FALSE(manager.JournalError().ok());

    prompts.shown.clear();
    // This choice leads to a file dialog, so the queued file name has to be there before the
    // window is closed.
    prompts.failedSaveChoices = {QKPrompts::FailedSaveChoice::SaveElsewhere};
    const std::string elsewhere = Path("elsewhere.wrd");
    prompts.files = {QString::fromStdString(elsewhere)};
    EXPECT_TRUE(f.close());
    ASSERT_FALSE(prompts.shown.isEmpty());
    EXPECT_TRUE(prompts.shown[0].contains(QLatin1String("could not be kept in a journal either")))
        << "no promise of a journal that is not there: " << prompts.shown[0].toStdString();
    // The manager now works on the new place, so the LoadFileSet further down reads the set saved
    // elsewhere.
    EXPECT_EQ(manager.RecordFileName(), elsewhere);

    ASSERT_TRUE(QDir().rmdir(blocked));
    ASSERT_TRUE(QFile::rename(blocked + ".away", blocked));
    EXPECT_EQ(QKReadFile(path).bytes, before) << "the set left behind is as it was last saved";
    records.Clear();
    records.ResetStageCounts();
    ASSERT_TRUE(manager.LoadFileSet());
    EXPECT_EQ(records[records.FindEqual("apple")].stage, 1) << "the answer is in the set saved elsewhere";
    // The stages must have come along too: the new place holds a whole set, not just the records.
    EXPECT_EQ(stages.Count(), 13u);
}

TEST_F(MainFormTest, ASetChangedByAnotherProgramIsMergedAtSaveAndTheLearnerIsTold) {
    const std::string path = OpenSet({{"apple", -60}, {"pear", -30}});
    TFormMain& f = Form(false);
    f.FormActivate();
    {
        // A synchronising tool, which knows nothing of the lock, brings a version with one more item.
        clsRecordArray otherRecords;
        // A second manager with arrays and settings of its own, so that changing the files does
        // not disturb what the window holds in memory.
        clsQKStages otherStages;
        QKAppearanceSettings otherSettings;
        clsQKLexoradManager other(otherRecords, otherStages, otherSettings);
        other.SetPaths(path);
        ASSERT_TRUE(other.LoadFileSet());
        clsRecord item;
        item.SetTexts("plum", "q", "a");
        otherRecords.Add(item);
        ASSERT_TRUE(other.SaveFileSet());
        otherRecords.Clear();
        otherStages.Clear();
    }
    // Both sides have now changed since the set was loaded: "plum" is on disk and the answer to
    // "apple" in memory. The save has to keep both.
    f.ButtonRememberedClick();
    prompts.shown.clear();
    f.ButtonSaveClick();
    ASSERT_EQ(prompts.shown.size(), 1);
    // The counts tell what came in from the other side: "plum" is the one new item, and the
    // learner's own answer to "apple" is not counted as a change.
    EXPECT_TRUE(prompts.shown[0].contains(QStringLiteral("1 new, 0 changed and 0 removed items")))
        << prompts.shown[0].toStdString();
    // The total on screen follows the merge without a reload: "apple", "pear" and "plum".
    EXPECT_EQ(f.LabelTotalRecords->text(), QStringLiteral("3"));
    records.Clear();
    records.ResetStageCounts();
    ASSERT_TRUE(manager.LoadFileSet());
    EXPECT_EQ(records.Count(), 3u);
    EXPECT_EQ(records[records.FindEqual("apple")].stage, 1) << "the answer given here";
}

TEST_F(MainFormTest, ClosingWithoutAFileSetWritesNothing) {
    TFormMain& f = Form(false);
    f.close();
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(MainFormTest, MemoFontsAndColours) {
    TFormMain& f = Form(false);
    f.LayoutFor(1280, 912); // font scale 1.6
    prompts.fonts = {QKPrompts::FontChoice{600, 0x000000FFu}};
    f.findChild<QAction*>("PopuMenuItemSetFontSizeSpell")->trigger();
    // The dialog's 600 gives 60 points on screen, so its size is in tenths of a point.
    EXPECT_EQ(f.MemoWord->font().pointSize(), 60);
    // 60 / 1.6 is 37.5, stored as 37. The next layout works from that whole number: 37 * 1.6 is
    // 59.2 and gives 59, one point less than was chosen.
    EXPECT_EQ(QKAppearance().spellingFontSize, 37u);
    EXPECT_EQ(QKAppearance().spellingFontColor, 0x000000FFu);
    f.LayoutFor(1280, 912);
    EXPECT_EQ(f.MemoWord->font().pointSize(), 59);

    // The same answer, black, is given to both panes, because they treat it differently: the
    // question gets green 0x00008000 instead, while the spelling pane takes black.
    prompts.colors = {0u, 0u};
    f.findChild<QAction*>("PopuMenuItemSetBackgroundColorQuestion")->trigger();
    f.findChild<QAction*>("PopuMenuItemSetBackgroundColorSpell")->trigger();
    EXPECT_EQ(QKAppearance().questionBackColor, 0x00008000u) << "black is no question background";
    EXPECT_EQ(QKAppearance().spellingBackColor, 0u);

    // A colour of 0 from the font dialog counts as no choice, so the white answer text must
    // remain. The bold font set below shows that the dialog receives the pane's real font.
    prompts.fonts = {QKPrompts::FontChoice{0, 0}};
    QFont answerFont = f.MemoAnswer->font();
    answerFont.setBold(true);
    f.MemoAnswer->setFont(answerFont);
    f.findChild<QAction*>("PopuMenuItemSetFontSizeAnswer")->trigger();
    EXPECT_EQ(prompts.fontDialogColor, 0x00FFFFFFu);
    EXPECT_EQ(prompts.fontDialogFont, answerFont) << "the dialog starts at the pane's face, style and size";
    EXPECT_EQ(QKAppearance().answerFontColor, 0x00FFFFFFu) << "no colour chosen keeps the colour";
}

// Enlarging keeps the old place in a single slot for all panes. Enlarging the question while the
// spelling pane is still large overwrites the slot, so the spelling pane shrinks to the question's
// place, and the question then returns to that same place.
TEST_F(MainFormTest, EnlargeSharesOneSavedRectangle) {
    TFormMain& f = Form(false);
    f.PopupMenuSetNoborder->trigger(); // 798 x 570
    QAction* spell = f.findChild<QAction*>("PopuMenuItemEnlargeSpell");
    QAction* question = f.findChild<QAction*>("PopuMenuItemEnlargeQuestion");
    const QRect questionPlace = f.MemoQuestion->geometry();
    spell->trigger();
    // The enlarged pane leaves 2 pixels free on each side: 798 - 4 is 794 and 570 - 4 is 566.
    EXPECT_EQ(f.MemoWord->geometry(), QRect(2, 2, 794, 566));
    question->trigger();
    spell->trigger();
    EXPECT_EQ(f.MemoWord->geometry(), questionPlace);
    question->trigger();
    EXPECT_EQ(f.MemoQuestion->geometry(), questionPlace);
    EXPECT_FALSE(spell->isChecked());
}

TEST_F(MainFormTest, BackgroundPictures) {
    TFormMain& f = Form(false);
    const QImage builtIn = f.BackgroundPicture();
    EXPECT_EQ(builtIn.size(), QSize(790, 543));

    QFile broken(folder.filePath("broken.jpg"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The file begins like a JPEG but holds no picture, so it gets as far as decoding and fails
    // there.
    broken.write("\xFF\xD8\xFF\xE0 not really a picture");
    broken.close();
    prompts.files = {broken.fileName()};
    f.PopupMenuChangeBackgroundImage->trigger();
    EXPECT_TRUE(prompts.shown.last().contains("JPEG")) << prompts.shown.last().toStdString();
    EXPECT_EQ(f.BackgroundPicture(), builtIn);
    // A picture that cannot be read changes neither the display nor the stored path; "0" is the
    // path kept while the built-in picture is shown.
    EXPECT_EQ(manager.BackgroundImagePath(), "0");

    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(folder.filePath("red.jpg")));
    prompts.files = {folder.filePath("red.jpg")};
    f.PopupMenuChangeBackgroundImage->trigger();
    EXPECT_EQ(f.BackgroundPicture().size(), QSize(40, 30));
    EXPECT_EQ(manager.BackgroundImagePath(), folder.filePath("red.jpg").toStdString());

    // The default picture is looked for in the program folder, which here has none.
    f.PopupMenuResetConfigurationParameters->trigger();
    EXPECT_EQ(manager.BackgroundImagePath(), folder.path().toStdString() + "/Images/Background/bg1.jpg");
    // The reset stores the default path although no picture is there, and the red picture stays on
    // display.
    EXPECT_EQ(f.BackgroundPicture().size(), QSize(40, 30));
    EXPECT_EQ(TextColor(f.MemoQuestion), QColor(0xFF, 0x00, 0xFF));
}

TEST_F(MainFormTest, AConflictCopyThatArrivesWhileTheSetIsOpenIsMergedAtOnce) {
    const std::string set = OpenSet({{"apple", -60}, {"pear", -30}});
    Form(false);
    // Another computer's version, which a synchroniser puts beside the set: it holds an item added there.
    const std::string copy = Path("me.sync-conflict-20261215-103000-ABCDEF1.wrd");
    // Starts as an exact copy of the set, so "kiwi", added below, is the only difference the merge
    // can find.
    ASSERT_TRUE(QKWriteFileAtomically(copy, QKReadFile(set).bytes).ok());
    {
        clsRecordArray there;
        there.AttachFile(copy, true);
        clsRecord kiwi;
        ASSERT_TRUE(kiwi.SetTexts("kiwi", "q", "a"));
        kiwi.nextTime = Now() - 10 * kSecond;
        ASSERT_TRUE(there.Add(kiwi));
        ASSERT_TRUE(there.SaveToFile());
        there.Clear();
    }
    // Waits at most 300 times 100 ms, or 30 seconds, and stops as soon as the copy is gone. qWait
    // keeps the event loop running, which the window's timers and signals need to do their work.
    for (int wait = 0; wait < 300 && QFile::exists(QString::fromStdString(copy)); ++wait)
        QTest::qWait(100);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(copy)))
        << "the copy was not merged while the set was open";
    // FindEqual gives -1 for an item that is not there. The shared records are asked without a
    // reload, because the open set itself must have received "kiwi".
    EXPECT_NE(records.FindEqual("kiwi"), -1);
    EXPECT_TRUE(prompts.shown.join(u' ').contains(QLatin1String("conflict copy made by Syncthing")))
        << prompts.shown.join(u'|').toStdString();
}
