/*
 * Drives the main window through its menu actions, shortcuts and buttons, then checks messages,
 * settings and the file set. Most tests ask the fixture for a window with Form, queue the answers
 * its dialogs will give in prompts, trigger a command, and read back what was shown or stored. The
 * window, the manager, the records and the stages are shared with the fixture, so a set opened by
 * OpenSet is the one the window works on. Windows that the menu opens are replaced by callbacks
 * that only count. One parameterised group runs the input window's rule over methods and open or
 * missing sets.
 */
#include "language/QKLanguage.h"
#include "language/QKStringTable.h"
#include "store/QKFileIO.h"
#include "support/MainFormFixture.h"
#include "widgets/QKTextFit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <map>

namespace {

// Lists the entries in menu order. An entry that opens a submenu is listed under the submenu's
// object name, since the name is set on the QMenu and not on the action that opens it.
QStringList ItemNames(const QMenu* menu) {
    QStringList names;
    for (const QAction* action : menu->actions())
        names << (action->menu() != nullptr ? action->menu()->objectName() : action->objectName());
    return names;
}

} // namespace

TEST_F(MainFormTest, MainMenuItemsInOrder) {
    TFormMain& f = Form(false);
    // The whole list is compared, so an added, missing or moved entry fails here. A new menu item
    // has to be entered at its place in this list.
    EXPECT_EQ(ItemNames(f.PopupMenuMain),
              (QStringList{"PopuMemuSetings", "PopuMemuHelp", "CopyRightNotice1", "PopuMemuCreateUser",
                           "PopuMemuSelectUser", "PopuMemuInputContent", "PopuMemuImportDeck",
                           "PopuMemuProgress", "PopuMemuSetLearningMethodF", "PopuMemuSetLearningMethodA",
                           "PopuMemuSetLearningMethodB", "PopuMemuSetLearningMethodC",
                           "PopuMemuSetLearningMethodD", "PopuMemuReadClipboard", "PopuMemuExit"}));
    EXPECT_EQ(ItemNames(f.PopuMemuSetings),
              (QStringList{"PopuMemuStartupTip", "PopuMemuManageCircleTimeStage",
                           "PopupMenuSetIdleMilliseconds", "PopupMenuSetSpeed", "PopupMenuChooseVoice",
                           "PopupMenuResetFormSize", "PopupMenuSetNoborder", "PopupMenuChangeLocale",
                           "PopupMenuChangeBackgroundImage", "PopupMenuResetConfigurationParameters"}));
    EXPECT_EQ(f.PopuMemuReadClipboard->shortcut(), QKeySequence("Ctrl+L"));
    EXPECT_EQ(f.PopuMemuProgress->shortcut(), QKeySequence("F2"));
    EXPECT_EQ(f.PopuMemuImportDeck->shortcut(), QKeySequence("Ctrl+I"));
    EXPECT_TRUE(f.PopuMemuSetLearningMethodF->isChecked());
}

// A key does one thing: no two commands of the window share a shortcut, and none takes a key that a button's
// access key or a fixed key of the window already means.
TEST_F(MainFormTest, EveryShortcutIsAKeyOfItsOwn) {
    TFormMain& f = Form(false);
    // Starts with the keys that belong to neither an action nor a button text, then collects the
    // others as they are found.
    QStringList keys = {"F1", "F10", "Esc"};
    for (const QPushButton* button : f.findChildren<QPushButton*>()) {
        // The letter after the first ampersand is the access key: a text "In&put" has its mark at
        // 2 and yields "Alt+P". A mark at the very end has no letter after it and is passed over.
        const qsizetype mark = button->text().indexOf(u'&');
        if (mark >= 0 && mark + 1 < button->text().size())
            keys << "Alt+" + button->text().mid(mark + 1, 1).toUpper();
    }
    for (const QAction* action : f.findChildren<QAction*>())
        if (!action->shortcut().isEmpty()) {
            // toString without an argument gives the portable form, such as "Ctrl+I", which can be
            // compared with the literals and the "Alt+" strings above.
            const QString key = action->shortcut().toString();
            EXPECT_FALSE(keys.contains(key))
                << key.toStdString() << " of " << action->objectName().toStdString();
            // Added only after the check, so an action does not collide with itself but a later
            // one with the same key does.
            keys << key;
        }
    // Shows that the loop really met shortcuts; with no action found, every check above would pass
    // unseen.
    EXPECT_TRUE(keys.contains("Ctrl+I"));
}

