// The study flow of the main window: showing the item, the five learning methods, the review answers,
// search, re-write and save.

#include "language/QKStringTable.h"
#include "shell/LexoradMainForm.h"
#include "speech/QKSpeech.h"
#include "speech/QKSpeechWait.h"
#include "store/ImportFormat.h"
#include "store/QKCodePage.h"
#include "store/QKConvertError.h"
#include "store/QKDateTime.h"
#include "sync/QKMergeMessages.h"
#include "sync/QKProcessObjects.h"
#include "widgets/QKAccessibility.h"
#include "widgets/QKColor.h"
#include "widgets/QKPrompts.h"
#include "widgets/QKSaveMessages.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace {

// Marks an item that is not due yet. DisplayItem also uses it when there is no item to show.
constexpr std::uint32_t kNotDueGrey = 0x00808080;
// Dims the title labels outside free mode.
constexpr std::uint32_t kSilver = 0x00C0C0C0;

// Sets both roles because a label draws its text with WindowText and a text pane with Text.
// Working on a copy of the palette keeps the widget's other colours.
void setTextColor(QWidget* widget, std::uint32_t color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, QKToQColor(color));
    palette.setColor(QPalette::WindowText, QKToQColor(color));
    widget->setPalette(palette);
}

// A null pointer counts as empty text, so a record field can be passed without a check.
QString fromCodePage(const char* text) {
    return QKCodePage::ToUnicode(text != nullptr ? text : "");
}

std::string toCodePage(const QString& text) {
    return QKCodePage::FromUnicode(text);
}

} // namespace

bool TFormMain::UserDataOpen() const {
    return m_manager.UserDataOpen();
}

bool TFormMain::HasItems() const {
    return m_records.Count() > 0;
}

void TFormMain::StopSpeaking() {
    if (m_speech)
        m_speech->StopSpeaking();
}

// Refreshes the counters first, so they are right even when there is no item and the method
// returns early. Of the three panes only the question gets its text here; spelling and meaning
// come through SetMemo.
void TFormMain::DisplayItem() {
    const clsRecord* item = m_session.ShownItem();
    LabelTotalRecords->setText(QString::number(m_records.Count()));
    LabelLearnedRecords->setText(QString::number(m_session.PresentationCount()));
    LabelItemID->setText(QString::number(m_session.Position().Value()));
    // Stages run from 0 to 12, with one label for each, so a further stage needs a label as well
    // as a new bound.
    for (int stage = 0; stage < 13; ++stage)
        LabelStageRecords[stage]->setText(QString::number(m_records.StageCount(stage)));
    // The focus stays on the control the learner used (the button pressed, the pane typed into), so that
    // the keyboard goes on from there and a screen reader stays with it; the window takes it only from a
    // control that is gone or from another window.
    const QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr || focused->window() != this || !focused->isVisible())
        setFocus();
    if (item == nullptr) {
        setTextColor(MemoWord, kNotDueGrey);
        setTextColor(LabelNextTime, kNotDueGrey);
        return;
    }
    MemoQuestion->setPlainText(fromCodePage(item->question));
    // Shown again, the question is news for a reader even when its text is the one before.
    PaneChanged(MemoQuestion);
    LabelNextStage->setText(QString::number(item->stage));
    LabelNextTime->setText(QString::fromStdString(QKFormatFixed(item->nextTime)));
    // An item whose next time is exactly now already counts as due.
    const bool due = item->nextTime <= QKNow();
    setTextColor(MemoWord, due ? m_settings.spellingFontColor : kNotDueGrey);
    setTextColor(LabelNextTime, due ? 0 : kNotDueGrey);
}

void TFormMain::ButtonForgotClick() {
    m_session.Forgot();
}

// Makes the timer fire once per start. It is stopped before the session is told, since the session
// may answer with StartShowTimer, and stopping afterwards would cancel that new wait.
void TFormMain::Timer1Timer() {
    Timer1->stop();
    m_session.ShowTimerElapsed();
}

void TFormMain::ButtonShowSpellClick() {
    m_session.ShowSpelling();
}

void TFormMain::ButtonShowMeaningClick() {
    m_session.ShowMeaning();
}

void TFormMain::ButtonSpeakClick() {
    m_session.Speak();
}

void TFormMain::ButtonRememberedClick() {
    m_session.Remembered();
}

