#pragma once

#include "clipboard/LexoradClipboardForm.h"
#include "input/LexoradDeckImport.h"
#include "input/LexoradInputManager.h"
#include "input/LexoradStageManager.h"
#include "progress/QKProgressWindow.h"
#include "shell/LexoradMainForm.h"

#include <memory>

// The program's windows, joined: the main window reaches the others, and hiding the input window, the stage
// editor or the deck import brings the main window back to a refreshed study screen. The first screen shows
// the main window alone, so the others (input window, stage editor, progress window, deck import window) are
// built the first time the learner asks for them, and the start does not wait for them. Destroyed in the
// reverse order of their declaration, the main window last.
class QKProgramWindows final {
public:
    QKProgramWindows(QKPrompts& prompts, TFormMain::Services services);
    ~QKProgramWindows();
    QKProgramWindows(const QKProgramWindows&) = delete;
    QKProgramWindows& operator=(const QKProgramWindows&) = delete;

    TFormMain formMain;
    TFormClipboard formClipboard;

private:
    TFormInputManager& InputManager();
    TFormStageManager& StageManager();
    QKProgressWindow& Progress();
    TFormDeckImport& DeckImport();
    // The window in that place, built with those arguments after the main window if it is not there yet.
    template <class Window, class... Arguments>
    Window& Built(std::unique_ptr<Window>& window, Arguments&&... arguments);

    QKPrompts& m_prompts;
    std::unique_ptr<TFormInputManager> m_inputManager;
    std::unique_ptr<TFormStageManager> m_stageManager;
    std::unique_ptr<QKProgressWindow> m_progress;
    std::unique_ptr<TFormDeckImport> m_deckImport;
};
