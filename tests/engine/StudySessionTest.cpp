/*
 * Drives a study session the way button presses and timer ticks would, against a screen that only
 * writes down what it is asked to do. After each press the tests compare those effects, the step
 * within the item, the number of presentations and the list position. Session, manager and fixture
 * share the same records and stages, so the outcome of an answer is read straight from the
 * records. Times come from the real clock, which is why items are added as already overdue. The
 * last test also writes a file set and reads the answers back from its history.
 */
#include "engine/QKStudyScreen.h"
#include "engine/QKStudySession.h"
#include "store/QKDateTime.h"
#include "store/QKHistoryFile.h"
#include "sync/clsQKLexoradManager.h"
#include "support/TestSupport.h"

#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Keeps what the session asks of the screen, in order; speech being stopped is left out, as nearly every
// press does it first.
class RecordingScreen final : public QKStudyScreen {
public:
    void DisplayItem() override { effects.push_back("display"); }
    // The name is picked by the numeric value of the memo, so the names must stay in the order of
    // the Memo values. Setting an empty text is noted as "clear", which keeps it apart from
    // showing one.
    void SetMemo(Memo memo, const std::string& text) override {
        static const char* const names[] = {"spelling", "question", "answer"};
        const char* name = names[static_cast<int>(memo)];
        effects.push_back(text.empty() ? std::string("clear ") + name : std::string(name) + "=" + text);
    }
    void ShowRestMessage() override { effects.push_back("rest"); }
    std::string SpellingMemoText() override { return spellingMemo; }
    void Speak(const std::string& text) override { effects.push_back("speak " + text); }
    void StopSpeaking() override {}
    void WaitForSpeechEnd() override { effects.push_back("wait"); }
    void StartShowTimer() override { effects.push_back("timer"); }
    void FocusForgot() override { effects.push_back("focus forgot"); }
    // Replies come from the front of the queue, one for each question. With the queue empty the
    // reply is No, so a test that expects a confirmed action has to queue a true first.
    bool ConfirmAnswer() override {
        effects.push_back("confirm");
        const bool yes = !answers.empty() && answers.front();
        if (!answers.empty())
            answers.pop_front();
        return yes;
    }
    void AnswerRecorded() override { effects.push_back("recorded"); }
    void SetMethodMark(char method) override { effects.push_back(std::string("mark ") + method); }
    void SetSearchAvailable(bool available) override {
        effects.push_back(available ? "search on" : "search off");
    }
    void SetPhoneticQuestion(bool phonetic) override { effects.push_back(phonetic ? "phonetic" : "plain"); }
    void SetFreeModeLook(bool free) override { effects.push_back(free ? "free look" : "guided look"); }

    // Hands over the effects and leaves the list empty, so the next comparison sees only what
    // happened since this call.
    std::vector<std::string> Take() { return std::exchange(effects, {}); }

    std::vector<std::string> effects;
    std::deque<bool> answers;
    std::string spellingMemo;
};

enum class Press { Forgot, Tick, Remembered, GoodRemembered, Delete };

struct Row {
    Press press;
    std::vector<std::string> effects;
    int stepAfter;
    int presentationsAfter;
    // Stays 0 in the guided and free modes, where the front item is shown; rows of the show modes
    // give it when the position moves.
    std::uint32_t positionAfter = 0;
};

