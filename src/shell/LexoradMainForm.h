#pragma once

#include "engine/QKStudyScreen.h"
#include "engine/QKStudySession.h"
#include "shell/QKLayout.h"

#include <QImage>
#include <QMargins>
#include <QRect>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QKAnnouncement;
class QKSetFolderWatch;
class QKPrompts;
class QKSpeech;
class QKStretchedImage;
struct QKSpeechStart;
class clsQKLexoradManager;
class clsQKStages;
class clsRecordArray;
struct QKAppearanceSettings;

// The main window, which is the study screen: three memos for the spelling, the question and the answer of
// the shown item, the counts beside them, and the row of study buttons. Buttons press one another: a press
// made by the program calls the pressed button's handler at once, enabled or not. The study flow itself is
// the study session's; the window shows what it decides.
class TFormMain final : public QWidget, private QKStudyScreen {
    Q_OBJECT

public:
    struct Services {
        QKPrompts* prompts = nullptr;
        // Ends with "/"; the phonetic font and the default background picture are found in it.
        std::string programFolder;
        // Given the learner's stored English voice, so that the welcome is spoken in it already.
        std::function<QKSpeechStart(const QString& voice)> startSpeech;
        // Shows the operation guide, the HTML file at that path; none: nothing is shown.
        std::function<void(const QString& path)> showGuide;
    };

    explicit TFormMain(Services services, QWidget* parent = nullptr);
    ~TFormMain() override;

    // The handlers, as the program presses them.
    void DisplayItem() override;
    void ButtonForgotClick();
    void ButtonRememberedClick();
    void ButtonGoodRememberedClick();
    void ButtonDelete_ItClick();
    void ButtonShowSpellClick();
    void ButtonShowMeaningClick();
    void ButtonSpeakClick();
    void ButtonSearchClick();
    void ButtonReWriteClick();
    void ButtonSaveClick();
    void Timer1Timer();
    void PopuMemuSetLearningMethodFClick();
    void PopuMemuSetLearningMethodAClick();
    void PopuMemuSetLearningMethodBClick();
    void PopuMemuSetLearningMethodCClick();
    void PopuMemuSetLearningMethodDClick();
    void PopupMenuSetIdleMillisecondsClick();
    void PopupMenuSetSpeedClick();
    void PopupMenuChangeBackgroundImageClick();
    void PopupMenuSetNoborderClick();
    void PopupMenuResetFormSizeClick();
    void PopupMenuResetConfigurationParametersClick();
    void PopuMemuStartupTipClick();
    void PopuMemuManageCircleTimeStageClick();
    void PopuMemuHelpClick();
    void CopyRightNotice1Click();
    void PopuMemuCreateUserClick();
    void PopuMemuSelectUserClick();
    void PopuMemuInputContentClick();
    void PopuMemuImportDeckClick();
    void PopuMemuProgressClick();
    void PopuMemuReadClipboardClick();
    void PopuMemuExitClick();
    void ButtonInputNewRecordClick();
    void SelectAllExecute();
    void PopupMenuChangeLocaleClick();
    void ComboBoxSetLocaleChange(const QString& text);

    // The program's other windows, as the main window reaches them.
    struct Companions {
        std::function<void()> showInputWindow;
        std::function<void()> showStageEditor;
        // Shows the stage editor, presses its Save and hides it again, for a new file set; false when the
        // stage table could not be saved.
        std::function<bool()> saveStagesOfNewSet;
        std::function<void(bool)> setReadClipboard;
        // Shows the progress window with the figures of the moment.
        std::function<void()> showProgress;
        // The file dialog of the deck import, and the deck chosen in it.
        std::function<void()> importDeck;
    };
    void SetCompanions(Companions companions);

    // Runs when the window first shows and each time the learner comes back from another window of the
    // program: the startup tip once, then the shown item or the request to open a file set.
    void FormActivate();
    // The layout pass at an outer window size.
    void LayoutFor(int outerWidth, int outerHeight);

