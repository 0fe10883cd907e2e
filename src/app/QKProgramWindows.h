#pragma once

#include "clipboard/LexoradClipboardForm.h"
#include "input/LexoradDeckImport.h"
#include "input/LexoradInputManager.h"
#include "input/LexoradStageManager.h"
#include "progress/QKProgressWindow.h"
#include "shell/LexoradMainForm.h"

// The program's windows, built in their order (main window, input window, stage editor, clipboard
// watcher, progress window, deck import window) and joined: the main window reaches the others, and hiding
// either of the first two brings the main window back to a refreshed study screen. Destroyed in the reverse
// order.
class QKProgramWindows final {
public:
    QKProgramWindows(QKPrompts& prompts, TFormMain::Services services);
    ~QKProgramWindows();
    QKProgramWindows(const QKProgramWindows&) = delete;
    QKProgramWindows& operator=(const QKProgramWindows&) = delete;

    TFormMain formMain;
    TFormInputManager formInputManager;
    TFormStageManager formStageManager;
    TFormClipboard formClipboard;
    QKProgressWindow formProgress;
    TFormDeckImport formDeckImport;
};