class StudySessionTest : public ::testing::Test {
protected:
    // The stages are 5 seconds, 300 seconds and one day, so 2 is the last stage. Without an open
    // set the session ignores every press.
    StudySessionTest() {
        FillStages(stages, {kSecond * 5, 300 * kSecond, 1.0});
        manager.SetUserDataOpen(true);
    }
    ~StudySessionTest() override {
        records.Clear();
        stages.Clear();
    }
    // Items due a minute ago and later, in this order.
    void AddDue(std::initializer_list<const char*> spellings) {
        // The first item was due 60 seconds ago, the second 59 and so on. The times must differ,
        // as items with equal times would end up in reverse order.
        int i = 0;
        for (const char* spelling : spellings)
            AddItem(records, spelling, QKNow() - (60 - i++) * kSecond, 0, std::string("q-") + spelling,
                    std::string("a-") + spelling);
    }
    // Makes one press for each row and checks the session after it. Taking the effects also
    // empties the list, so each row names the complete effects of its own press, in order.
    void Run(const std::vector<Row>& rows) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Row& row = rows[i];
            switch (row.press) {
            case Press::Forgot:
                session.Forgot();
                break;
            case Press::Tick:
                session.ShowTimerElapsed();
                break;
            case Press::Remembered:
                session.Remembered();
                break;
            case Press::GoodRemembered:
                session.GoodRemembered();
                break;
            case Press::Delete:
                session.DeleteShown();
                break;
            }
            EXPECT_EQ(screen.Take(), row.effects) << "press " << i;
            EXPECT_EQ(session.ForgotStep(), row.stepAfter) << "press " << i;
            EXPECT_EQ(session.PresentationCount(), row.presentationsAfter) << "press " << i;
            EXPECT_EQ(session.Position().Value(), row.positionAfter) << "press " << i;
        }
    }
    // Each item leaves a space behind it, the last one too, so expected texts end with a space.
    std::string Stages() const {
        std::string text;
        for (std::uint32_t i = 0; i < records.Count(); ++i)
            text += std::string(records[i].spelling) + ":" + std::to_string(records[i].stage) + " ";
        return text;
    }

    clsRecordArray records;
    clsQKStages stages;
    QKAppearanceSettings settings;
    clsQKLexoradManager manager{records, stages, settings};
    RecordingScreen screen;
    // Members are built in the order they are declared, so the session has to come after the
    // records, stages, manager and screen it is given.
    QKStudySession session{records, stages, manager, screen};
};

const std::vector<std::string> kClearAll = {"clear spelling", "clear question", "clear answer"};

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace

TEST_F(StudySessionTest, MethodASpeaksThenSpellsThenShowsTheMeaningThenRecordsForgot) {
    AddDue({"apple"});
    // A fresh session already stands at step 1. Going through free mode first brings the step to
    // 0, so the first press under the new method plays the opening step again instead of going on
    // to the second. The effects of this detour are thrown away by Take.
    session.ChooseMethod('F');
    screen.Take();
    session.ChooseMethod('A');
    EXPECT_EQ(screen.Take(), (std::vector<std::string>{"search off", "phonetic", "mark A", "guided look",
                                                       "focus forgot", "speak apple"}));
    Run({
        {Press::Forgot, Join({{"display"}, kClearAll, {"focus forgot", "speak apple"}}), 1, 1},
        {Press::Forgot, {"spelling=apple", "question=q-apple"}, 2, 1},
        {Press::Forgot, {"answer=a-apple"}, 3, 1},
        // Forgot is recorded and the same item comes back at once, no longer due: the rest message shows
        // while it is spoken.
        {Press::Forgot, Join({{"recorded", "display"}, kClearAll, {"rest", "focus forgot", "speak apple"}}),
         1, 2},
    });
    EXPECT_EQ(Stages(), "apple:0 ");
    EXPECT_GT(records[0].nextTime, QKNow());
}

TEST_F(StudySessionTest, MethodBShowsTheMeaningThenSpeaksTheSpellingThenRecordsForgot) {
    AddDue({"apple", "pear"});
    session.ChooseMethod('F');
    screen.Take();
    session.ChooseMethod('B');
    EXPECT_EQ(screen.Take(), (std::vector<std::string>{"search off", "phonetic", "mark B", "guided look",
                                                       "answer=a-apple", "display", "focus forgot"}));
    const std::vector<std::string> stepZero = {"clear spelling", "clear question", "display"};
    const std::vector<std::string> meaning = {"display", "focus forgot"};
    Run({
        {Press::Forgot, Join({stepZero, {"answer=a-apple"}, meaning}), 1, 1},
        {Press::Forgot, {"spelling=apple", "question=q-apple", "speak apple"}, 2, 1},
        {Press::Forgot, Join({{"recorded"}, stepZero, {"answer=a-pear"}, meaning}), 1, 2},
    });
    // The third press forgot apple, which is now due in five seconds, while pear has been overdue
    // for almost a minute and so moves to the front.
    EXPECT_EQ(Stages(), "pear:0 apple:0 ");
}