void TFormMain::ButtonGoodRememberedClick() {
    m_session.GoodRemembered();
}

void TFormMain::ButtonDelete_ItClick() {
    m_session.DeleteShown();
}

// The one way for the session to fill a pane. Only a text that differs from the one on show is
// passed on to PaneChanged, so writing the same text again is not announced.
void TFormMain::SetMemo(Memo memo, const std::string& text) {
    QPlainTextEdit* target = memo == Memo::Spelling   ? MemoWord
                             : memo == Memo::Question ? MemoQuestion
                                                      : MemoAnswer;
    const QString shown = text.empty() ? QString() : fromCodePage(text.c_str());
    // Compared before the pane is written; afterwards the two would no longer show whether
    // anything changed.
    const bool changed = target->toPlainText() != shown;
    if (text.empty())
        target->clear();
    else
        target->setPlainText(shown);
    if (changed)
        PaneChanged(target);
}

// Gathers the panes changed within one event and has them announced together. The zero timer fires
// only when control is back in the event loop, so a handler that fills question and meaning causes
// one announcement, not two. An empty list means that no timer is pending, which is why the test
// comes before the pane is added.
void TFormMain::PaneChanged(QPlainTextEdit* pane) {
    if (m_changedPanes.empty())
        QTimer::singleShot(0, this, &TFormMain::AnnouncePanes);
    if (std::find(m_changedPanes.begin(), m_changedPanes.end(), pane) == m_changedPanes.end())
        m_changedPanes.push_back(pane);
}

// Tells the changed panes in the fixed order spelling, question, meaning, whatever order they
// changed in. The text is read now, so a pane written twice is told once, with its last text.
// Blank panes are left out.
void TFormMain::AnnouncePanes() {
    QStringList told;
    for (QPlainTextEdit* pane : {MemoWord, MemoQuestion, MemoAnswer}) {
        const bool changed =
            std::find(m_changedPanes.begin(), m_changedPanes.end(), pane) != m_changedPanes.end();
        if (changed && !pane->toPlainText().trimmed().isEmpty())
            told << PaneName(pane) + QStringLiteral(": ") + pane->toPlainText();
    }
    // Cleared even when there is nothing to tell: PaneChanged starts a new timer only from an
    // empty list.
    m_changedPanes.clear();
    if (!told.isEmpty())
        m_announcement->Announce(told.join(u'\n'));
}

void TFormMain::ShowRestMessage() {
    MemoWord->setPlainText(QKLoadString(QKStrRestPlease));
}

// The pane separates lines with a bare line feed, while the session gets carriage return and line
// feed, so "a", break, "b" comes out as four characters.
std::string TFormMain::SpellingMemoText() {
    QString memo = MemoWord->toPlainText();
    return toCodePage(memo.replace(u'\n', QStringLiteral("\r\n")));
}

// Without a speech engine the learner gets a message instead, unlike StopSpeaking, which then does
// nothing.
void TFormMain::Speak(const std::string& text) {
    if (m_speech)
        m_speech->Speak(text);
    else
        m_services.prompts->Message(this, QKLoadString(QKStrCannotSpeak));
}

void TFormMain::WaitForSpeechEnd() {
    QKWaitForSpeechEnd(m_speech.get());
}

// Waits for the interval last set in PopupMenuSetIdleMillisecondsClick. Starting a timer that is
// already running begins the wait again.
void TFormMain::StartShowTimer() {
    Timer1->start();
}

void TFormMain::FocusForgot() {
    ButtonForgot->setFocus();
}

bool TFormMain::ConfirmAnswer() {
    return m_services.prompts->Confirm(this, QKLoadString(QKStrConfirmation), QKLoadString(QKStrAreYouSure));
}

void TFormMain::AnswerRecorded() {
    TellJournalFailure();
}

// Compares every entry with the letter, so the old mark goes as the new one comes. A letter other
// than these five leaves no entry marked.
void TFormMain::SetMethodMark(char method) {
    PopuMemuSetLearningMethodF->setChecked(method == 'F');
    PopuMemuSetLearningMethodA->setChecked(method == 'A');
    PopuMemuSetLearningMethodB->setChecked(method == 'B');
    PopuMemuSetLearningMethodC->setChecked(method == 'C');
    PopuMemuSetLearningMethodD->setChecked(method == 'D');
}

