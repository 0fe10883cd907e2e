#pragma once

#include "engine/QKProgressFigures.h"

#include <QDialog>
#include <QImage>
#include <QString>

class QLabel;
class QPushButton;
class QKBarChart;
class QKPrompts;
class clsQKLexoradManager;
class clsRecordArray;

// The learner's progress in pictures: what falls due, where the items stand, how the last 30 days of
// answers went and how often due items were remembered. It shows the figures of the moment it was opened;
// F2, here or on the study screen, brings them up to date. It stays open beside the study screen without
// holding it up.
class QKProgressWindow final : public QDialog {
    Q_OBJECT

public:
    QKProgressWindow(QKPrompts& prompts, QWidget* mainWindow);

    // Reads the open set's history and shows the figures as of now; both must outlive the window.
    void ShowFor(const clsRecordArray& records, clsQKLexoradManager& manager);
    // note: what the learner should know about the history behind the figures; empty: nothing.
    void SetFigures(const QKProgressFigures& figures, const QString& note);
    const QKProgressFigures& Figures() const { return m_figures; }

    // The summary and the four charts as one picture, the way Save Picture writes it.
    QImage Picture() const;
    QWidget* PictureArea() const { return m_pictureArea; }
    // Asks where to write the picture and writes it as PNG; false when cancelled or when it could not be
    // written, which the learner is told.
    bool ButtonSavePictureClick();

    QLabel* LabelDueNow = nullptr;
    QLabel* LabelReviewsToday = nullptr;
    // The passes of the show modes today, apart from the reviews; hidden while there are none.
    QLabel* LabelShownToday = nullptr;
    QLabel* LabelStreak = nullptr;
    QLabel* LabelRecall = nullptr;
    QLabel* LabelNote = nullptr;
    QKBarChart* ChartForecast = nullptr;
    QKBarChart* ChartStages = nullptr;
    QKBarChart* ChartReviews = nullptr;
    QKBarChart* ChartRecall = nullptr;
    QPushButton* ButtonSavePicture = nullptr;
    QPushButton* ButtonClose = nullptr;

private:
    QKPrompts& m_prompts;
    // What the figures were last taken from, for F2 to take them again.
    const clsRecordArray* m_records = nullptr;
    clsQKLexoradManager* m_manager = nullptr;
    QWidget* m_pictureArea = nullptr;
    QKProgressFigures m_figures;
    bool m_sized = false;
    // Where the picture is proposed to go: beside the set, named after it and the day.
    QString m_pictureName;
};