TEST_F(MainFormTest, SelectingASetWithoutStagesLeavesNoSetOpen) {
    OpenSet({{"apple", -60}});
    // Four zero bytes are what a newly created set has as its record file, so only the missing
    // stage file makes the selection fail.
    ASSERT_TRUE(
        QKWriteFileAtomically(Path("lost.wrd"), std::string(4, '\0')).ok()); // no stage file beside it
    TFormMain& f = Form(false);
    prompts.files = {QString::fromStdString(Path("lost.wrd"))};
    f.PopuMemuSelectUser->trigger();
    EXPECT_EQ(prompts.shown.last(), QKLoadString(QKStrSelectFailed));
    EXPECT_FALSE(manager.UserDataOpen());
    // The failed selection may leave the array empty, so the first record is read only if there is
    // one. The same guard is repeated after the click.
    const double before = records.Count() > 0 ? records[0].nextTime : 0;
    f.ButtonForgot->click();
    EXPECT_EQ(records.Count() > 0 ? records[0].nextTime : 0, before) << "Forgot does nothing";
    // Closing is the moment at which an open set would be saved, so it would bring a stage file
    // into being if the failed set still counted as open.
    f.close();
    EXPECT_FALSE(QKFileExists(Path("lost.stg"))) << "nothing is saved over the failed set";
}

TEST_F(MainFormTest, ASetInUseElsewhereIsNotOpenedAndTheOpenOneStays) {
    OpenSet({{"apple", -60}});
    const std::string busy = Path("busy.wrd");
    // The lock is held by this same process through a second lock object, which is why the message
    // must name the test's own process id.
    QKSetLock other;
    ASSERT_EQ(other.Lock(busy), QKSetLock::Result::Locked);
    TFormMain& f = Form(false);
    for (QAction* command : {f.PopuMemuSelectUser, f.PopuMemuCreateUser}) {
        // Both answers are set afresh for each command, so that the second command gets a file
        // name too and its messages are not mixed with the first's.
        prompts.files = {QString::fromStdString(busy)};
        prompts.shown.clear();
        command->trigger();
        ASSERT_FALSE(prompts.shown.isEmpty()) << command->objectName().toStdString();
        EXPECT_TRUE(prompts.shown[0].contains(
            QStringLiteral("is in use by process %1").arg(QCoreApplication::applicationPid())))
            << prompts.shown[0].toStdString();
        EXPECT_TRUE(manager.UserDataOpen());
        EXPECT_EQ(manager.RecordFileName(), Path("me.wrd"));
        // Also shows that taking the lock does not itself create a file under the record file's
        // name.
        EXPECT_FALSE(QKPathExists(busy)) << "nothing was made under the busy name";
    }
}