// When search becomes available the step returns to 0, so the next press looks for a word and does
// not take the way back from an earlier find.
void TFormMain::SetSearchAvailable(bool available) {
    ButtonSearch->setEnabled(available);
    if (available)
        m_searchStep = 0;
}

// Changes only the family on a copy of the current font, so the size chosen for the question pane
// stays.
void TFormMain::SetPhoneticQuestion(bool phonetic) {
    QFont font = MemoQuestion->font();
    font.setFamily(phonetic ? QStringLiteral("Kingsoft Phonetic") : QStringLiteral("Times New Roman"));
    MemoQuestion->setFont(font);
}

// The two directions are not mirror images: entering free mode enables every study button, leaving
// it only dims the titles and keeps the buttons as they are.
void TFormMain::SetFreeModeLook(bool free) {
    if (free)
        SetStudyButtonsEnabled(true);
    SetTitleLabelColor(free ? 0 : kSilver);
}

// LabelNextTime is not in the list because DisplayItem colours it by whether the item is due.
void TFormMain::SetTitleLabelColor(std::uint32_t color) {
    for (QLabel* label :
         {LabelCaption, LabelTotal, LabelTotalRecords, LabelCurrent, LabelItemID, LabelSpelling, LabelLearned,
          LabelQuestion, LabelMeaning, LabelRecentStage, LabelRecentTime})
        setTextColor(label, color);
    for (QLabel* label : LabelSLeft)
        setTextColor(label, color);
}

void TFormMain::SetStudyButtonsEnabled(bool enabled) {
    for (QPushButton* button :
         {ButtonSearch, ButtonReWrite, ButtonSave, ButtonSpeak, ButtonShowSpell, ButtonShowMeaning,
          ButtonForgot, ButtonRemembered, ButtonGoodRemembered, ButtonDelete_It, ButtonInputNewRecord})
        button->setEnabled(enabled);
}

// The letters in these five handlers must stay the ones that SetMethodMark compares with, or a
// chosen method shows no mark.
void TFormMain::PopuMemuSetLearningMethodFClick() {
    m_session.ChooseMethod('F');
}
void TFormMain::PopuMemuSetLearningMethodAClick() {
    m_session.ChooseMethod('A');
}
void TFormMain::PopuMemuSetLearningMethodBClick() {
    m_session.ChooseMethod('B');
}
void TFormMain::PopuMemuSetLearningMethodCClick() {
    m_session.ChooseMethod('C');
}
void TFormMain::PopuMemuSetLearningMethodDClick() {
    m_session.ChooseMethod('D');
}

void TFormMain::ShowConversionError(const QString& text) {
    m_services.prompts->Error(this, windowTitle(), text);
}

// Returns nothing both when the prompt is cancelled and when the entry is no whole number. Only
// the second shows an error, here, so callers just stop on an empty result and add no message of
// their own.
std::optional<std::int32_t> TFormMain::AskWholeNumber(int captionId, int promptId) {
    const std::optional<QString> entry =
        m_services.prompts->InputText(this, QKLoadString(captionId), QKLoadString(promptId));
    if (!entry)
        return std::nullopt;
    const std::optional<std::int32_t> value = QKStrToInt(toCodePage(*entry));
    if (!value)
        ShowConversionError(QKConvertError::InvalidInteger(*entry).Message());
    return value;
}

void TFormMain::PopupMenuSetIdleMillisecondsClick() {
    const std::optional<std::int32_t> value = AskWholeNumber(QKStrIdleCaption, QKStrIdlePrompt);
    // Cancelled, or already reported by AskWholeNumber.
    if (!value)
        return;
    // An interval of 0 would stop the show modes, and a long one looks like a hang.
    if (*value < 200 || *value > 5000) {
        ShowConversionError(
            tr("The idle time must be from 200 to 5000 milliseconds; it stays %1.").arg(Timer1->interval()));
        return;
    }
    // If a show is waiting at this moment, its wait starts over with the new interval.
    Timer1->setInterval(*value);
}

void TFormMain::PopupMenuSetSpeedClick() {
    const std::optional<std::int32_t> value = AskWholeNumber(QKStrSpeedCaption, QKStrSpeedPrompt);
    if (value && m_speech)
        m_speech->SetSpeed(*value);
}

