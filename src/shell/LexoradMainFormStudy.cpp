// The study flow of the main window: showing the item, the five learning methods, the review answers,
// search, re-write and save.

#include "ImportFormat.h"
#include "LexoradMainForm.h"
#include "QKCodePage.h"
#include "QKColor.h"
#include "QKConvertError.h"
#include "QKDateTime.h"
#include "QKProcessObjects.h"
#include "QKPrompts.h"
#include "QKSaveMessages.h"
#include "QKSpeech.h"
#include "QKSpeechWait.h"
#include "QKStringTable.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr std::uint32_t kNotDueGrey = 0x00808080;
constexpr std::uint32_t kSilver = 0x00C0C0C0;

void setTextColor(QWidget* widget, std::uint32_t color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, QKToQColor(color));
    palette.setColor(QPalette::WindowText, QKToQColor(color));
    widget->setPalette(palette);
}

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

const clsRecord* TFormMain::ShownItem() {
    m_position.Check(m_records);
    return HasItems() ? &m_records[m_position.Value()] : nullptr;
}

void TFormMain::StopSpeaking() {
    if (m_speech)
        m_speech->StopSpeaking();
}

void TFormMain::DisplayItem() {
    const clsRecord* item = ShownItem();
    LabelTotalRecords->setText(QString::number(m_records.Count()));
    LabelLearnedRecords->setText(QString::number(m_presentationCount));
    LabelItemID->setText(QString::number(m_position.Value()));
    for (int stage = 0; stage < 13; ++stage)
        LabelStageRecords[stage]->setText(QString::number(m_records.StageCount(stage)));
    setFocus();
    if (item == nullptr) {
        setTextColor(MemoWord, kNotDueGrey);
        setTextColor(LabelNextTime, kNotDueGrey);
        return;
    }
    MemoQuestion->setPlainText(fromCodePage(item->question));
    LabelNextStage->setText(QString::number(item->stage));
    LabelNextTime->setText(QString::fromStdString(QKFormatFixed(item->nextTime)));
    const bool due = item->nextTime <= QKNow();
    setTextColor(MemoWord, due ? m_settings.spellingFontColor : kNotDueGrey);
    setTextColor(LabelNextTime, due ? 0 : kNotDueGrey);
}

void TFormMain::RestCheck() {
    const clsRecord* item = ShownItem();
    if (item != nullptr && item->nextTime > QKNow())
        MemoWord->setPlainText(QKLoadString(QKStrRestPlease));
}

void TFormMain::PresentNextItem() {
    TellJournalFailure();
    m_forgotStep = 0;
    ForgotByProgram();
}

void TFormMain::ButtonForgotClick() {
    if (!UserDataOpen())
        return;
    if (m_learningMethod == 'F') {
        StopSpeaking();
        m_records.ForgotFirst(m_stages, QKNow());
        PresentNextItem();
        return;
    }
    ForgotByProgram();
}

// A press of Forgot that the program makes (presenting the next item, the show timer): in method F it
// records nothing, in the other methods it runs the method's next step.
void TFormMain::ForgotByProgram() {
    if (!UserDataOpen())
        return;
    StopSpeaking();
    switch (m_learningMethod) {
    case 'F':
        ++m_presentationCount;
        DisplayItem();
        break;
    case 'A':
        StepMethodA(false);
        break;
    case 'B':
        StepMethodB(false);
        break;
    case 'C':
        StepMethodA(true);
        Timer1->start();
        break;
    case 'D':
        StepMethodB(true);
        Timer1->start();
        break;
    }
}

// Speaking, then spelling, then meaning; the show mode moves on instead of recording Forgot.
void TFormMain::StepMethodA(bool showMode) {
    if (m_forgotStep < 0)
        return;
    if (m_forgotStep == 0) {
        ++m_presentationCount;
        if (showMode) {
            MemoWord->clear();
            MemoQuestion->clear();
            MemoAnswer->clear();
            DisplayItem();
        } else {
            DisplayItem();
            MemoWord->clear();
            MemoQuestion->clear();
            MemoAnswer->clear();
        }
        RestCheck();
        m_forgotStep = 1;
        ButtonSpeakClick();
    } else if (m_forgotStep == 1) {
        if (HasItems())
            ButtonShowSpellClick();
        m_forgotStep = 2;
    } else if (m_forgotStep == 2) {
        if (HasItems())
            ButtonShowMeaningClick();
        m_forgotStep = 3;
    } else {
        FinishItem(showMode);
    }
}

