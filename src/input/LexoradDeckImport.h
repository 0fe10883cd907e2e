#pragma once

#include "decks/QKDeck.h"
#include "decks/QKDeckItems.h"
#include "input/QKSecondaryForm.h"

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class clsQKLexoradManager;
class clsQKStages;
class clsRecordArray;

// The deck import window: an Anki package or a KVTML list, chosen in the file dialog, is read with a
// progress bar, its first notes are shown as items under a mapping of fields that the learner can change,
// and Import adds the whole deck to the set and saves it. A text file goes to the input window instead.
class TFormDeckImport final : public QKSecondaryForm {
    Q_OBJECT

public:
    // How many notes the preview shows.
    static constexpr int PreviewRows = 20;

    // openText: shows the input window with a text file loaded into it.
    TFormDeckImport(QKPrompts& prompts, QWidget* mainWindow, std::function<void(const QString&)> openText);
    ~TFormDeckImport() override;

    // The file dialog, then the file.
    void Start();
    // Reads the file as its content tells: a deck is shown for import, text goes to the input window, and
    // anything else is refused with a message naming the file and what it is.
    void OpenFile(const QString& path);
    void ButtonImportClick();
    void ButtonCloseClick();
    void FormActivate() override;

    QKFieldMapping Mapping() const;
    const QKDeck& Deck() const { return m_deck; }

private:
    void BuildControls();
    // The deck, read on a thread of its own while the progress bar moves; none when it was refused, which the
    // learner has been told.
    std::optional<QKDeck> Read(const QKDeckReader& reader, const QString& path);
    void FillMapping();
    void ShowPreview();

    std::function<void(const QString&)> m_openText;
    clsRecordArray& m_records;
    clsQKStages& m_stages;
    clsQKLexoradManager& m_manager;
    QKDeck m_deck;
    QString m_path;

public:
    // Controls under their names, as tests find them.
    QLabel* LabelFile = nullptr;
    QLabel* LabelWords = nullptr;
    QComboBox* ComboBoxWords = nullptr;
    QLabel* LabelQuestion = nullptr;
    QComboBox* ComboBoxQuestion = nullptr;
    QLabel* LabelAnswer = nullptr;
    QComboBox* ComboBoxAnswer = nullptr;
    QTableWidget* TablePreview = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* ButtonImport = nullptr;
    QPushButton* ButtonClose = nullptr;
    QLabel* LabelResult = nullptr;
};