TEST_F(MainFormTest, SelectingAnotherSetSavesTheOpenOneFirst) {
    OpenSet({{"apple", -60}});
    const std::string first = Path("me.wrd");
    // A second set in another folder, with a settings file of its own.
    QTemporaryDir other;
    const std::string second = other.filePath("other.wrd").toStdString();
    // The second set is built with the fixture's own manager, records and stages: point it at the
    // new path, fill the arrays, save, and then go back to the first set below.
    manager.SetPaths(second);
    manager.CreateFileSet();
    stages.SetLoaded(true);
    stages.Put(1.0);
    records.SetLoaded(true);
    clsRecord item;
    item.SetTexts("pear", "q", "a");
    records.Add(item);
    // Values unlike the defaults, by which the settings read with the second set can be recognised
    // later.
    QKAppearance().questionFontSize = 20;
    QKAppearance().answerBackColor = 0x00102030;
    ASSERT_TRUE(manager.SaveFileSet());
    // Puts the settings in memory back before the first set is loaded, so the 20 points and the
    // colour can only come back from the second set's file.
    QKAppearance() = QKAppearanceSettings();
    QKAppearance().startupTip = 0;
    manager.SetPaths(first);
    ASSERT_TRUE(manager.LoadFileSet());

    TFormMain& f = Form(false);
    // Leaves an answer in memory that the first set's record file does not hold yet; selecting the
    // second set has to save it.
    f.ButtonRemembered->click();
    prompts.files = {QString::fromStdString(second)};
    f.PopuMemuSelectUser->trigger();
    EXPECT_EQ(prompts.fileSuffixes, QStringList{"wrd"}) << "a name typed without extension is a record file";
    EXPECT_EQ(prompts.openFolders, QStringList{QFileInfo(QString::fromStdString(first)).absolutePath()})
        << "the dialog starts in the open set's folder";
    EXPECT_EQ(manager.RecordFileName(), second);
    EXPECT_TRUE(manager.UserDataOpen());
    EXPECT_EQ(records.Count(), 1u);
    // The stored size is multiplied by the window's font scale and cut to a whole number, as the
    // layout does.
    EXPECT_EQ(f.MemoQuestion->font().pointSize(), static_cast<int>(20 * f.Scales().Font()));
    // The lowest byte of a stored colour is red: 0x00102030 becomes red 0x30, green 0x20 and blue
    // 0x10.
    EXPECT_EQ(f.MemoAnswer->palette().color(QPalette::Base), QColor(0x30, 0x20, 0x10));

    clsRecordArray check;
    // Reads the first set's file into an array of its own, since the shared records now hold the
    // second set.
    check.AttachFile(first, true);
    ASSERT_EQ(check.Count(), 1u);
    EXPECT_EQ(check[0].stage, 1) << "the open set was saved with its latest answer";
    check.Clear();
}

TEST_F(MainFormTest, CreatingASet) {
    TFormMain& f = Form(false);
    int stageSaves = 0;
    TFormMain::Companions companions;
    // Takes the part of the stage editor for a new set: it fills in the default stages and saves
    // them, and its result tells the window whether that worked.
    companions.saveStagesOfNewSet = [&] {
        ++stageSaves;
        for (const double value : clsQKStages::DefaultValues()) {
            stages.SetLoaded(true);
            stages.Put(value);
        }
        return stages.SaveToFile();
    };
    f.SetCompanions(companions);

    prompts.shown.clear();
    f.PopuMemuCreateUser->trigger(); // cancelled
    // The tip comes before the file dialog's answer matters, so it is shown even though no set is
    // made.
    EXPECT_EQ(prompts.shown, QStringList{QKLoadString(QKStrStartupTip)});
    EXPECT_EQ(stageSaves, 0);

    prompts.files = {QString::fromStdString(Path("new.wrd"))};
    f.PopuMemuCreateUser->trigger();
    EXPECT_EQ(stageSaves, 1);
    EXPECT_TRUE(manager.UserDataOpen());
    // A new set has no records, but all three files exist at once: records, stages and settings.
    EXPECT_EQ(QKReadFile(Path("new.wrd")).bytes, std::string(4, '\0'));
    EXPECT_EQ(QKReadFile(Path("new.stg")).bytes.size(), 108u);
    EXPECT_EQ(QKReadFile(Path("new.cfg")).bytes.size(), 44u);
    EXPECT_EQ(prompts.shown.last(), QKLoadString(QKStrStartupTip));
}