    char LearningMethod() const { return m_session.Method(); }
    int ForgotStep() const { return m_session.ForgotStep(); }
    int SearchStep() const { return m_searchStep; }
    std::int32_t PresentationCount() const { return m_session.PresentationCount(); }
    std::uint32_t CurrentPosition() const { return m_session.Position().Value(); }
    const QKScales& Scales() const { return m_scales; }
    QKSpeech* Speech() const { return m_speech.get(); }
    QMenu* MainMenu() const { return PopupMenuMain; }
    const QImage& BackgroundPicture() const;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One memo with the settings it carries and its popup menu.
    struct MemoBinding {
        QPlainTextEdit* memo = nullptr;
        std::uint32_t* fontSize = nullptr;
        std::uint32_t* fontColor = nullptr;
        std::uint32_t* backColor = nullptr;
        QMenu* menu = nullptr;
        QAction* enlarge = nullptr;
    };

    void BuildControls();
    // The panes' names and the captions' relations to their figures, as assistive technology reads them.
    void NameForReaders();
    QString PaneName(const QPlainTextEdit* pane) const;
    // Tells a screen reader the texts of the panes that changed since the last time, once the handler
    // that changed them is done, without moving the focus.
    void AnnouncePanes();
    void PaneChanged(QPlainTextEdit* pane);
    void BuildMenus();
    void BuildMemoMenu(MemoBinding& binding, const QString& menuName, const QString& itemSuffix,
                       const QString& exitName);
    void FormCreate();
    void StartSpeech();
    bool LoadBackgroundPicture(const QString& path);

    bool UserDataOpen() const;
    bool HasItems() const;
    void StopSpeaking() override;
    void SetTitleLabelColor(std::uint32_t color);
    void SetStudyButtonsEnabled(bool enabled);

    // What the study session asks of the screen.
    void SetMemo(Memo memo, const std::string& text) override;
    void ShowRestMessage() override;
    std::string SpellingMemoText() override;
    void Speak(const std::string& text) override;
    void WaitForSpeechEnd() override;
    void StartShowTimer() override;
    void FocusForgot() override;
    bool ConfirmAnswer() override;
    void AnswerRecorded() override;
    void SetMethodMark(char method) override;
    void SetSearchAvailable(bool available) override;
    void SetPhoneticQuestion(bool phonetic) override;
    void SetFreeModeLook(bool free) override;

    // Saves the open set and tells the learner of a failure or of a merge; false when the save failed.
    bool SaveTelling();
    // A set just opened: watches its folder, and tells what came into it (a session's answers from its
    // journal, another computer's work, conflict copies).
    void SetOpened(bool tellWhatCameIn);
    // Merges what another computer or program changed in the set's folder while it is open here.
    void MergeFromOutside();
    // Before the set is left (closing, another set): a failed save asks the learner whether to try again,
    // go on without saving, or stay; false to stay.
    bool SaveBeforeLeavingSet();
    void TellJournalFailure();
    // Where the file dialogs for sets start: the open set's folder, or the learner's data folder.
    QString SetsFolder() const;
    // After a failed save: the set under a name the learner chooses; false when cancelled or failed.
    bool SaveSetElsewhere();
    void CloseHistory();
    // The set of that record file is held for this program; otherwise the learner hears who holds it.
    bool TakeSet(const std::string& recordFile);

    void SetMemoFontSize(MemoBinding& binding);
    void SetMemoBackgroundColor(MemoBinding& binding, bool blackAllowed);
    void EnlargeMemo(MemoBinding& binding);
    void CopyMemo(MemoBinding& binding);
    void ApplyMemoColors();
    QSize OuterSize() const;
    QMargins FrameMargins() const;
    void SetOuterGeometry(const QRect& outer);
    void Relayout();
    // Gives each label, button and list its place of the layout, grown where its text needs more room.
    void FitTexts();
    QRect WorkArea() const;
    void OpenOperationGuide();
    void ShowConversionError(const QString& text);
    // A whole number from a one-line entry; none when cancelled or not a number (which is reported).
    std::optional<std::int32_t> AskWholeNumber(int captionId, int promptId);
    void FillLanguageChoice();
    void ShowLanguageChoice(bool shown);
    // One checkable item per English voice of the speech engine; left empty and disabled without speech.
    void FillVoiceMenu();
    void ChooseVoice(const QString& identifier);

    Services m_services;
    Companions m_companions;
    clsRecordArray& m_records;
    clsQKStages& m_stages;
    clsQKLexoradManager& m_manager;
    QKAppearanceSettings& m_settings;
    std::unique_ptr<QKSpeech> m_speech;

