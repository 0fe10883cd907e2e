#include "app/QKProgramWindows.h"

#include "sync/QKProcessObjects.h"

QKProgramWindows::QKProgramWindows(QKPrompts& prompts, TFormMain::Services services)
    : formMain(std::move(services)), formInputManager(prompts, &formMain),
      formStageManager(prompts, &formMain), formClipboard(prompts), formProgress(prompts, &formMain),
      formDeckImport(prompts, &formMain, [this](const QString& path) {
          // A text file goes where text is read, as if the input window had opened it.
          formInputManager.ShowFromMain();
          formInputManager.OpenTextFile(path);
      }) {
    formClipboard.SetSpeech(formMain.Speech());
    QObject::connect(&formInputManager, &QKSecondaryForm::hiddenToMain, &formMain, &TFormMain::FormActivate);
    QObject::connect(&formStageManager, &QKSecondaryForm::hiddenToMain, &formMain, &TFormMain::FormActivate);
    QObject::connect(&formDeckImport, &QKSecondaryForm::hiddenToMain, &formMain, &TFormMain::FormActivate);

    TFormMain::Companions companions;
    companions.showInputWindow = [this] { formInputManager.ShowFromMain(); };
    companions.importDeck = [this] { formDeckImport.Start(); };
    companions.showStageEditor = [this] { formStageManager.ShowFromMain(); };
    companions.saveStagesOfNewSet = [this] {
        formStageManager.ShowFromMain();
        const bool saved = formStageManager.ButtonSaveClick();
        formStageManager.hide();
        return saved;
    };
    companions.showProgress = [this] { formProgress.ShowFor(QKRecordCollection(), QKUserDataManager()); };
    companions.setReadClipboard = [this](bool on) { formClipboard.SetReadClipboard(on); };
    formMain.SetCompanions(std::move(companions));
}

QKProgramWindows::~QKProgramWindows() {
    // The speech object goes with the main window, after the clipboard watcher has let go of it.
    formClipboard.SetSpeech(nullptr);
}