TEST_F(MainFormTest, OtherWindowsOnlyFromFreeModeWithASet) {
    int inputs = 0;
    int editors = 0;
    std::vector<bool> clipboard;
    TFormMain& f = Form(false);
    int decks = 0;
    // The callbacks are given by position, and empty braces leave a place without one. The
    // clipboard callback keeps its arguments, so their order can be checked as well as their
    // number.
    TFormMain::Companions companions{
        [&] { ++inputs; }, [&] { ++editors; }, {}, [&](bool on) { clipboard.push_back(on); }, {},
        [&] { ++decks; }};
    f.SetCompanions(companions);
    f.PopuMemuInputContent->trigger();
    f.PopuMemuManageCircleTimeStage->trigger();
    f.PopuMemuImportDeck->trigger();
    EXPECT_EQ(inputs + editors + decks, 0) << "no set open";

    // The set is opened while the window already exists, so the commands must look at the state
    // when they are triggered and not when the window was made.
    OpenSet({{"apple", -60}});
    f.PopuMemuInputContent->trigger();
    f.PopuMemuManageCircleTimeStage->trigger();
    f.PopuMemuImportDeck->trigger();
    EXPECT_EQ(inputs, 1);
    EXPECT_EQ(editors, 1);
    EXPECT_EQ(decks, 1);
    f.PopuMemuSetLearningMethodB->trigger();
    f.PopuMemuInputContent->trigger();
    f.PopuMemuManageCircleTimeStage->trigger();
    f.PopuMemuImportDeck->trigger();
    // The sum is still the three calls made in free mode, so none of the commands got through in
    // method B.
    EXPECT_EQ(inputs + editors + decks, 3) << "not in method B";

    f.PopuMemuReadClipboard->trigger();
    f.PopuMemuReadClipboard->trigger();
    // The item is a switch: the first trigger turns reading on and the second turns it off,
    // without needing an open set to be chosen again.
    EXPECT_EQ(clipboard, (std::vector<bool>{true, false}));
}

// One row of the table below: the learning method to enter, whether a set is open, and whether the
// input window is then expected to open.
struct InputPathCase {
    char method;
    bool setOpen;
    bool opens;
};

// GoogleTest finds this by argument-dependent lookup and prints a failed case with it, so it must
// stay in the namespace of InputPathCase.
void PrintTo(const InputPathCase& c, std::ostream* os) {
    *os << "method " << c.method << (c.setOpen ? " with a set" : " without a set");
}

class InputNewRecordTest : public MainFormTest, public ::testing::WithParamInterface<InputPathCase> {};

// The menu item, the button and its access key Alt+I all open the input window under one rule.
TEST_P(InputNewRecordTest, EveryPathObeysTheMethodAndTheOpenSet) {
    const InputPathCase& c = GetParam();
    if (c.setOpen)
        OpenSet({{"apple", -60}});
    TFormMain& f = Form(false);
    int inputs = 0;
    f.SetCompanions({[&] { ++inputs; }, {}, {}, {}, {}, {}});
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const std::map<char, QAction*> methods{{'F', f.PopuMemuSetLearningMethodF},
                                           {'A', f.PopuMemuSetLearningMethodA},
                                           {'B', f.PopuMemuSetLearningMethodB},
                                           {'C', f.PopuMemuSetLearningMethodC},
                                           {'D', f.PopuMemuSetLearningMethodD}};
    methods.at(c.method)->trigger();
    // The method is checked only with a set open; without one, the case does not depend on whether
    // the method was entered.
    if (c.setOpen) {
        ASSERT_EQ(f.LearningMethod(), c.method);
    }
    // Counts presses of the button apart from openings of the input window. Where nothing may
    // open, inputs stays 0 even if the key never arrives, and only this count tells the two apart.
    int clicks = 0;
    QObject::connect(f.ButtonInputNewRecord, &QPushButton::clicked, [&] { ++clicks; });

    f.PopuMemuInputContent->trigger();
    EXPECT_EQ(inputs, c.opens ? 1 : 0) << "menu";
    f.ButtonInputNewRecord->click();
    EXPECT_EQ(inputs, c.opens ? 2 : 0) << "button";
    QTest::keyClick(&f, Qt::Key_I, Qt::AltModifier);
    // The first click came from click() and the second must come from the key. An access key
    // presses the button with a short animation, so its clicked signal comes later and has to be
    // waited for. The button must also stay enabled in each method, or neither click would count.
    ASSERT_TRUE(QTest::qWaitFor([&] { return clicks == 2; })) << "Alt+I reached the button";
    EXPECT_EQ(inputs, c.opens ? 3 : 0) << "Alt+I";
    f.PopuMemuSetLearningMethodF->trigger(); // stops a show mode
    f.hide();
}

