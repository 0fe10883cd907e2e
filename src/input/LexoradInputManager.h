#pragma once

#include "input/QKSecondaryForm.h"

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <string_view>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QKStretchedImage;
class clsQKLexoradManager;
class clsQKStages;
class clsRecordArray;

// The input window: text in the import format is typed, pasted or read from a file into its memo, and Save
// reads it into the record collection, at most a given number of new items at a time, then writes the
// user data file set. The main window is hidden while it is in use.
class TFormInputManager final : public QKSecondaryForm {
    Q_OBJECT

public:
    // The largest text file Open File takes; its whole content is held in one block while it is in use.
    static constexpr std::int64_t MaxFileBytes = 64 * 1024 * 1024;
    static constexpr std::uint32_t MaxListedRecords = 1000;

    explicit TFormInputManager(QKPrompts& prompts, QWidget* mainWindow = nullptr);
    ~TFormInputManager() override;

    // The handlers, as the program presses them.
    void FormActivate() override;
    void ButtonOpenFileClick();
    // Loads a text file into the memo, as Open File does once the file is chosen.
    void OpenTextFile(const QString& path);
    void ButtonSaveFileClick();
    void ButtonViewRecordsClick();
    void ButtonHelpClick();
    void ButtonExitClick();
    void Memo1DblClick();
    void SelectAllExecute();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildActions();
    bool ReadInputFile(const QString& path);
    // Puts the file's lines into the memo, asking for the file's encoding while it is not text in the one
    // tried; a cancelled question leaves the memo empty.
    void ShowFileText(std::string_view bytes, const QString& path);

    clsRecordArray& m_records;
    clsQKStages& m_stages;
    clsQKLexoradManager& m_manager;
    // Where Open File starts: the sample lists beside the program at first, then where the last file was.
    QString m_openFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/Dictionary");

public:
    // Controls under their design names, as tests and the main window find them.
    QKStretchedImage* Image1 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* EditWordsLimitation = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* EditInputedCount = nullptr;
    QPushButton* ButtonOpenFile = nullptr;
    QPushButton* ButtonSaveFile = nullptr;
    QPushButton* ButtonViewRecords = nullptr;
    QPushButton* ButtonExit = nullptr;
    QPushButton* ButtonHelp = nullptr;
    QLabel* Label1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QAction* EditCopy1 = nullptr;
    QAction* EditCut1 = nullptr;
    QAction* EditPaste1 = nullptr;
    QAction* SelectAll = nullptr;
};