// The last step of an item: a show mode moves on to the next position, the other methods record Forgot.
void TFormMain::FinishItem(bool showMode) {
    if (!HasItems()) {
        m_forgotStep = 0;
        return;
    }
    if (showMode)
        m_position.Advance(m_records);
    else
        m_records.ForgotFirst(m_stages, QKNow());
    PresentNextItem();
}

// Meaning, then spelling spoken; the show mode moves on instead of recording Forgot.
void TFormMain::StepMethodB(bool showMode) {
    if (m_forgotStep <= 0) {
        const int step = m_forgotStep;
        ++m_presentationCount;
        MemoWord->clear();
        MemoQuestion->clear();
        DisplayItem();
        RestCheck();
        m_forgotStep = step + 1;
        ButtonShowMeaningClick();
    } else if (m_forgotStep == 1) {
        m_forgotStep = 2;
        if (HasItems()) {
            ButtonShowSpellClick();
            ButtonSpeakClick();
        }
    } else {
        FinishItem(showMode);
    }
}

void TFormMain::Timer1Timer() {
    Timer1->stop();
    ForgotByProgram();
}

void TFormMain::ButtonShowSpellClick() {
    if (!UserDataOpen())
        return;
    const clsRecord* item = ShownItem();
    MemoWord->setPlainText(item != nullptr ? fromCodePage(item->spelling) : QString());
    MemoQuestion->setPlainText(item != nullptr ? fromCodePage(item->question) : QString());
}

void TFormMain::ButtonShowMeaningClick() {
    if (!UserDataOpen())
        return;
    const clsRecord* item = ShownItem();
    MemoAnswer->setPlainText(item != nullptr ? fromCodePage(item->answer) : QString());
    if (m_learningMethod == 'B' || m_learningMethod == 'D') {
        DisplayItem();
        ButtonForgot->setFocus();
    }
    if (m_learningMethod == 'C' || m_learningMethod == 'D')
        Timer1->start();
}

void TFormMain::ButtonSpeakClick() {
    StopSpeaking();
    std::string text;
    if (m_learningMethod == 'F') {
        QString memo = MemoWord->toPlainText();
        text = toCodePage(memo.replace(u'\n', QStringLiteral("\r\n")));
    } else {
        if (m_learningMethod == 'A' || m_learningMethod == 'C')
            ButtonForgot->setFocus();
        const clsRecord* item = ShownItem();
        text = item != nullptr ? item->spelling : "";
    }
    if (m_speech)
        m_speech->Speak(text);
    else
        m_services.prompts->Message(this, QKLoadString(QKStrCannotSpeak));
    if (m_learningMethod == 'C' || m_learningMethod == 'D') {
        QKWaitForSpeechEnd(m_speech.get());
        Timer1->start();
    }
}

// In the show modes the shown item is not the front one; the answers act on the item the learner sees.
void TFormMain::ReviewShownItem(bool good) {
    const bool showMode = m_learningMethod == 'C' || m_learningMethod == 'D';
    m_position.Check(m_records);
    const std::uint32_t position = showMode ? m_position.Value() : 0;
    if (good)
        m_records.GoodRememberedAt(position, m_stages, QKNow());
    else
        m_records.RememberedAt(position, m_stages, QKNow());
}

void TFormMain::ButtonRememberedClick() {
    if (!UserDataOpen())
        return;
    StopSpeaking();
    ReviewShownItem(false);
    PresentNextItem();
}

bool TFormMain::Confirmed() {
    return m_services.prompts->Confirm(this, QKLoadString(QKStrConfirmation), QKLoadString(QKStrAreYouSure));
}