TEST_F(StudySessionTest, MethodCStepsThroughEveryItemByItselfAndRecordsNothing) {
    AddDue({"apple", "pear"});
    session.ChooseMethod('C');
    EXPECT_EQ(screen.Take(), (std::vector<std::string>{"search off", "phonetic", "mark C", "guided look",
                                                       "focus forgot", "speak apple", "wait", "timer"}));
    // The speaking step starts the timer once the speech has ended, and the step itself once more. From a
    // fresh start the step counter is one step into the item, so the first tick spells it.
    const auto next = [](const char* spelling) {
        // The screen is told "recorded" here too, when the mode passes on to the next item,
        // although no stage or next time changes.
        return Join({{"recorded"},
                     kClearAll,
                     {"display", "focus forgot", std::string("speak ") + spelling, "wait", "timer", "timer",
                      "timer"}});
    };
    // Each item takes three steps. On every third tick the presentation count grows by one and the
    // position moves on, from 0 to 1 and then round to 0, as there are two items.
    Run({
        {Press::Tick, {"spelling=apple", "question=q-apple", "timer"}, 2, 0},
        {Press::Tick, {"answer=a-apple", "timer", "timer"}, 3, 0},
        {Press::Tick, next("pear"), 1, 1, 1},
        {Press::Tick, {"spelling=pear", "question=q-pear", "timer"}, 2, 1, 1},
        {Press::Tick, {"answer=a-pear", "timer", "timer"}, 3, 1, 1},
        {Press::Tick, next("apple"), 1, 2, 0},
    });
    EXPECT_EQ(Stages(), "apple:0 pear:0 ") << "a show mode records no answer";
}

TEST_F(StudySessionTest, MethodDShowsMeaningThenSpellingAndMovesOn) {
    AddDue({"apple", "pear"});
    session.ChooseMethod('F');
    screen.Take();
    session.ChooseMethod('D');
    EXPECT_EQ(screen.Take(),
              (std::vector<std::string>{"search off", "phonetic", "mark D", "guided look", "answer=a-apple",
                                        "display", "focus forgot", "timer"}));
    Run({
        {Press::Tick,
         {"clear spelling", "clear question", "display", "answer=a-apple", "display", "focus forgot", "timer",
          "timer"},
         1,
         1},
        {Press::Tick, {"spelling=apple", "question=q-apple", "speak apple", "wait", "timer", "timer"}, 2, 1},
        {Press::Tick,
         {"recorded", "clear spelling", "clear question", "display", "answer=a-pear", "display",
          "focus forgot", "timer", "timer", "timer"},
         1,
         2,
         1},
    });
    // An answer in a show mode acts on the item the learner sees, not on the front one.
    session.Remembered();
    // The third tick left the position at 1, so the answer went to pear. It now waits 300 - 5 =
    // 295 seconds, while apple is untouched, still overdue and still first.
    EXPECT_EQ(Stages(), "apple:0 pear:1 ");
}

TEST_F(StudySessionTest, AnswersInFreeModeAndTheirConfirmation) {
    AddDue({"apple", "pear", "plum"});
    session.ChooseMethod('F');
    screen.Take();
    // Only GoodRemembered and Delete ask, and each is refused once before it is confirmed. A
    // refusal leaves the presentation count alone and records nothing. The first answer sends
    // apple 295 seconds ahead, so pear is in front for GoodRemembered and plum for Delete; apple
    // is then back in front for the final Forgot.
    screen.answers = {false, true, false, true};
    Run({
        {Press::Remembered, {"recorded", "display"}, 0, 1},
        {Press::GoodRemembered, {"confirm"}, 0, 1},
        {Press::GoodRemembered, {"confirm", "recorded", "display"}, 0, 2},
        {Press::Delete, {"confirm"}, 0, 2},
        {Press::Delete, {"confirm", "recorded", "display"}, 0, 3},
        {Press::Forgot, {"recorded", "display"}, 0, 4},
    });
    // Pear went to the last stage, plum was deleted, apple was remembered then forgotten.
    EXPECT_EQ(Stages(), "apple:0 pear:2 ");

    screen.spellingMemo = "typed text";
    session.Speak();
    EXPECT_EQ(screen.Take(), std::vector<std::string>{"speak typed text"}) << "free mode speaks the memo";
}