// Works as a switch with two states kept in m_searchStep. At 0 it looks for the text of the
// spelling pane and shows the item found; at 1 it leaves that item and gives the buttons back. In
// between, the buttons that answer, change, save or add are disabled, while speaking and showing
// still work.
void TFormMain::ButtonSearchClick() {
    // Pointers to members, not buttons, so that one static list can serve both branches and needs
    // no window to exist when it is built.
    static constexpr std::array kSearchDisables = {
        &TFormMain::ButtonSave,           &TFormMain::ButtonReWrite,    &TFormMain::ButtonForgot,
        &TFormMain::ButtonGoodRemembered, &TFormMain::ButtonRemembered, &TFormMain::ButtonDelete_It,
        &TFormMain::ButtonInputNewRecord};
    if (m_searchStep == 0) {
        const std::string key = toCodePage(MemoWord->toPlainText());
        // The trimmed text is copied into a string of its own to be sure of a terminating null for
        // c_str; that temporary lives until the call has returned.
        const std::int32_t found = m_records.FindContaining(std::string(QKTrimmed(key)).c_str());
        // Nothing found leaves everything as it was, the search step included, so the next press searches.
        if (found < 0)
            return;
        // The cast is sound because a negative result has already returned.
        m_session.Position().MoveTo(static_cast<std::uint32_t>(found));
        DisplayItem();
        // DisplayItem fills only the question, so meaning and spelling are asked for separately,
        // the spelling last.
        ButtonShowMeaningClick();
        ButtonShowSpellClick();
        for (auto button : kSearchDisables)
            (this->*button)->setEnabled(false);
        // setText replaces or clears a button's shortcut, so the caption has to be set before
        // Alt+C is assigned.
        ButtonSearch->setText(QKLoadString(QKStrContinue));
        m_searchStep = 1;
        // The caption names no key, yet Alt+C must lead on: it is the only way back for the keyboard.
        ButtonSearch->setShortcut(QKeySequence(Qt::ALT | Qt::Key_C));
    } else {
        m_session.Position().Reset();
        DisplayItem();
        for (auto button : kSearchDisables)
            (this->*button)->setEnabled(true);
        ButtonSearch->setText(QKLoadString(QKStrSearch));
        m_searchStep = 0;
        ButtonSearch->setShortcut(QKeySequence(Qt::ALT | Qt::Key_C));
    }
}

// Replaces the shown item by one made from the three panes, starting again at stage 0. Texts that
// SetTexts refuses, or a spelling that belongs to another item, leave the set as it was. The
// change group has to live until the history entry is appended, so it stands at the head of the
// block.
void TFormMain::ButtonReWriteClick() {
    if (ConfirmAnswer() && HasItems()) {
        // The old item goes and the new one comes in one journal entry, never one without the other.
        const QKChangeGroup group(m_manager);
        // The panes themselves are changed, so what the learner sees is what is stored.
        for (QPlainTextEdit* memo : {MemoAnswer, MemoWord, MemoQuestion})
            memo->setPlainText(memo->toPlainText().replace(u'\t', u' '));
        clsRecord item;
        if (item.SetTexts(toCodePage(MemoWord->toPlainText()), toCodePage(MemoQuestion->toPlainText()),
                          toCodePage(MemoAnswer->toPlainText()))) {
            item.nextTime = 0.0;
            item.stage = 0;
            QKCurrentPosition& position = m_session.Position();
            // Comes before the position is used as an index into the records below.
            position.Check(m_records);
            const std::int32_t same = m_records.FindEqual(item.spelling);
            // The spelling may be new or the shown item's own. At position 7 a result of -1 or 7
            // goes on, while 3 means that another item has this word.
            if (same < 0 || static_cast<std::uint32_t>(same) == position.Value()) {
                // Taken while the old record still exists, since DeleteShown removes it; After
                // then adds the new stage and time.
                QKHistoryEntry entry =
                    QKHistoryEntry::Before(QKAnswerKind::ReWritten, m_records[position.Value()], QKNow());
                entry.After(item.stage, item.nextTime);
                // Deleting comes first: the position still points at the old item, and the set
                // never holds the same spelling twice.
                position.DeleteShown(m_records);
                m_records.Add(item);
                m_manager.History().Append(entry);
            }
        }
    }
    // Reached on every path, also when the learner declines or the texts are refused.
    ButtonSpeak->setFocus();
}

void TFormMain::ButtonSaveClick() {
    SaveTelling();
}

