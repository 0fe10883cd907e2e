/*
 * Drives the main study window through button clicks, menu actions and direct timer ticks, then
 * checks the memos, the labels and the item records. Tests that need items call OpenSet first,
 * with a spelling, a next time in seconds from now and a stage where it is not 0, and then make
 * the window with Form; Form(false) gives a window without speech. The window and the test work on
 * the same records, so the effect of a click is read back from there. Confirmations and inputs
 * come from lists in prompts, which are filled before the click that asks.
 */
#include "language/QKStringTable.h"
#include "support/MainFormFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// Expected for the rest message and for a learned item; the labels dimmed in a show mode have a
// lighter grey, 0xC0.
const QColor kGrey(0x80, 0x80, 0x80);

} // namespace

// A round of method A takes three presses to uncover the item, and the fourth records the answer
// and opens the next round at once. That is why the step ends at 1, not 0, and why four presses
// add two presentations and two utterances.
TEST_F(MainFormTest, MethodAFourPressesOnOneDueItem) {
    OpenSet({{"apple", -60}});
    TFormMain& f = Form();
    f.PopuMemuSetLearningMethodFClick();
    f.PopuMemuSetLearningMethodAClick();
    ASSERT_EQ(f.ForgotStep(), 0);
    const int countBefore = f.PresentationCount();
    const int spokenBefore = Utterances();

    f.ButtonForgot->click();
    EXPECT_EQ(f.MemoWord->toPlainText(), "");
    EXPECT_EQ(f.MemoQuestion->toPlainText(), "") << "step 0 clears the question it just showed";
    EXPECT_EQ(f.MemoAnswer->toPlainText(), "");
    EXPECT_EQ(Utterances(), spokenBefore + 1) << "the item is spoken with empty memos";

    f.ButtonForgot->click();
    EXPECT_EQ(f.MemoWord->toPlainText(), "apple");
    EXPECT_EQ(f.MemoQuestion->toPlainText(), "question of apple");
    EXPECT_EQ(f.MemoAnswer->toPlainText(), "");

    f.ButtonForgot->click();
    EXPECT_EQ(f.MemoAnswer->toPlainText(), "answer of apple");
    EXPECT_EQ(records[0].stage, 0);

    // The time is read before the click, so it can only be earlier than the moment the form
    // schedules from; the tiny tolerance absorbs floating-point rounding.
    const double before = Now();
    f.ButtonForgot->click();
    EXPECT_EQ(records[0].stage, 0);
    EXPECT_GE(records[0].nextTime, before + 5 * kSecond - 1e-9) << "rescheduled by Forgot";
    // The only item now lies five seconds ahead, so nothing is due and the round that has just
    // opened shows the rest message.
    EXPECT_EQ(f.MemoWord->toPlainText(), QKLoadString(QKStrRestPlease));
    EXPECT_EQ(TextColor(f.MemoWord), kGrey);
    EXPECT_EQ(f.PresentationCount(), countBefore + 2);
    EXPECT_EQ(f.ForgotStep(), 1);
    EXPECT_EQ(Utterances(), spokenBefore + 2) << "and spoken again while the rest message shows";
}

// Method B is one press shorter than A: question and answer come together, then the word, then the
// recording.
TEST_F(MainFormTest, MethodBStartsWithQuestionAndMeaning) {
    OpenSet({{"apple", -60}});
    TFormMain& f = Form();
    f.PopuMemuSetLearningMethodFClick();
    f.PopuMemuSetLearningMethodBClick();
    f.ButtonForgot->click();
    EXPECT_EQ(f.MemoWord->toPlainText(), "");
    EXPECT_EQ(f.MemoQuestion->toPlainText(), "question of apple");
    EXPECT_EQ(f.MemoAnswer->toPlainText(), "answer of apple");
    f.ButtonForgot->click();
    EXPECT_EQ(f.MemoWord->toPlainText(), "apple");
    f.ButtonForgot->click();
    // The item started 60 seconds overdue, so a time in the future can only come from a recorded
    // answer.
    EXPECT_GT(records[0].nextTime, Now()) << "the third press records Forgot";
}

