/*
 * Joins the main window to the clipboard watcher and to four windows that are built on demand. The
 * constructor hands the main window callbacks, which reach the other windows through the
 * accessors; each accessor goes through Built, so the first call makes the window and later calls
 * return the same one. The callbacks hold this, so they are valid only as long as this object
 * lives.
 */
#include "app/QKProgramWindows.h"

#include "sync/QKProcessObjects.h"

#include <type_traits>

QKProgramWindows::QKProgramWindows(QKPrompts& prompts, TFormMain::Services services)
    : formMain(std::move(services)), formClipboard(prompts), m_prompts(prompts) {
    formClipboard.SetSpeech(formMain.Speech());

    TFormMain::Companions companions;
    companions.showInputWindow = [this] { InputManager().ShowFromMain(); };
    companions.importDeck = [this] { DeckImport().Start(); };
    companions.showStageEditor = [this] { StageManager().ShowFromMain(); };
    // The editor is shown, saved and hidden within one call, and the main window gets the result
    // of the save.
    companions.saveStagesOfNewSet = [this] {
        TFormStageManager& stages = StageManager();
        stages.ShowFromMain();
        const bool saved = stages.ButtonSaveClick();
        stages.hide();
        return saved;
    };
    companions.showProgress = [this] { Progress().ShowFor(QKRecordCollection(), QKUserDataManager()); };
    companions.setReadClipboard = [this](bool on) { formClipboard.SetReadClipboard(on); };
    formMain.SetCompanions(std::move(companions));
}

QKProgramWindows::~QKProgramWindows() {
    // The speech object goes with the main window, after the clipboard watcher has let go of it.
    formClipboard.SetSpeech(nullptr);
}

template <class Window, class... Arguments>
Window& QKProgramWindows::Built(std::unique_ptr<Window>& window, Arguments&&... arguments) {
    if (window)
        return *window;
    window = std::make_unique<Window>(m_prompts, &formMain, std::forward<Arguments>(arguments)...);
    // The connection is made once, with the window, so showing it again does not add a second call
    // of FormActivate.
    if constexpr (std::is_base_of_v<QKSecondaryForm, Window>)
        QObject::connect(window.get(), &QKSecondaryForm::hiddenToMain, &formMain, &TFormMain::FormActivate);
    return *window;
}

TFormInputManager& QKProgramWindows::InputManager() {
    return Built(m_inputManager);
}

TFormStageManager& QKProgramWindows::StageManager() {
    return Built(m_stageManager);
}

QKProgressWindow& QKProgramWindows::Progress() {
    return Built(m_progress);
}

TFormDeckImport& QKProgramWindows::DeckImport() {
    // Built uses the callback only when it makes the window; on later calls it is dropped.
    return Built(m_deckImport, [this](const QString& path) {
        // A text file goes where text is read, as if the input window had opened it.
        InputManager().ShowFromMain();
        InputManager().OpenTextFile(path);
    });
}
