// The main menu of the main window and the commands that belong to no other part of it: file sets, help,
// the other windows, the clipboard reader and the interface language.

#include "language/QKLanguage.h"
#include "language/QKStringTable.h"
#include "shell/LexoradMainForm.h"
#include "shell/QKSetFolderWatch.h"
#include "speech/QKSpeech.h"
#include "store/QKFileNames.h"
#include "sync/QKMergeMessages.h"
#include "sync/QKProcessObjects.h"
#include "widgets/QKPrompts.h"
#include "widgets/QKSaveMessages.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <array>

// Builds the main menu and carries out its commands for file sets, help, the companion windows,
// the voice and the interface language. Creating and selecting a set take the same path: the old
// set is saved, the new one locked, the manager pointed at it, its files created or loaded, and
// only then is it marked open, watched and shown. The other windows are reached through the
// callbacks in m_companions, which may be empty and are tested before use. ButtonInputNewRecord
// must exist before BuildMenus runs, because its click is connected here.
void TFormMain::BuildMenus() {
    PopupMenuMain = new QMenu(this);
    PopupMenuMain->setObjectName(QStringLiteral("PopupMenuMain"));
    PopupMenuMain->setToolTipsVisible(true);
    // Makes one entry and returns it, so that the caller can keep the pointer and make it
    // checkable. The handler hangs on triggered, which a click or shortcut emits but setChecked
    // does not, so setting a mark from code never runs a command.
    const auto item = [this](QMenu* menu, const char* name, const QString& caption,
                             void (TFormMain::*handler)(), const QString& hint = {},
                             const QKeySequence& shortcut = {}) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(shortcut);
        if (!hint.isEmpty()) {
            action->setToolTip(hint);
            action->setStatusTip(hint);
        }
        // The window owns the shortcuts, so they work while the menu is closed.
        addAction(action);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };

    PopuMemuSetings = PopupMenuMain->addMenu(tr("Se&ttings"));
    PopuMemuSetings->setObjectName(QStringLiteral("PopuMemuSetings"));
    PopuMemuSetings->setToolTipsVisible(true);
    PopuMemuStartupTip =
        item(PopuMemuSetings, "PopuMemuStartupTip", tr("Startup Tip"), &TFormMain::PopuMemuStartupTipClick);
    PopuMemuManageCircleTimeStage = item(
        PopuMemuSetings, "PopuMemuManageCircleTimeStage", tr("&Manage Circle Time Stages"),
        &TFormMain::PopuMemuManageCircleTimeStageClick, tr("Mange learning relative circle time design"));
    PopupMenuSetIdleMilliseconds =
        item(PopuMemuSetings, "PopupMenuSetIdleMilliseconds", tr("Set &Idle Milliseconds (Show mode)"),
             &TFormMain::PopupMenuSetIdleMillisecondsClick);
    PopupMenuSetSpeed = item(PopuMemuSetings, "PopupMenuSetSpeed", tr("Set Speak S&peed"),
                             &TFormMain::PopupMenuSetSpeedClick);
    PopupMenuChooseVoice = PopuMemuSetings->addMenu(tr("Choose &Voice"));
    PopupMenuChooseVoice->setObjectName(QStringLiteral("PopupMenuChooseVoice"));
    // Stays disabled until FillVoiceMenu has found at least one voice.
    PopupMenuChooseVoice->setEnabled(false);
    PopupMenuResetFormSize = item(PopuMemuSetings, "PopupMenuResetFormSize", tr("Reset Form Size"),
                                  &TFormMain::PopupMenuResetFormSizeClick);
    PopupMenuSetNoborder = item(PopuMemuSetings, "PopupMenuSetNoborder", tr("Set No border"),
                                &TFormMain::PopupMenuSetNoborderClick);
    PopupMenuSetNoborder->setCheckable(true);
    PopupMenuChangeLocale = item(PopuMemuSetings, "PopupMenuChangeLocale", tr("Change Locale"),
                                 &TFormMain::PopupMenuChangeLocaleClick);
    PopupMenuChangeBackgroundImage =
        item(PopuMemuSetings, "PopupMenuChangeBackgroundImage", tr("Change Background Image"),
             &TFormMain::PopupMenuChangeBackgroundImageClick);
    PopupMenuResetConfigurationParameters =
        item(PopuMemuSetings, "PopupMenuResetConfigurationParameters", tr("Reset Configuration Parameters"),
             &TFormMain::PopupMenuResetConfigurationParametersClick);

    PopuMemuHelp = item(PopupMenuMain, "PopuMemuHelp", tr("&Help"), &TFormMain::PopuMemuHelpClick,
                        tr("Show operation information"));
    CopyRightNotice1 = item(PopupMenuMain, "CopyRightNotice1", tr("Copy Right Notice"),
                            &TFormMain::CopyRightNotice1Click, tr("PopuMemuCopyrightNotice"));
    PopuMemuCreateUser =
        item(PopupMenuMain, "PopuMemuCreateUser", tr("C&reate User Data Files"),
             &TFormMain::PopuMemuCreateUserClick, tr("Select a location for user to store working data in"));
    PopuMemuSelectUser =
        item(PopupMenuMain, "PopuMemuSelectUser", tr("&Select User Data Files"),
             &TFormMain::PopuMemuSelectUserClick, tr("Select a location that user stored working data in"));
    PopuMemuInputContent = item(PopupMenuMain, "PopuMemuInputContent", tr("&Input Content"),
                                &TFormMain::PopuMemuInputContentClick, tr("Input records into this system"));
    PopuMemuImportDeck =
        item(PopupMenuMain, "PopuMemuImportDeck", tr("Import Dec&k…"), &TFormMain::PopuMemuImportDeckClick,
             tr("Bring in an Anki package or a KVTML word list with what it has learned"),
             QKeySequence(Qt::CTRL | Qt::Key_I));
    PopuMemuProgress =
        item(PopupMenuMain, "PopuMemuProgress", tr("&Progress"), &TFormMain::PopuMemuProgressClick,
             tr("Show how the learning goes"), QKeySequence(Qt::Key_F2));

    PopuMemuSetLearningMethodF =
        item(PopupMenuMain, "PopuMemuSetLearningMethodF", tr("Set Learning Method &F (Free mode)"),
             &TFormMain::PopuMemuSetLearningMethodFClick, {}, QKeySequence(Qt::CTRL | Qt::Key_F));
    PopuMemuSetLearningMethodA =
        item(PopupMenuMain, "PopuMemuSetLearningMethodA",
             tr("Set Learning Method &A (Speaking - Spelling - Meaning)"),
             &TFormMain::PopuMemuSetLearningMethodAClick, {}, QKeySequence(Qt::CTRL | Qt::Key_A));
    PopuMemuSetLearningMethodB =
        item(PopupMenuMain, "PopuMemuSetLearningMethodB",
             tr("Set Learning Method &B (Meaning - Speaking|Spelling)"),
             &TFormMain::PopuMemuSetLearningMethodBClick, {}, QKeySequence(Qt::CTRL | Qt::Key_B));
    PopuMemuSetLearningMethodC = item(
        PopupMenuMain, "PopuMemuSetLearningMethodC", tr("Set Learning Method &C (Show mode of Method A)"),
        &TFormMain::PopuMemuSetLearningMethodCClick, {}, QKeySequence(Qt::CTRL | Qt::Key_C));
    PopuMemuSetLearningMethodD = item(
        PopupMenuMain, "PopuMemuSetLearningMethodD", tr("Set Learning Method &D (Show mode of Method B)"),
        &TFormMain::PopuMemuSetLearningMethodDClick, {}, QKeySequence(Qt::CTRL | Qt::Key_D));
    // No action group ties these five together here, so a click toggles only the clicked entry.
    // Which one carries the mark is left to SetMethodMark, which starts it at the free mode.
    for (QAction* method :
         {PopuMemuSetLearningMethodF, PopuMemuSetLearningMethodA, PopuMemuSetLearningMethodB,
          PopuMemuSetLearningMethodC, PopuMemuSetLearningMethodD})
        method->setCheckable(true);
    SetMethodMark('F');

    PopuMemuReadClipboard =
        item(PopupMenuMain, "PopuMemuReadClipboard", tr("Read C&lipboard"),
             &TFormMain::PopuMemuReadClipboardClick, {}, QKeySequence(Qt::CTRL | Qt::Key_L));
    PopuMemuReadClipboard->setCheckable(true);
    PopuMemuExit = item(PopupMenuMain, "PopuMemuExit", tr("E&xit"), &TFormMain::PopuMemuExitClick,
                        tr("Exit this application"));

    // The order is fixed: index 0 is the spelling, 1 the question, 2 the answer. The loops that
    // set font sizes and colours from parallel arrays rely on it.
    BuildMemoMenu(m_memos[0], QStringLiteral("PopupMenuSpelling"), QStringLiteral("Spell"),
                  QStringLiteral("PopuMemuExitSpelling"));
    BuildMemoMenu(m_memos[1], QStringLiteral("PopupMenuQuestion"), QStringLiteral("Question"),
                  QStringLiteral("PopuMemuExitQuestion"));
    BuildMemoMenu(m_memos[2], QStringLiteral("PopupMenuAnswer"), QStringLiteral("Answer"),
                  QStringLiteral("PopuMemuExitAnswer"));

    connect(ButtonInputNewRecord, &QPushButton::clicked, this, &TFormMain::ButtonInputNewRecordClick);
}

