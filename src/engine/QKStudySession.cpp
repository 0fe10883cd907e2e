/*
 * Turns button presses and timer ticks into steps through the study items, changing the records
 * and telling the screen what to show or say. In methods A to D, ForgotByProgram sends a press to
 * a step function, which uses m_forgotStep to pick what to reveal next. After the last step
 * FinishItem records the result, and PresentNextItem sets the step back to 0 and begins the
 * following item inside the same call. Free mode and methods A and B answer the record at index 0,
 * while the show modes answer the one at m_position.
 */
#include "engine/QKStudySession.h"

#include "engine/QKReviewRules.h"
#include "engine/QKStudyScreen.h"
#include "store/QKDateTime.h"
#include "store/QKHistoryFile.h"
#include "sync/clsQKLexoradManager.h"
#include "store/clsRecordArray.h"

namespace {

using Memo = QKStudyScreen::Memo;

std::string textOf(const char* text) {
    return text != nullptr ? text : "";
}

} // namespace

QKStudySession::QKStudySession(clsRecordArray& records, const clsQKStages& stages,
                               clsQKLexoradManager& manager, QKStudyScreen& screen)
    : m_records(records), m_stages(stages), m_manager(manager), m_screen(screen) {}

bool QKStudySession::UserDataOpen() const {
    return m_manager.UserDataOpen();
}

bool QKStudySession::HasItems() const {
    return m_records.Count() > 0;
}

const clsRecord* QKStudySession::ShownItem() {
    m_position.Check(m_records);
    return HasItems() ? &m_records[m_position.Value()] : nullptr;
}

void QKStudySession::RestCheck() {
    const clsRecord* item = ShownItem();
    if (item != nullptr && item->nextTime > QKNow())
        m_screen.ShowRestMessage();
}

// The step must be 0 before ForgotByProgram runs, because that value makes methods A to D present
// an item. FinishItem calls this from inside a step, and the nesting ends there, since step 0 does
// not reach FinishItem.
void QKStudySession::PresentNextItem() {
    m_screen.AnswerRecorded();
    m_forgotStep = 0;
    ForgotByProgram();
}

void QKStudySession::Forgot() {
    if (!UserDataOpen())
        return;
    if (m_method == 'F') {
        m_screen.StopSpeaking();
        Answer(QKAnswerKind::Forgot, 0);
        PresentNextItem();
        return;
    }
    // In methods A to D the button only moves on a step; the answer is recorded by FinishItem. In
    // method A, from step 0, the presses speak, spell and show the meaning, and the fourth records
    // Forgot.
    ForgotByProgram();
}

void QKStudySession::ForgotByProgram() {
    if (!UserDataOpen())
        return;
    m_screen.StopSpeaking();
    switch (m_method) {
    case 'F':
        ++m_presentationCount;
        m_screen.DisplayItem();
        break;
    case 'A':
    case 'C':
        StepMethodA();
        break;
    case 'B':
    case 'D':
        StepMethodB();
        break;
    }
    if (ShowMode())
        m_screen.StartShowTimer();
}

// Speaking, then spelling, then meaning; the show mode moves on instead of recording Forgot.
void QKStudySession::StepMethodA() {
    if (m_forgotStep < 0)
        return;
    if (m_forgotStep == 0) {
        ++m_presentationCount;
        // The show mode keeps the question in sight from the start; method A clears it after showing.
        if (ShowMode()) {
            for (const Memo memo : {Memo::Spelling, Memo::Question, Memo::Answer})
                m_screen.SetMemo(memo, {});
            m_screen.DisplayItem();
        } else {
            m_screen.DisplayItem();
            for (const Memo memo : {Memo::Spelling, Memo::Question, Memo::Answer})
                m_screen.SetMemo(memo, {});
        }
        RestCheck();
        // Set before Speak, which waits for the speech and starts the timer in method C, so the
        // counter already names the spelling step by then.
        m_forgotStep = 1;
        Speak();
    } else if (m_forgotStep == 1) {
        if (HasItems())
            ShowSpelling();
        m_forgotStep = 2;
    } else if (m_forgotStep == 2) {
        if (HasItems())
            ShowMeaning();
        m_forgotStep = 3;
    } else {
        FinishItem();
    }
}

// Meaning, then spelling spoken; the show mode moves on instead of recording Forgot.
void QKStudySession::StepMethodB() {
    if (m_forgotStep <= 0) {
        const int step = m_forgotStep;
        ++m_presentationCount;
        m_screen.SetMemo(Memo::Spelling, {});
        m_screen.SetMemo(Memo::Question, {});
        m_screen.DisplayItem();
        RestCheck();
        m_forgotStep = step + 1;
        ShowMeaning();
    } else if (m_forgotStep == 1) {
        m_forgotStep = 2;
        if (HasItems()) {
            ShowSpelling();
            Speak();
        }
    } else {
        FinishItem();
    }
}

// The last step of an item: a show mode moves on to the next position, the other methods record Forgot.
void QKStudySession::FinishItem() {
    // Without items there is nothing to answer; returning here with step 0 means the next press
    // starts over instead of presenting at once.
    if (!HasItems()) {
        m_forgotStep = 0;
        return;
    }
    if (ShowMode()) {
        // Answer needs the position of the item just seen, so it comes before Advance moves on.
        Answer(QKAnswerKind::Shown, m_position.Value());
        m_position.Advance(m_records);
    } else {
        Answer(QKAnswerKind::Forgot, 0);
    }
    PresentNextItem();
}