void TFormMain::ButtonGoodRememberedClick() {
    if (!UserDataOpen())
        return;
    StopSpeaking();
    if (!Confirmed())
        return;
    ReviewShownItem(true);
    PresentNextItem();
}

void TFormMain::ButtonDelete_ItClick() {
    if (!UserDataOpen())
        return;
    StopSpeaking();
    if (!Confirmed())
        return;
    m_position.Check(m_records);
    m_position.DeleteShown(m_records);
    PresentNextItem();
}

void TFormMain::SetMethodCheck(char method) {
    m_checkedMethod = method;
    PopuMemuSetLearningMethodF->setChecked(method == 'F');
    PopuMemuSetLearningMethodA->setChecked(method == 'A');
    PopuMemuSetLearningMethodB->setChecked(method == 'B');
    PopuMemuSetLearningMethodC->setChecked(method == 'C');
    PopuMemuSetLearningMethodD->setChecked(method == 'D');
}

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

void TFormMain::SetQuestionFace(const QString& family) {
    QFont font = MemoQuestion->font();
    font.setFamily(family);
    MemoQuestion->setFont(font);
}

void TFormMain::ChooseMethod(char method) {
    const bool frontMethod = method == 'F' || method == 'A' || method == 'B';
    if (frontMethod)
        m_position.Reset();
    ButtonSearch->setEnabled(method == 'F');
    if (method == 'F') {
        m_searchStep = 0;
        m_forgotStep = 0;
        StopSpeaking();
    }
    SetQuestionFace(method == 'F' ? QStringLiteral("Times New Roman") : QStringLiteral("Kingsoft Phonetic"));
    // The show modes keep their mark off while no file set is open, as they cannot run then.
    SetMethodCheck(frontMethod || UserDataOpen() ? method : m_checkedMethod);
    if (!UserDataOpen())
        return;
    m_learningMethod = method;
    switch (method) {
    case 'F':
        SetStudyButtonsEnabled(true);
        SetTitleLabelColor(0);
        break;
    case 'A':
    case 'C':
        ButtonSpeakClick();
        SetTitleLabelColor(kSilver);
        break;
    case 'B':
    case 'D':
        ButtonShowMeaningClick();
        SetTitleLabelColor(kSilver);
        break;
    }
}

void TFormMain::PopuMemuSetLearningMethodFClick() {
    ChooseMethod('F');
}
void TFormMain::PopuMemuSetLearningMethodAClick() {
    ChooseMethod('A');
}
void TFormMain::PopuMemuSetLearningMethodBClick() {
    ChooseMethod('B');
}
void TFormMain::PopuMemuSetLearningMethodCClick() {
    ChooseMethod('C');
}
void TFormMain::PopuMemuSetLearningMethodDClick() {
    ChooseMethod('D');
}

void TFormMain::ShowConversionError(const QString& text) {
    m_services.prompts->Error(this, windowTitle(), text);
}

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
    if (!value)
        return;
    // An interval of 0 would stop the show modes, and a long one looks like a hang.
    if (*value < 200 || *value > 5000) {
        ShowConversionError(
            tr("The idle time must be from 200 to 5000 milliseconds; it stays %1.").arg(Timer1->interval()));
        return;
    }
    Timer1->setInterval(*value);
}

void TFormMain::PopupMenuSetSpeedClick() {
    const std::optional<std::int32_t> value = AskWholeNumber(QKStrSpeedCaption, QKStrSpeedPrompt);
    if (value && m_speech)
        m_speech->SetSpeed(*value);
}