// Until this has been called the callbacks are empty, and the commands that open the other windows
// do nothing.
void TFormMain::SetCompanions(Companions companions) {
    m_companions = std::move(companions);
}

void TFormMain::PopuMemuStartupTipClick() {
    m_services.prompts->Message(this, QKLoadString(QKStrStartupTip));
}

void TFormMain::PopuMemuHelpClick() {
    m_services.prompts->Message(this, QKLoadString(QKStrHelp) + QKContactLine());
    OpenOperationGuide();
}

void TFormMain::CopyRightNotice1Click() {
    // The English prefix of the version text is replaced by its translation before the text goes
    // into the message. A version text without that prefix is shown unchanged.
    m_services.prompts->Message(
        this, QStringLiteral("QK Lexorad\r%1\r")
                      .arg(QString::fromLatin1(QKVersionText)
                               .replace(QLatin1String("QKLexorad Version"), tr("QKLexorad Version"))) +
                  tr("Free software under the MIT License; see the file LICENSE beside "
                     "the program.\r") +
                  QKContactLine());
}

// Closing the window sends it through closeEvent, the same way as closing it by its frame, so
// leaving by the menu skips nothing that is done there.
void TFormMain::PopuMemuExitClick() {
    close();
}

void TFormMain::PopuMemuCreateUserClick() {
    const QString file =
        m_services.prompts->SaveFileName(this, tr("Create User Data Files"), SetsFolder() + "/QKLexorad.wrd",
                                         {tr("wrd (*.wrd)")}, QStringLiteral("wrd"));
    // A cancelled dialog skips the whole block but still reaches the startup tip at the end. The
    // early returns inside the block do not.
    if (!file.isEmpty()) {
        const std::string path = QFile::encodeName(file).toStdString();
        // The order matters: the old set is saved while the manager still points at its files, and
        // the new one is taken before anything is written under its name. If the learner chooses
        // to stay, the lock is not even tried.
        if (!SaveBeforeLeavingSet() || !TakeSet(path))
            return;
        // The stage counts so far belong to the set being left and must not be carried into the
        // new one.
        m_records.ResetStageCounts();
        m_manager.SetPaths(path);
        if (!m_manager.CreateFileSet()) {
            m_services.prompts->Message(this, QKLoadString(QKStrCreateFailed));
            return;
        }
        // Without a stage table the new set could never be opened again; a set is made whole or not at all.
        const bool stagesSaved = !m_companions.saveStagesOfNewSet || m_companions.saveStagesOfNewSet();
        // The file set is saved only if the stage table was. A missing callback counts as success,
        // so a window without companions can still create a set.
        if (!stagesSaved || !m_manager.SaveFileSet()) {
            // LastSave describes the saving of the file set, so it is shown only when that step
            // failed. A failed stage table leads to the general message alone.
            if (stagesSaved)
                m_services.prompts->Error(this, QKLoadString(QKStrError),
                                          QKSaveMessages::Failure(m_manager.LastSave()));
            // Undoes the creation: the files are removed while the set is still held, then it is
            // marked as not open, and the lock is given up last.
            m_manager.RemoveFileSet();
            m_manager.SetUserDataOpen(false);
            m_manager.UnlockSet();
            m_services.prompts->Message(this, QKLoadString(QKStrCreateFailed));
            return;
        }
        // Has to come before SetOpened, which watches the set's folder only while user data counts
        // as open.
        m_manager.SetUserDataOpen(true);
        // A set made a moment ago has nothing to report, so only the folder watch is started.
        SetOpened(false);
        DisplayItem();
    }
    PopuMemuStartupTipClick();
}