void QKStudySession::ShowTimerElapsed() {
    ForgotByProgram();
}

void QKStudySession::ShowSpelling() {
    if (!UserDataOpen())
        return;
    const clsRecord* item = ShownItem();
    m_screen.SetMemo(Memo::Spelling, item != nullptr ? textOf(item->spelling) : std::string());
    m_screen.SetMemo(Memo::Question, item != nullptr ? textOf(item->question) : std::string());
}

void QKStudySession::ShowMeaning() {
    if (!UserDataOpen())
        return;
    const clsRecord* item = ShownItem();
    m_screen.SetMemo(Memo::Answer, item != nullptr ? textOf(item->answer) : std::string());
    if (m_method == 'B' || m_method == 'D') {
        m_screen.DisplayItem();
        m_screen.FocusForgot();
    }
    if (ShowMode())
        m_screen.StartShowTimer();
}

void QKStudySession::Speak() {
    m_screen.StopSpeaking();
    std::string text;
    // Free mode speaks whatever stands in the spelling memo, typed text included; the other
    // methods speak the record's own spelling.
    if (m_method == 'F') {
        text = m_screen.SpellingMemoText();
    } else {
        if (m_method == 'A' || m_method == 'C')
            m_screen.FocusForgot();
        const clsRecord* item = ShownItem();
        text = item != nullptr ? textOf(item->spelling) : std::string();
    }
    m_screen.Speak(text);
    // The next step of a show mode follows the end of the speech, not its start.
    if (ShowMode()) {
        m_screen.WaitForSpeechEnd();
        m_screen.StartShowTimer();
    }
}

// In the show modes the shown item is not the front one; the answers act on the item the learner sees.
void QKStudySession::ReviewShownItem(bool good) {
    m_position.Check(m_records);
    Answer(good ? QKAnswerKind::GoodRemembered : QKAnswerKind::Remembered,
           ShowMode() ? m_position.Value() : 0);
}

// Every answer reaches the history, also one that moves nothing, as it tells how the learner did.
void QKStudySession::Answer(QKAnswerKind kind, std::uint32_t position) {
    // Covers the empty collection as well: position 0 with a count of 0 returns here, before
    // m_records is indexed.
    if (position >= m_records.Count())
        return;
    const double now = QKNow();
    // The entry takes the item's state before AnswerAt gets the collection, since this index may
    // hold a different record or new values afterwards.
    QKHistoryEntry entry = QKHistoryEntry::Before(kind, m_records[position], now);
    const std::optional<QKReview::Outcome> outcome =
        QKReview::AnswerAt(m_records, kind, position, m_stages, now);
    if (!outcome)
        return;
    entry.After(outcome->stage, outcome->nextTime);
    m_manager.History().Append(entry);
}

void QKStudySession::Remembered() {
    if (!UserDataOpen())
        return;
    m_screen.StopSpeaking();
    ReviewShownItem(false);
    PresentNextItem();
}

void QKStudySession::GoodRemembered() {
    if (!UserDataOpen())
        return;
    m_screen.StopSpeaking();
    if (!m_screen.ConfirmAnswer())
        return;
    ReviewShownItem(true);
    PresentNextItem();
}

void QKStudySession::DeleteShown() {
    if (!UserDataOpen())
        return;
    m_screen.StopSpeaking();
    if (!m_screen.ConfirmAnswer())
        return;
    m_position.Check(m_records);
    // The history entry is built while the item pointer is still valid, but appended only when
    // DeleteShown reports success.
    if (const clsRecord* item = ShownItem()) {
        const QKHistoryEntry entry = QKHistoryEntry::Before(QKAnswerKind::Deleted, *item, QKNow());
        if (m_position.DeleteShown(m_records))
            m_manager.History().Append(entry);
    }
    PresentNextItem();
}

void QKStudySession::ChooseMethod(char method) {
    const bool frontMethod = method == 'F' || method == 'A' || method == 'B';
    if (frontMethod)
        m_position.Reset();
    m_screen.SetSearchAvailable(method == 'F');
    if (method == 'F') {
        m_forgotStep = 0;
        m_screen.StopSpeaking();
    }
    m_screen.SetPhoneticQuestion(method != 'F');
    // The show modes keep their mark off while no file set is open, as they cannot run then.
    if (frontMethod || UserDataOpen())
        m_checkedMethod = method;
    // With no file set open, choosing C while F is marked leaves m_checkedMethod at 'F', and this
    // call puts the mark back on F.
    m_screen.SetMethodMark(m_checkedMethod);
    if (!UserDataOpen())
        return;
    // Speak and ShowMeaning branch on m_method, so it changes before they run. The step is not
    // touched for the guided methods: after free mode, which sets it to 0, choosing A speaks the
    // item and the first press presents it again.
    m_method = method;
    m_screen.SetFreeModeLook(method == 'F');
    switch (method) {
    case 'A':
    case 'C':
        Speak();
        break;
    case 'B':
    case 'D':
        ShowMeaning();
        break;
    default:
        break;
    }
}