// Only free mode with an open set opens the window. The other rows take away the set, the free
// mode, or both at once.
INSTANTIATE_TEST_SUITE_P(MethodsAndSets, InputNewRecordTest,
                         ::testing::Values(InputPathCase{'F', true, true}, InputPathCase{'F', false, false},
                                           InputPathCase{'A', true, false}, InputPathCase{'B', true, false},
                                           InputPathCase{'C', true, false}, InputPathCase{'D', true, false},
                                           InputPathCase{'C', false, false}),
                         [](const auto& info) {
                             // Test names must be unique and made of letters, digits or
                             // underscores: the first row becomes "FWithASet" and the last
                             // "CWithoutASet".
                             return std::string(1, info.param.method) +
                                    (info.param.setOpen ? "WithASet" : "WithoutASet");
                         });

TEST_F(MainFormTest, HelpAndNoticeEndWithTheContactLine) {
    TFormMain& f = Form(false);
    prompts.shown.clear();
    f.PopuMemuHelp->trigger();
    f.CopyRightNotice1->trigger();
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_EQ(prompts.shown[0], QKLoadString(QKStrHelp) + QKContactLine());
    EXPECT_TRUE(prompts.shown[1].startsWith("QK Lexorad\rQKLexorad Version 2.0.0\r"));
    EXPECT_TRUE(prompts.shown[1].endsWith(QKContactLine()));
    const QString guide = folder.path() + "/Doc/QKLexorad Operation Guide.html";
    // The list has one entry after both commands, so the notice opens no document.
    EXPECT_EQ(opened, QStringList{guide}) << "Help opens the guide after its message";
    // Help by key acts on the release of F1. The event is sent straight to a memo, which shows
    // that the key works while a memo has the focus, and sendEvent returns only after it has been
    // handled.
    QKeyEvent f1(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(f.MemoWord, &f1);
    EXPECT_EQ(opened, (QStringList{guide, guide}));
}

TEST_F(MainFormTest, ChangeLocaleStoresTheChoiceForTheNextStart) {
    TFormMain& f = Form(false);
    const QString program = QApplication::applicationFilePath();
    f.PopupMenuChangeLocale->trigger();
    EXPECT_FALSE(f.ComboBoxSetLocale->isHidden());
    // The list box takes the place of this label, while its neighbour stays visible.
    EXPECT_TRUE(f.LabelSLeft[6]->isHidden());
    EXPECT_FALSE(f.LabelSLeft[5]->isHidden());
    EXPECT_EQ(f.ComboBoxSetLocale->currentText(), "American English");
    EXPECT_EQ(f.ComboBoxSetLocale->currentIndex(), 1) << "the entry is chosen, not only its text shown";
    EXPECT_GE(f.ComboBoxSetLocale->width(), QKTextWidth(f.ComboBoxSetLocale)) << "grown to its entries";

    // The signal is emitted by hand because changing the index from code does not send
    // textActivated; only a user's choice does.
    emit f.ComboBoxSetLocale->textActivated(f.ComboBoxSetLocale->itemText(0)); // the learner's choice
    EXPECT_EQ(QKStoredLanguage(program), "CHS");
    EXPECT_EQ(prompts.shown.last(), QKLoadString(QKStrRestartForLanguage));
    EXPECT_TRUE(f.ComboBoxSetLocale->isHidden());
    EXPECT_FALSE(f.LabelStageRecords[9]->isHidden());

    f.PopupMenuChangeLocale->trigger();
    QTest::keyClick(f.ComboBoxSetLocale->lineEdit(), Qt::Key_X);
    EXPECT_EQ(QKStoredLanguage(program), "CHS") << "a typed text stores nothing";
    EXPECT_TRUE(f.ComboBoxSetLocale->isHidden());
    // One message belongs to the choice above and one to the typed key: typing closes the box and
    // shows the message, though it leaves the stored language alone.
    EXPECT_EQ(prompts.shown.count(QKLoadString(QKStrRestartForLanguage)), 2);
    f.PopupMenuChangeLocale->trigger();
    emit f.ComboBoxSetLocale->textActivated(f.ComboBoxSetLocale->itemText(1)); // the language shown already
    // The stored language was CHS at this point, so choosing the language on screen must still
    // write ENU, or the next start would change over.
    EXPECT_EQ(QKStoredLanguage(program), "ENU");
}

TEST_F(MainFormTest, ChooseVoiceSpeaksInTheChosenVoiceNowAndAfterTheNextStart) {
    const QString program = QApplication::applicationFilePath();
    // The choice is the user's own and would outlive the test; whatever happens, American English again.
    struct Restore {
        // Also run at the start, so that a voice stored before the test does not decide the first
        // checks.
        Restore() { QKStoreVoice(QApplication::applicationFilePath(), QString()); }
        ~Restore() { QKStoreVoice(QApplication::applicationFilePath(), QString()); }
    } restore;
    const QString british = QStringLiteral("gmw/en");
    const QStringList voices = {QStringLiteral("gmw/en-US"), british, QStringLiteral("gmw/en-GB-scotland")};
    // Gathers the voice ids of all checked items, so comparing with a list of one also proves that
    // no second voice is marked.
    const auto checked = [](const TFormMain& f) {
        QStringList marked;
        for (const QAction* action : f.PopupMenuChooseVoice->actions())
            if (action->isChecked())
                marked << action->data().toString();
        return marked;
    };

    TFormMain& f = Form();
    EXPECT_EQ(f.PopupMenuChooseVoice->title(), "Choose &Voice");
    ASSERT_TRUE(f.PopupMenuChooseVoice->isEnabled());
    EXPECT_EQ(checked(f), QStringList{"gmw/en-US"});
    QAction* britishItem = f.PopupMenuChooseVoice->findChild<QAction*>("PopupMenuVoice " + british);
    ASSERT_NE(britishItem, nullptr);
    EXPECT_EQ(britishItem->text(), "English (Great Britain)");
    // Lets the welcome finish first, so that its recording is complete and is not mixed up with
    // the sentence spoken next.
    WaitSilent();

    britishItem->trigger();
    EXPECT_EQ(checked(f), QStringList{british});
    EXPECT_EQ(QKStoredVoice(program), british);
    // Words such as "after", "can't" and "car" sound different in American and British speech,
    // which lets the recording be matched to one of the three voices.
    const QString text = QStringLiteral("Water, after the party, I can't find the car.");
    f.MemoWord->setPlainText(text);
    f.ButtonSpeakClick();
    WaitSilent();
    // The welcome was utterance 1, so the sentence is utterance 2; choosing a voice speaks nothing
    // by itself.
    EXPECT_EQ(NearestVoice(UtterancePath(speechFolder(), 2), text, voices), british);

    // The next start welcomes the learner in that voice already.
    form.reset();
    // With the old recordings gone the count begins again, and utterance 1 below is the welcome of
    // the second start.
    QDir(speechFolder()).removeRecursively();
    TFormMain& again = Form();
    WaitSilent();
    EXPECT_EQ(checked(again), QStringList{british});
    EXPECT_EQ(NearestVoice(UtterancePath(speechFolder(), 1), "Welcome to QK Lexorad program! ", voices),
              british);
}

TEST_F(MainFormTest, WithoutSpeechThereIsNoVoiceToChoose) {
    TFormMain& f = Form(false);
    EXPECT_FALSE(f.PopupMenuChooseVoice->isEnabled());
    EXPECT_TRUE(f.PopupMenuChooseVoice->actions().isEmpty());
}

TEST_F(MainFormTest, CtrlAAndCtrlCGoToTheMemoThatHasTheFocus) {
    OpenSet({{"apple", -60}});
    TFormMain& f = Form(false);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.MemoAnswer->setPlainText("some answer");
    f.MemoAnswer->setFocus();
    // Ctrl+A and Ctrl+C are also the keys of learning methods A and C. While a memo has the focus
    // they must select and copy, so the method stays F.
    QTest::keyClick(f.MemoAnswer, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(f.MemoAnswer->textCursor().selectedText(), "some answer");
    QTest::keyClick(f.MemoAnswer, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(f.LearningMethod(), 'F') << "the editing action, not the learning method";

    // With the focus on the window itself no memo claims the key, and the same Ctrl+A now enters
    // method A.
    f.setFocus();
    QTest::keyClick(&f, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(f.LearningMethod(), 'A');
    f.hide();
}