void TFormMain::PopuMemuSelectUserClick() {
    const QString file = m_services.prompts->OpenFileName(this, tr("Select User Data Files"),
                                                          {tr("wrd (*.wrd)"), tr("all (*)")},
                                                          QStringLiteral("wrd"), SetsFolder());
    if (file.isEmpty())
        return;
    const std::string path = QFile::encodeName(file).toStdString();
    // As when creating a set: save the old one first, then take the new one, and only then change
    // the manager's paths.
    if (!SaveBeforeLeavingSet() || !TakeSet(path))
        return;
    m_records.ResetStageCounts();
    m_manager.SetPaths(path);
    if (!m_manager.LoadFileSet()) {
        // The paths already name the set that failed to load, so the manager is left with no set
        // open and the lock is released for others.
        m_manager.SetUserDataOpen(false);
        m_manager.UnlockSet();
        m_services.prompts->Message(this, QKLoadString(QKStrSelectFailed));
        return;
    }
    m_manager.SetUserDataOpen(true);
    // In the order of m_memos. The settings hold unscaled sizes, which are converted to the
    // window's present scales below and kept at 1 point or more, as Qt refuses smaller ones.
    const std::uint32_t sizes[] = {m_settings.spellingFontSize, m_settings.questionFontSize,
                                   m_settings.answerFontSize};
    for (std::size_t i = 0; i < m_memos.size(); ++i) {
        QFont font = m_memos[i].memo->font();
        font.setPointSize(std::max(1, QKScaledFontSize(static_cast<int>(sizes[i]), m_scales)));
        m_memos[i].memo->setFont(font);
    }
    ApplyMemoColors();
    SetOpened(true);
    DisplayItem();
}