void TFormMain::ButtonSearchClick() {
    static constexpr std::array kSearchDisables = {
        &TFormMain::ButtonSave,           &TFormMain::ButtonReWrite,    &TFormMain::ButtonForgot,
        &TFormMain::ButtonGoodRemembered, &TFormMain::ButtonRemembered, &TFormMain::ButtonDelete_It,
        &TFormMain::ButtonInputNewRecord};
    if (m_searchStep == 0) {
        const std::string key = toCodePage(MemoWord->toPlainText());
        std::string_view trimmed(key);
        while (!trimmed.empty() && static_cast<unsigned char>(trimmed.front()) <= 32)
            trimmed.remove_prefix(1);
        while (!trimmed.empty() && static_cast<unsigned char>(trimmed.back()) <= 32)
            trimmed.remove_suffix(1);
        const std::int32_t found = m_records.FindContaining(std::string(trimmed).c_str());
        // Nothing found leaves everything as it was, the search step included, so the next press searches.
        if (found < 0)
            return;
        m_position.MoveTo(static_cast<std::uint32_t>(found));
        DisplayItem();
        ButtonShowMeaningClick();
        ButtonShowSpellClick();
        for (auto button : kSearchDisables)
            (this->*button)->setEnabled(false);
        ButtonSearch->setText(QKLoadString(QKStrContinue));
        m_searchStep = 1;
    } else {
        m_position.Reset();
        DisplayItem();
        for (auto button : kSearchDisables)
            (this->*button)->setEnabled(true);
        ButtonSearch->setText(QKLoadString(QKStrSearch));
        m_searchStep = 0;
    }
}

void TFormMain::ButtonReWriteClick() {
    if (Confirmed() && HasItems()) {
        // The old item goes and the new one comes in one journal entry, never one without the other.
        const QKChangeGroup group(m_manager);
        for (QPlainTextEdit* memo : {MemoAnswer, MemoWord, MemoQuestion})
            memo->setPlainText(memo->toPlainText().replace(u'\t', u' '));
        clsRecord item;
        if (item.SetTexts(toCodePage(MemoWord->toPlainText()), toCodePage(MemoQuestion->toPlainText()),
                          toCodePage(MemoAnswer->toPlainText()))) {
            item.nextTime = 0.0;
            item.stage = 0;
            m_position.Check(m_records);
            const std::int32_t same = m_records.FindEqual(item.spelling);
            if (same < 0 || static_cast<std::uint32_t>(same) == m_position.Value()) {
                m_position.DeleteShown(m_records);
                m_records.Add(item);
            }
        }
    }
    ButtonSpeak->setFocus();
}

void TFormMain::ButtonSaveClick() {
    SaveTelling();
}

bool TFormMain::SaveTelling() {
    if (!UserDataOpen())
        return true;
    if (!m_manager.SaveFileSet()) {
        m_services.prompts->Error(this, QKLoadString(QKStrError),
                                  QKSaveMessages::Failure(m_manager.LastSave()));
        return false;
    }
    if (const QString merged = QKSaveMessages::Merge(m_manager.LastSave()); !merged.isEmpty()) {
        m_services.prompts->Message(this, merged);
        DisplayItem();
    }
    return true;
}

bool TFormMain::SaveBeforeLeavingSet() {
    if (!UserDataOpen())
        return true;
    while (!m_manager.SaveFileSet()) {
        const QString text = QKSaveMessages::Failure(m_manager.LastSave()) + u'\r' +
                             tr("Try again, go on without saving (the answers stay in the journal beside the "
                                "set and come back when it is next opened), or go back to the program?");
        switch (m_services.prompts->AskAfterFailedSave(this, QKLoadString(QKStrError), text)) {
        case QKPrompts::FailedSaveChoice::Retry:
            continue;
        case QKPrompts::FailedSaveChoice::Discard:
            return true;
        case QKPrompts::FailedSaveChoice::Cancel:
            return false;
        }
    }
    if (const QString merged = QKSaveMessages::Merge(m_manager.LastSave()); !merged.isEmpty())
        m_services.prompts->Message(this, merged);
    return true;
}

void TFormMain::TellJournalFailure() {
    const QKWriteError error = m_manager.JournalError();
    if (error.ok()) {
        m_journalFailureShown = false;
        return;
    }
    // Once until the journal works again: a full disk would otherwise stop every answer with a box.
    if (m_journalFailureShown)
        return;
    m_journalFailureShown = true;
    m_services.prompts->Error(this, QKLoadString(QKStrError),
                              QKSaveMessages::JournalFailure(m_manager.JournalFileName(), error.code));
}