TEST_F(MainFormTest, MethodCStepsThroughThePositionsWithoutChangingTheSchedule) {
    OpenSet({{"one", -30}, {"two", -20}, {"three", -10}});
    // Copied before the window exists, so that any rescheduling during the show would be noticed.
    std::vector<double> times;
    for (std::uint32_t i = 0; i < records.Count(); ++i)
        times.push_back(records[i].nextTime);
    TFormMain& f = Form();
    f.PopuMemuSetLearningMethodFClick();
    f.PopuMemuSetLearningMethodCClick();
    EXPECT_TRUE(f.Timer1->isActive()) << "started once the speech has ended";
    std::vector<std::uint32_t> shown;
    for (int tick = 0; tick < 10; ++tick) {
        f.Timer1Timer(); // the show timer's tick, without waiting for its interval
        EXPECT_TRUE(f.Timer1->isActive());
        if (f.ForgotStep() == 1) {
            shown.push_back(f.CurrentPosition());
            EXPECT_EQ(f.MemoWord->toPlainText(), "");
            EXPECT_EQ(f.MemoQuestion->toPlainText().toStdString(),
                      "question of " + Spellings()[f.CurrentPosition()]);
        }
        if (f.ForgotStep() == 3) {
            EXPECT_EQ(f.MemoAnswer->toPlainText().toStdString(),
                      "answer of " + Spellings()[f.CurrentPosition()]);
        }
    }
    // At an even pace, four showings fit into ten ticks only when they are three apart: ticks 0,
    // 3, 6 and 9 show positions 0, 1, 2 and, after the last item, 0 again. Comparing the whole
    // list also proves that the checks under step 1 ran.
    EXPECT_EQ(shown, (std::vector<std::uint32_t>{0, 1, 2, 0}));
    for (std::uint32_t i = 0; i < records.Count(); ++i) {
        EXPECT_EQ(records[i].nextTime, times[i]);
        EXPECT_EQ(records[i].stage, 0);
    }
}

TEST_F(MainFormTest, ShowModeAnswersActOnTheShownItem) {
    OpenSet({{"one", -30}, {"two", -20}, {"three", -10}});
    TFormMain& f = Form(false);
    f.PopuMemuSetLearningMethodFClick();
    f.PopuMemuSetLearningMethodDClick();
    for (int tick = 0; tick < 3; ++tick)
        f.Timer1Timer();
    // The show has moved on to "two", while "one" is still the front item; the answer below must
    // therefore go to "two".
    ASSERT_EQ(f.CurrentPosition(), 1u);
    f.ButtonRemembered->click();
    // The new next time is later than that of "three", so "two" moves to the end of the time order
    // and is found at index 2 with its raised stage.
    EXPECT_EQ(Spellings(), (std::vector<std::string>{"one", "three", "two"}));
    EXPECT_EQ(records[2].stage, 1);
}