void TFormMain::SetOpened(bool tellWhatCameIn) {
    // Pointing the watch at the new record file replaces the earlier target; an empty name is
    // passed when no set is open.
    m_folderWatch->Watch(UserDataOpen() ? QKSaveMessages::FileName(m_manager.RecordFileName()) : QString());
    if (!tellWhatCameIn || !UserDataOpen())
        return;
    // An empty text means that nothing was brought back, and the learner sees no message.
    if (const QString back = QKMergeMessages::BroughtBack(m_manager.BroughtBack()); !back.isEmpty())
        m_services.prompts->Message(this, back);
    // Told once here rather than at the first answer that it could not keep.
    m_journalFailureShown = m_manager.JournalRefused();
    if (m_journalFailureShown)
        m_services.prompts->Error(this, QKLoadString(QKStrError),
                                  QKMergeMessages::UnreadableJournal(m_manager.JournalFileName()));
    // The files may already differ from what was loaded. Saving does the merging, so an ordinary
    // save takes the changes in and tells the learner about them.
    if (m_manager.ChangedOutside())
        SaveTelling();
}

void TFormMain::MergeFromOutside() {
    // Never under a dialog of the learner's: the next look comes soon enough.
    if (!UserDataOpen() || QApplication::activeModalWidget() != nullptr || !m_manager.ChangedOutside())
        return;
    // There is no separate merge step here either: the save brings in the outside changes and
    // reports the outcome.
    SaveTelling();
}

QString TFormMain::SetsFolder() const {
    // The manager keeps file names as encoded bytes, so they are decoded before Qt takes the
    // folder from them. Neither this result nor the one below ends with a slash;
    // PopuMemuCreateUserClick adds its own before the file name.
    if (UserDataOpen() && !m_manager.RecordFileName().empty())
        return QFileInfo(QFile::decodeName(QByteArray::fromStdString(m_manager.RecordFileName())))
            .absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/QKLexorad");
}