    QKStudySession m_session;
    int m_searchStep = 0;
    QKScales m_scales;
    QRect m_savedMemoRect;
    int m_phoneticFontId = -1;
    bool m_shownOnce = false;
    bool m_journalFailureShown = false;
    // The panes whose text changed since the last announcement, in the order they are read.
    std::vector<QPlainTextEdit*> m_changedPanes;
    QKAnnouncement* m_announcement = nullptr;

public:
    // A voice's name as espeak-ng gives it, in the interface language where it is one of those known.
    static QString VoiceName(const QString& engineName);
    // Controls under their design names, as tests and the other windows find them.
    QKStretchedImage* Image1 = nullptr;
    QLabel* LabelCaption = nullptr;
    QLabel* LabelTotal = nullptr;
    QLabel* LabelTotalRecords = nullptr;
    QLabel* LabelCurrent = nullptr;
    QLabel* LabelItemID = nullptr;
    QLabel* LabelSpelling = nullptr;
    QLabel* LabelLearned = nullptr;
    QLabel* LabelLearnedRecords = nullptr;
    std::array<QLabel*, 13> LabelSLeft{};
    std::array<QLabel*, 13> LabelStageRecords{};
    QLabel* LabelQuestion = nullptr;
    QLabel* LabelSetLocale = nullptr;
    QComboBox* ComboBoxSetLocale = nullptr;
    QLabel* LabelMeaning = nullptr;
    QLabel* LabelRecentStage = nullptr;
    QLabel* LabelNextStage = nullptr;
    QLabel* LabelRecentTime = nullptr;
    QLabel* LabelNextTime = nullptr;
    QPlainTextEdit* MemoWord = nullptr;
    QPlainTextEdit* MemoQuestion = nullptr;
    QPlainTextEdit* MemoAnswer = nullptr;
    QPushButton* ButtonSearch = nullptr;
    QPushButton* ButtonReWrite = nullptr;
    QPushButton* ButtonSave = nullptr;
    QPushButton* ButtonSpeak = nullptr;
    QPushButton* ButtonShowSpell = nullptr;
    QPushButton* ButtonShowMeaning = nullptr;
    QPushButton* ButtonForgot = nullptr;
    QPushButton* ButtonRemembered = nullptr;
    QPushButton* ButtonGoodRemembered = nullptr;
    QPushButton* ButtonDelete_It = nullptr;
    QPushButton* ButtonInputNewRecord = nullptr;
    QTimer* Timer1 = nullptr;
    QKSetFolderWatch* m_folderWatch = nullptr;

    QMenu* PopupMenuMain = nullptr;
    QMenu* PopuMemuSetings = nullptr;
    QAction* PopuMemuStartupTip = nullptr;
    QAction* PopuMemuManageCircleTimeStage = nullptr;
    QAction* PopupMenuChangeLocale = nullptr;
    QAction* PopuMemuHelp = nullptr;
    QAction* CopyRightNotice1 = nullptr;
    QAction* PopuMemuCreateUser = nullptr;
    QAction* PopuMemuSelectUser = nullptr;
    QAction* PopuMemuInputContent = nullptr;
    QAction* PopuMemuImportDeck = nullptr;
    QAction* PopuMemuProgress = nullptr;
    QAction* PopuMemuReadClipboard = nullptr;
    QAction* PopupMenuSetIdleMilliseconds = nullptr;
    QAction* PopupMenuSetSpeed = nullptr;
    QMenu* PopupMenuChooseVoice = nullptr;
    QAction* PopupMenuResetFormSize = nullptr;
    QAction* PopupMenuSetNoborder = nullptr;
    QAction* PopupMenuChangeBackgroundImage = nullptr;
    QAction* PopupMenuResetConfigurationParameters = nullptr;
    QAction* PopuMemuSetLearningMethodF = nullptr;
    QAction* PopuMemuSetLearningMethodA = nullptr;
    QAction* PopuMemuSetLearningMethodB = nullptr;
    QAction* PopuMemuSetLearningMethodC = nullptr;
    QAction* PopuMemuSetLearningMethodD = nullptr;
    QAction* PopuMemuExit = nullptr;

private:
    std::array<MemoBinding, 3> m_memos{};
};