TEST_F(MainFormTest, FreeModeAnswers) {
    OpenSet({{"first", -30}, {"second", -20}});
    TFormMain& f = Form(false);
    f.FormActivate();
    // Read after FormActivate, so that only presentations caused by the buttons are counted.
    const int count = f.PresentationCount();
    f.ButtonRemembered->click();
    EXPECT_EQ(Spellings(), (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(records[1].stage, 1);
    EXPECT_EQ(records[0].stage, 0) << "the new front item keeps its schedule";
    EXPECT_EQ(f.PresentationCount(), count + 1);
    EXPECT_EQ(f.MemoQuestion->toPlainText(), "question of second");

    // One scripted answer stands against two questions, and the delete must leave the set alone as
    // well.
    prompts.confirmations = {false};
    f.ButtonGoodRemembered->click();
    f.ButtonDelete_It->click();
    EXPECT_EQ(records.Count(), 2u) << "No changes nothing";
    EXPECT_EQ(f.PresentationCount(), count + 1);

    prompts.confirmations = {true, true};
    f.ButtonDelete_It->click();
    f.ButtonDelete_It->click();
    EXPECT_EQ(records.Count(), 0u);
    EXPECT_EQ(f.LabelTotalRecords->text(), "0");
    // Two questions were refused and two agreed to; the click on Remembered asks nothing.
    EXPECT_EQ(prompts.shown.count(QKLoadString(QKStrAreYouSure)), 4);
}

TEST_F(MainFormTest, LearnedItemShowsGrey) {
    OpenSet({{"done", 0, 13}});
    // Set directly because OpenSet takes times relative to now, while a learned item carries one
    // fixed far-off time.
    records[0].nextTime = QKLearnedTime;
    TFormMain& f = Form(false);
    f.DisplayItem();
    EXPECT_EQ(f.LabelNextTime->text(), "9999-12-30 23:59:59");
    EXPECT_EQ(TextColor(f.LabelNextTime), kGrey);
    EXPECT_EQ(TextColor(f.MemoWord), kGrey);
}

// Without a set, choosing A moves the check mark but LearningMethod stays 'F'; choosing C does not
// even move the mark.
TEST_F(MainFormTest, WithoutAFileSetOnlyTheMarksMove) {
    TFormMain& f = Form(false);
    f.PopuMemuSetLearningMethodA->trigger();
    EXPECT_TRUE(f.PopuMemuSetLearningMethodA->isChecked());
    EXPECT_EQ(f.LearningMethod(), 'F');
    EXPECT_FALSE(f.ButtonSearch->isEnabled());
    f.PopuMemuSetLearningMethodC->trigger();
    EXPECT_FALSE(f.PopuMemuSetLearningMethodC->isChecked()) << "a show mode needs a file set";
    EXPECT_TRUE(f.PopuMemuSetLearningMethodA->isChecked());
    f.PopuMemuSetLearningMethodF->trigger();
    EXPECT_TRUE(f.PopuMemuSetLearningMethodF->isChecked());
    EXPECT_FALSE(f.PopuMemuSetLearningMethodA->isChecked());
    f.ButtonForgot->click();
    f.ButtonShowSpell->click();
    EXPECT_EQ(f.MemoWord->toPlainText(), "Words/Sentences/\nPharagraphs") << "study buttons do nothing";
}

TEST_F(MainFormTest, SpeakWithoutSpeechSaysSoAndTheShowModeGoesOn) {
    OpenSet({{"apple", -60}});
    TFormMain& f = Form(false);
    ASSERT_EQ(prompts.shown.size(), 1);
    // Only the beginning and the end of the message are compared; the text between them is left
    // open.
    EXPECT_TRUE(
        prompts.shown[0].startsWith(QKLoadString(QKStrError) + ": " + QKLoadString(QKStrCannotStartSpeech)));
    EXPECT_TRUE(prompts.shown[0].endsWith(QKLoadString(QKStrSecurityService)));
    f.PopuMemuSetLearningMethodC->trigger();
    EXPECT_EQ(prompts.shown.last(), QKLoadString(QKStrCannotSpeak));
    // With speech, the timer waits for the utterance to end; without it no such end comes, so the
    // timer must be running right after the message.
    EXPECT_TRUE(f.Timer1->isActive());
}

TEST_F(MainFormTest, SearchAndContinue) {
    OpenSet({{"banana", -30}, {"pineapple", -20}, {"grape", -10}});
    TFormMain& f = Form(false);
    f.DisplayItem();
    // The key matches inside a spelling, ignoring case and the line break: "APP" is not in
    // "banana" but is in "pineapple", at position 1.
    f.MemoWord->setPlainText("APP\n");
    f.ButtonSearch->click();
    EXPECT_EQ(f.CurrentPosition(), 1u);
    EXPECT_EQ(f.MemoWord->toPlainText(), "pineapple");
    EXPECT_EQ(f.MemoQuestion->toPlainText(), "question of pineapple");
    EXPECT_EQ(f.MemoAnswer->toPlainText(), "answer of pineapple");
    EXPECT_EQ(f.ButtonSearch->text(), QKLoadString(QKStrContinue));
    // In Qt, setting a button's text replaces its shortcut with the one the new caption marks, so
    // Alt+C is checked after each change of caption.
    const QKeySequence altC(Qt::ALT | Qt::Key_C);
    EXPECT_EQ(f.ButtonSearch->shortcut(), altC) << "the keyboard leads on as it searched";
    // While a found item is on show, the buttons that would answer, change or add items stay
    // disabled until Continue is pressed.
    const std::vector<QPushButton*> locked = {f.ButtonSave,           f.ButtonReWrite,    f.ButtonForgot,
                                              f.ButtonGoodRemembered, f.ButtonRemembered, f.ButtonDelete_It,
                                              f.ButtonInputNewRecord};
    for (QPushButton* b : locked)
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

    f.ButtonSearch->click();
    EXPECT_EQ(f.CurrentPosition(), 0u);
    EXPECT_EQ(f.ButtonSearch->text(), QKLoadString(QKStrSearch));
    EXPECT_EQ(f.ButtonSearch->shortcut(), altC) << "and searches again";
    EXPECT_EQ(f.MemoQuestion->toPlainText(), "question of banana");
    EXPECT_EQ(f.MemoWord->toPlainText(), "pineapple") << "the found texts stay until something changes them";
    for (QPushButton* b : locked)
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    f.MemoWord->clear();
    f.ButtonSearch->click();
    EXPECT_EQ(f.CurrentPosition(), 0u) << "an empty key finds the front item";
    EXPECT_EQ(f.SearchStep(), 1);
    // Ends the search that the empty key began; otherwise the next click would continue it instead
    // of looking for "kiwi".
    f.ButtonSearch->click();

    f.MemoWord->setPlainText("kiwi");
    f.ButtonSearch->click();
    EXPECT_EQ(f.SearchStep(), 0) << "nothing found: the next press searches again";
    EXPECT_EQ(f.ButtonSearch->text(), QKLoadString(QKStrSearch));
}

TEST_F(MainFormTest, ReWriteReplacesTheShownItem) {
    OpenSet({{"banana", -30}, {"pineapple", -20}, {"grape", -10, 4}});
    TFormMain& f = Form(false);
    f.DisplayItem();
    f.ButtonShowSpell->click();
    // The tab must come back as a space both in the memo and in the stored answer.
    f.MemoAnswer->setPlainText("a\tyellow fruit");
    prompts.confirmations = {true};
    f.ButtonReWrite->click();
    EXPECT_EQ(f.MemoAnswer->toPlainText(), "a yellow fruit");
    EXPECT_EQ(Spellings(), (std::vector<std::string>{"banana", "pineapple", "grape"}));
    // Rewriting resets the next time to zero, the earliest in the set, so the item keeps its place
    // at the front; zero is displayed as 1899-12-30.
    EXPECT_EQ(records[0].nextTime, 0.0);
    EXPECT_STREQ(records[0].answer, "a yellow fruit");
    f.DisplayItem();
    EXPECT_EQ(f.LabelNextTime->text(), "1899-12-30 00:00:00");

    // A spelling that another item has already: both stay as they were.
    prompts.confirmations = {true, false};
    // Differs from "grape" only in case and still counts as taken, although the question is
    // answered with Yes. The second attempt, "melon", is a free spelling but is answered with No.
    f.MemoWord->setPlainText("GRAPE");
    f.ButtonReWrite->click();
    f.MemoWord->setPlainText("melon");
    f.ButtonReWrite->click();
    EXPECT_EQ(Spellings(), (std::vector<std::string>{"banana", "pineapple", "grape"}));
    EXPECT_EQ(records[2].stage, 4);
    // Only "banana" and "pineapple" are at stage 0; "grape" still counts under stage 4.
    EXPECT_EQ(records.StageCount(0), 2u);
}

TEST_F(MainFormTest, EscapeReturnsToFreeMode) {
    OpenSet({{"apple", -60}});
    TFormMain& f = Form(false);
    f.PopuMemuSetLearningMethodD->trigger();
    EXPECT_EQ(TextColor(f.LabelTotal), QColor(0xC0, 0xC0, 0xC0));
    // The key's release is what the form reacts to, and it is sent to a memo, so Escape must work
    // while a child control receives the keys.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(f.MemoQuestion, &release);
    EXPECT_EQ(f.LearningMethod(), 'F');
    EXPECT_TRUE(f.ButtonSearch->isEnabled());
    EXPECT_EQ(TextColor(f.LabelTotal), QColor(Qt::black));
}

TEST_F(MainFormTest, IdleMillisecondsAndSpeed) {
    OpenSet({});
    TFormMain& f = Form();
    // One answer for each trigger: text that is no number, two numbers, and a cancelled dialog,
    // which must leave the interval of 300 in place.
    prompts.inputs = {QString("abc"), QString("100"), QString("300"), std::nullopt};
    for (int i = 0; i < 4; ++i)
        f.PopupMenuSetIdleMilliseconds->trigger();
    EXPECT_EQ(f.Timer1->interval(), 300);
    EXPECT_TRUE(prompts.shown.contains(QStringLiteral("QK Lexorad: 'abc' is not a valid integer value")));
    prompts.inputs = {QString("1000"), QString("x")};
    f.PopupMenuSetSpeed->trigger();
    f.PopupMenuSetSpeed->trigger();
    // The engine's limit is below 1000, so the exact value is not asked for; a speed above 150
    // shows that the first input took effect and that "x" did not undo it.
    EXPECT_GT(f.Speech()->Speed(), 150) << "clamped to the engine's range at most";
}