bool TFormMain::TakeSet(const std::string& recordFile) {
    // Only Busy turns the caller away; every other result of LockSet lets it go on. On Busy the
    // learner is told here, so callers simply return without a message of their own.
    if (m_manager.LockSet(recordFile) != QKSetLock::Result::Busy)
        return true;
    m_services.prompts->Error(this, QKLoadString(QKStrError),
                              QKSaveMessages::SetInUse(recordFile, m_manager.LockHolder()));
    return false;
}

void TFormMain::PopuMemuInputContentClick() {
    // The handler runs whether or not its button is enabled, so the menu entry tests the button
    // itself in order to be blocked whenever the button is.
    if (ButtonInputNewRecord->isEnabled())
        ButtonInputNewRecordClick();
}

void TFormMain::PopuMemuImportDeckClick() {
    // As Input New Record: the other methods go on presenting behind the window, and without a set an
    // import has nowhere to go.
    if (m_session.Method() == 'F' && UserDataOpen() && m_companions.importDeck)
        m_companions.importDeck();
}

void TFormMain::PopuMemuProgressClick() {
    // Needs neither the free mode nor an open set, unlike the commands for input, import and the
    // stage editor.
    if (m_companions.showProgress)
        m_companions.showProgress();
}

void TFormMain::ButtonInputNewRecordClick() {
    // The button and its access key come here as well as the menu. The other methods go on presenting and
    // speaking behind the window, and without a set its Save would have nowhere to write.
    if (m_session.Method() == 'F' && UserDataOpen() && m_companions.showInputWindow)
        m_companions.showInputWindow();
}

void TFormMain::PopuMemuManageCircleTimeStageClick() {
    // The same conditions as for entering records: free mode, an open set and a connected
    // companion window. Otherwise the command does nothing.
    if (m_session.Method() == 'F' && UserDataOpen() && m_companions.showStageEditor)
        m_companions.showStageEditor();
}

void TFormMain::PopuMemuReadClipboardClick() {
    // A checkable action toggles before it emits triggered, so isChecked already gives the state
    // the learner has just chosen.
    if (m_companions.setReadClipboard)
        m_companions.setReadClipboard(PopuMemuReadClipboard->isChecked());
}

void TFormMain::SelectAllExecute() {
    // Works on the memo that has the keyboard focus. At most one can have it, so the search ends
    // at the first match, and with the focus elsewhere nothing happens.
    for (QPlainTextEdit* memo : {MemoWord, MemoQuestion, MemoAnswer})
        if (memo->hasFocus()) {
            memo->selectAll();
            return;
        }
}

// espeak-ng names its voices in English; those it has are named in the interface language.
QString TFormMain::VoiceName(const QString& engineName) {
    // The macro only marks these texts for translation and leaves them in English at run time.
    // That is needed here, as they are compared with the engine's names first and translated after
    // a match, and their spelling must equal the engine's exactly.
    static constexpr std::array kNames = {
        QT_TRANSLATE_NOOP("QKVoiceNames", "English (Great Britain)"),
        QT_TRANSLATE_NOOP("QKVoiceNames", "English (Caribbean)"),
        QT_TRANSLATE_NOOP("QKVoiceNames", "English (Scotland)"),
        QT_TRANSLATE_NOOP("QKVoiceNames", "English (Lancaster)"),
        QT_TRANSLATE_NOOP("QKVoiceNames", "English (West Midlands)"),
        QT_TRANSLATE_NOOP("QKVoiceNames", "English (Received Pronunciation)"),
        QT_TRANSLATE_NOOP("QKVoiceNames", "English (America)"),
        QT_TRANSLATE_NOOP("QKVoiceNames", "English (America, New York City)")};
    const QByteArray name = engineName.toUtf8();
    for (const char* known : kNames)
        if (name == known)
            return QCoreApplication::translate("QKVoiceNames", known);
    // A voice that is not in the list keeps the name the engine gave it, so it still appears in
    // the menu, untranslated.
    return engineName;
}