TEST_F(StudySessionTest, WithoutAnOpenSetOnlyTheMarksMove) {
    AddDue({"apple"});
    manager.SetUserDataOpen(false);
    // Every press must leave no effect at all: the step stays at its starting value 1 and nothing
    // is presented.
    for (const Press press :
         {Press::Forgot, Press::Tick, Press::Remembered, Press::GoodRemembered, Press::Delete})
        Run({{press, {}, 1, 0}});
    session.ChooseMethod('C');
    EXPECT_EQ(screen.Take(), (std::vector<std::string>{"search off", "phonetic", "mark F"}))
        << "a show mode cannot run without a set";
    session.ChooseMethod('A');
    EXPECT_EQ(screen.Take(), (std::vector<std::string>{"search off", "phonetic", "mark A"}));
    // Choosing A moved the mark on the screen, but the session itself stays in free mode while no
    // set is open.
    EXPECT_EQ(session.Method(), 'F');
    EXPECT_EQ(Stages(), "apple:0 ");
}

TEST_F(StudySessionTest, AnswersPassesAndDeletionsLandInTheHistoryWithTheirKind) {
    TestFolder folder;
    manager.SetPaths(folder.Path("me.wrd"));
    manager.CreateFileSet();
    FillStages(stages, {kSecond * 5, 300 * kSecond, 1.0});
    AddDue({"apple", "plum", "pear"});
    // One reply is for GoodRemembered and the other for DeleteShown at the end.
    screen.answers = {true, true};
    // Each answer acts on the front item: apple, plum, then pear. Plum was forgotten and is due
    // five seconds later, ahead of apple at 295 seconds and pear at one day, so it is in front
    // again for the fourth answer.
    session.Remembered();
    session.Forgot();
    session.GoodRemembered();
    // Apple is no longer due: a Remembered now moves nothing but still counts as an answer.
    session.Remembered();
    session.ChooseMethod('A');
    for (int press = 0; press < 4; ++press)
        session.Forgot();
    session.ChooseMethod('C');
    // Eight ticks are enough to pass plum and apple but not a third item, so the position ends at
    // 2, on pear, and that is what gets deleted.
    for (int tick = 0; tick < 8; ++tick)
        session.ShowTimerElapsed();
    session.DeleteShown();

    const QKHistoryContents history = QKReadHistory(manager.HistoryFileName());
    ASSERT_EQ(history.status, QKHistoryContents::Status::Ok);
    // The due flag and stageBefore describe the item just before the answer: the first Forgot
    // finds plum due, the later answers find it waiting.
    struct Expected {
        QKAnswerKind kind;
        const char* spelling;
        bool due;
        int stageBefore;
        int stageAfter;
    };
    const std::vector<Expected> expected = {
        {QKAnswerKind::Remembered, "apple", true, 0, 1},
        {QKAnswerKind::Forgot, "plum", true, 0, 0},
        {QKAnswerKind::GoodRemembered, "pear", true, 0, 2},
        {QKAnswerKind::Remembered, "plum", false, 0, 0},
        // Method A's last step is Forgot, given by the flow.
        {QKAnswerKind::Forgot, "plum", false, 0, 0},
        // The show mode passes over items without answering; its last step moves the position only.
        {QKAnswerKind::Shown, "plum", false, 0, 0},
        {QKAnswerKind::Shown, "apple", false, 1, 1},
        {QKAnswerKind::Deleted, "pear", false, 2, 2},
    };
    // This has to stop the test on a mismatch, because the loop below reads history.entries by the
    // index of the expected rows.
    ASSERT_EQ(history.entries.size(), expected.size()) << Stages();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const QKHistoryEntry& entry = history.entries[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(entry.kind, expected[i].kind);
        EXPECT_EQ(entry.spelling, expected[i].spelling);
        EXPECT_EQ(entry.due, expected[i].due);
        EXPECT_EQ(entry.stageBefore, expected[i].stageBefore);
        EXPECT_EQ(entry.stageAfter, expected[i].stageAfter);
        EXPECT_LE(entry.time, QKNow());
    }
    // Pear is gone. Plum was sent only five seconds ahead by its last Forgot, so it stays before
    // apple.
    EXPECT_EQ(Stages(), "plum:0 apple:1 ");
}
