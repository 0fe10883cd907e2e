#pragma once

#include "input/QKSecondaryForm.h"

#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QKStretchedImage;
class clsQKStages;

// The stage editor: the stage table as text, one stage per line, each interval written as the date-time
// that lies that far after 1899-12-30 00:00:00. Its memo starts with the default table, which is what a new
// user data file set receives. The main window stays visible while it is open.
class TFormStageManager final : public QKSecondaryForm {
    Q_OBJECT

public:
    explicit TFormStageManager(QKPrompts& prompts, QWidget* mainWindow = nullptr);
    // The stage table's elements go with the window at the end of the program.
    ~TFormStageManager() override;

    // The handlers, as the program presses them.
    void FormActivate() override;
    void ButtonLoadClick();
    // Rebuilds the stage table from the memo and writes the stage file. False, with the previous table
    // kept in memory and on disk, when a line is no date-time, the memo holds no line, or the file cannot be
    // written.
    bool ButtonSaveClick();
    void ButtonCancelClick();
    void Button1Click();

    // The number written beside each memo line in view, and where: the baseline in the number column.
    struct LineNumber {
        int number;
        int baseline;
    };
    std::vector<LineNumber> VisibleLineNumbers() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void RestoreStages(const std::vector<double>& values);

    clsQKStages& m_stages;

public:
    // Controls under their design names, as tests and the main window find them.
    QKStretchedImage* Image1 = nullptr;
    QLabel* Label2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* ButtonSave = nullptr;
    QPushButton* ButtonLoad = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QPushButton* Button1 = nullptr;
};