void TFormMain::FillVoiceMenu() {
    // The group lets only one voice be checked at a time. It belongs to the menu and is destroyed
    // with it.
    auto* voices = new QActionGroup(PopupMenuChooseVoice);
    // Needs m_speech to be set. Entries are only added and old ones are not cleared, so a second
    // call on the same menu would list every voice twice.
    for (const QKVoice& voice : m_speech->EnglishVoices()) {
        QAction* action = PopupMenuChooseVoice->addAction(VoiceName(voice.name));
        action->setObjectName(QStringLiteral("PopupMenuVoice ") + voice.identifier);
        action->setData(voice.identifier);
        action->setCheckable(true);
        action->setChecked(voice.identifier == m_speech->Voice());
        voices->addAction(action);
        // The identifier is captured by value, because the loop's reference to the voice is gone
        // by the time the learner clicks.
        connect(action, &QAction::triggered, this, [this, id = voice.identifier] { ChooseVoice(id); });
    }
    // With no English voice found the group is empty and the submenu stays disabled.
    PopupMenuChooseVoice->setEnabled(!voices->actions().isEmpty());
}

void TFormMain::ChooseVoice(const QString& identifier) {
    m_speech->SetVoice(identifier);
    // Stores what the engine reports after the change rather than the identifier asked for, so the
    // stored voice is the one in use.
    QKStoreVoice(QApplication::applicationFilePath(), m_speech->Voice());
}

void TFormMain::ShowLanguageChoice(bool shown) {
    // The rows of stages 6 to 9 and the language choice take turns: one is hidden exactly when the
    // other is shown, so every call with true needs a later one with false to bring the counts
    // back.
    for (int stage = 6; stage <= 9; ++stage) {
        LabelSLeft[stage]->setVisible(!shown);
        LabelStageRecords[stage]->setVisible(!shown);
    }
    LabelSetLocale->setVisible(shown);
    ComboBoxSetLocale->setVisible(shown);
    // Grown to its entries it can reach over the memo beside it.
    ComboBoxSetLocale->raise();
}

void TFormMain::FillLanguageChoice() {
    // An editable box doubles as the sign that the list has been filled. Without this test each
    // opening would add the two languages again and connect the signals once more.
    if (ComboBoxSetLocale->isEditable())
        return;
    // Must come before the connection to lineEdit below, since a combo box has a line edit only
    // while it is editable.
    ComboBoxSetLocale->setEditable(true);
    ComboBoxSetLocale->addItems({QStringLiteral("简体中文"), QStringLiteral("American English")});
    // A hidden box asks its window for no room; its entries need more than the design gives it.
    FitTexts();
    // A choice from the list counts even when it is the language shown already; so does every keystroke.
    connect(ComboBoxSetLocale, &QComboBox::textActivated, this, &TFormMain::ComboBoxSetLocaleChange);
    connect(ComboBoxSetLocale->lineEdit(), &QLineEdit::textEdited, this, &TFormMain::ComboBoxSetLocaleChange);
}

void TFormMain::PopupMenuChangeLocaleClick() {
    FillLanguageChoice();
    // The box starts at the language in use, which the label's translation tells. The entry itself is chosen,
    // not only its text shown: opening the list would otherwise pick the entry matching the text at once.
    const QSignalBlocker quiet(ComboBoxSetLocale);
    // The label still reading "Set Locale:" means English is in use and picks entry 1, American
    // English. Any other text picks entry 0.
    ComboBoxSetLocale->setCurrentIndex(LabelSetLocale->text() == "Set Locale:" ? 1 : 0);
    ShowLanguageChoice(true);
    ComboBoxSetLocale->setFocus();
}

void TFormMain::ComboBoxSetLocaleChange(const QString& text) {
    const QString program = QApplication::applicationFilePath();
    // The entries are compared by index, so their order in FillLanguageChoice decides which code
    // is written: entry 0 gives CHS, entry 1 gives ENU. A text equal to neither writes no
    // override.
    if (text == ComboBoxSetLocale->itemText(0))
        WriteLocaleOverride(program, QStringLiteral("CHS"));
    else if (text == ComboBoxSetLocale->itemText(1))
        WriteLocaleOverride(program, QStringLiteral("ENU"));
    // Nothing here retranslates the open windows, so the learner is told about the restart before
    // the stage counts return to their place.
    m_services.prompts->Message(this, QKLoadString(QKStrRestartForLanguage));
    ShowLanguageChoice(false);
}