// Returns false only when a save was tried and failed, which the learner has then been told. With
// no set open there is nothing to save, and that counts as success.
bool TFormMain::SaveTelling() {
    if (!UserDataOpen())
        return true;
    if (!m_manager.SaveFileSet()) {
        m_services.prompts->Error(this, QKLoadString(QKStrError),
                                  QKSaveMessages::Failure(m_manager.LastSave()));
        return false;
    }
    // An empty text means there is nothing to tell, so an ordinary save brings up no box.
    if (const QString saved = QKSaveMessages::Saved(m_manager.LastSave()); !saved.isEmpty()) {
        m_services.prompts->Message(this, saved);
        DisplayItem();
    }
    return true;
}

// True means that the set may be left, false that the learner wants to stay. The loop ends only
// with a successful save, with going on unsaved, or with going back. Both ways out of the set
// close the history; going back leaves it open because the set stays in use.
bool TFormMain::SaveBeforeLeavingSet() {
    if (!UserDataOpen())
        return true;
    bool saved = m_manager.SaveFileSet();
    while (!saved) {
        // Only where the journal holds every answer does going on without saving keep them.
        const QString text =
            QKSaveMessages::Failure(m_manager.LastSave()) + u'\r' +
            (m_manager.UnjournaledChanges()
                 ? tr("The answers since the last save could not be kept in a journal either: going on "
                      "without saving loses them. Save the set under another name, try again, go on without "
                      "saving, or go back to the program?")
                 : tr("Try again, save the set under another name, go on without saving (the answers stay in "
                      "the journal beside the set and come back when it is next opened), or go back to the "
                      "program?"));
        switch (m_services.prompts->AskAfterFailedSave(this, QKLoadString(QKStrError), text)) {
        case QKPrompts::FailedSaveChoice::Retry:
            saved = m_manager.SaveFileSet();
            break;
        case QKPrompts::FailedSaveChoice::SaveElsewhere:
            // A cancelled file dialog or a failed write gives false here, so the question is
            // simply asked again.
            saved = SaveSetElsewhere();
            break;
        case QKPrompts::FailedSaveChoice::Discard:
            CloseHistory();
            return true;
        case QKPrompts::FailedSaveChoice::Cancel:
            return false;
        }
    }
    if (const QString saved = QKSaveMessages::Saved(m_manager.LastSave()); !saved.isEmpty())
        m_services.prompts->Message(this, saved);
    CloseHistory();
    return true;
}

// Returns true only when the set was written under the new name; cancelling the dialog counts as
// not saved.
bool TFormMain::SaveSetElsewhere() {
    const QString file =
        m_services.prompts->SaveFileName(this, tr("Save User Data Files As"), SetsFolder() + "/QKLexorad.wrd",
                                         {tr("wrd (*.wrd)")}, QStringLiteral("wrd"));
    if (file.isEmpty())
        return false;
    const std::string path = QFile::encodeName(file).toStdString();
    // The new path must be taken before anything is written there; if that is refused, the set
    // stays under its old name.
    if (!TakeSet(path))
        return false;
    // The result is kept so that SetOpened runs after a failed write as well as a good one.
    const bool saved = m_manager.SaveFileSetAs(path);
    SetOpened(false);
    return saved;
}

// The history is synced as the learner leaves the set; a failure then is the last chance to tell of it.
void TFormMain::CloseHistory() {
    if (const QKWriteError closed = m_manager.History().Close(); !closed.ok())
        m_services.prompts->Error(this, QKLoadString(QKStrError),
                                  QKSaveMessages::HistoryFailure(m_manager.HistoryFileName(), closed.code));
}

// Shows one box for each run of failures. Failing, failing, working, failing gives two boxes,
// because the working journal clears the flag in between.
void TFormMain::TellJournalFailure() {
    const QKWriteError error = m_manager.JournalError();
    if (error.ok()) {
        m_journalFailureShown = false;
        return;
    }
    // Once until the journal works again: a full disk would otherwise stop every answer with a box.
    if (m_journalFailureShown)
        return;
    // Set before the box opens, so that an answer handled while it is open does not bring up a
    // second one.
    m_journalFailureShown = true;
    m_services.prompts->Error(this, QKLoadString(QKStrError),
                              m_manager.JournalRefused()
                                  ? QKMergeMessages::UnreadableJournal(m_manager.JournalFileName())
                                  : QKSaveMessages::JournalFailure(m_manager.JournalFileName(), error.code));
}
