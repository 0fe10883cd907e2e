/*
 * Shows the progress figures as a row of labels, an optional note and four charts, and writes that
 * area to a PNG file. ShowFor reads the history, has the figures computed and hands them to
 * SetFigures, which fills the labels and charts. The records and the manager are kept as plain
 * pointers, not owned, so that F2 can repeat the same call. Saving grabs the area as SetFigures
 * last filled it, under a file name that ShowFor proposes and a successful save replaces.
 */
#include "progress/QKProgressWindow.h"

#include "language/QKStringTable.h"
#include "progress/QKBarChart.h"
#include "progress/QKProgressCharts.h"
#include "store/QKDateTime.h"
#include "store/QKHistoryReading.h"
#include "sync/clsQKLexoradManager.h"
#include "widgets/QKPrompts.h"
#include "widgets/QKSaveMessages.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QShortcut>
#include <QStringList>
#include <QVBoxLayout>

namespace {

// Starts from the font the label already has and adds bold, so the face chosen for the window is
// kept. The text comes later, from SetFigures.
QLabel* makeFigure(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QKBarChart* makeChart(QWidget* parent, const char* name) {
    auto* chart = new QKBarChart(parent);
    chart->setObjectName(QString::fromLatin1(name));
    return chart;
}

} // namespace

// Builds the controls once; ShowFor merely refills them. Qt's parent ownership deletes them with
// the window, while prompts is held by reference and must outlive it.
QKProgressWindow::QKProgressWindow(QKPrompts& prompts, QWidget* mainWindow)
    : QDialog(mainWindow), m_prompts(prompts) {
    setObjectName(QStringLiteral("FormProgress"));
    setWindowTitle(tr("Progress"));
    setSizeGripEnabled(true);
    // The labels' face of the study screen, so that both windows read alike.
    setFont(QFont(QStringLiteral("Times New Roman")));

    // The part that Save Picture writes carries its own background, so that the picture is whole.
    m_pictureArea = new QWidget(this);
    m_pictureArea->setObjectName(QStringLiteral("PictureArea"));
    m_pictureArea->setAutoFillBackground(true);
    // Figures, note and charts are children of the picture area and so appear in the saved
    // picture; the buttons are children of the window and stay out of it.
    LabelDueNow = makeFigure(m_pictureArea, "LabelDueNow");
    LabelReviewsToday = makeFigure(m_pictureArea, "LabelReviewsToday");
    LabelShownToday = makeFigure(m_pictureArea, "LabelShownToday");
    LabelStreak = makeFigure(m_pictureArea, "LabelStreak");
    LabelRecall = makeFigure(m_pictureArea, "LabelRecall");
    LabelNote = new QLabel(m_pictureArea);
    LabelNote->setObjectName(QStringLiteral("LabelNote"));
    LabelNote->setWordWrap(true);
    LabelNote->hide();
    ChartForecast = makeChart(m_pictureArea, "ChartForecast");
    ChartStages = makeChart(m_pictureArea, "ChartStages");
    ChartReviews = makeChart(m_pictureArea, "ChartReviews");
    ChartRecall = makeChart(m_pictureArea, "ChartRecall");

    auto* figures = new QHBoxLayout;
    for (QLabel* label : {LabelDueNow, LabelReviewsToday, LabelShownToday, LabelStreak, LabelRecall})
        figures->addWidget(label);
    figures->addStretch();
    auto* charts = new QGridLayout;
    charts->addWidget(ChartForecast, 0, 0);
    charts->addWidget(ChartStages, 0, 1);
    charts->addWidget(ChartReviews, 1, 0);
    charts->addWidget(ChartRecall, 1, 1);
    auto* picture = new QVBoxLayout(m_pictureArea);
    picture->addLayout(figures);
    picture->addWidget(LabelNote);
    // The stretch of 1 gives spare height to the charts, not to the figures or the note.
    picture->addLayout(charts, 1);

    ButtonSavePicture = new QPushButton(tr("&Save Picture..."), this);
    ButtonSavePicture->setObjectName(QStringLiteral("ButtonSavePicture"));
    ButtonClose = new QPushButton(tr("&Close"), this);
    ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    ButtonClose->setDefault(true);
    connect(ButtonSavePicture, &QPushButton::clicked, this, &QKProgressWindow::ButtonSavePictureClick);
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonSavePicture);
    buttons->addWidget(ButtonClose);

    auto* layout = new QVBoxLayout(this);
    // No margin at the sides or the top, so the picture area reaches the window's edges; the
    // button row gets side margins of its own below.
    layout->setContentsMargins(0, 0, 0, fontMetrics().height() / 2);
    layout->addWidget(m_pictureArea, 1);
    layout->addLayout(buttons);
    buttons->setContentsMargins(fontMetrics().height() / 2, 0, fontMetrics().height() / 2, 0);

    auto* refresh = new QShortcut(QKeySequence(Qt::Key_F2), this);
    // Before the first ShowFor there is nothing to take again and F2 does nothing. Both pointers
    // are set together, so testing one is enough.
    connect(refresh, &QShortcut::activated, this, [this] {
        if (m_records != nullptr)
            ShowFor(*m_records, *m_manager);
    });

    // Gives the labels and charts their contents for empty figures, so that none is blank before
    // the first ShowFor.
    SetFigures({}, {});
}

// Serves the first opening and every refresh alike: the history is read again each time, and a
// window that is already open comes to the front.
void QKProgressWindow::ShowFor(const clsRecordArray& records, clsQKLexoradManager& manager) {
    m_records = &records;
    m_manager = &manager;
    const bool open = manager.UserDataOpen();
    const QKHistoryReading history =
        open ? QKReadHistoryDays(manager.HistoryFileNames()) : QKHistoryReading{};
    using Status = QKHistoryContents::Status;
    QStringList notes;
    if (!open)
        notes << tr("No file set is open.");
    // A missing history file is passed over without a note; an unreadable one gets a line of its
    // own, and the rest still count.
    for (const QKHistoryReading::File& file : history.files)
        if (file.status != Status::Ok && file.status != Status::Missing)
            notes
                << tr("The history %1 cannot be read, so the answers in it are left out here. It is left as "
                      "it is, and new answers are not added to it.")
                       .arg(QKSaveMessages::FileName(file.path));
    // Told only when there is no other note, since an unreadable history already explains why new
    // answers are not added.
    if (open && notes.isEmpty() && !manager.History().LastError().ok())
        notes << tr("The last answer could not be added to the history %1: %2")
                     .arg(QKSaveMessages::FileName(manager.HistoryFileName()),
                          QKSaveMessages::SystemReason(manager.History().LastError().code));
    SetFigures(QKComputeProgress(records, history.days, QKNow()), notes.join(QLatin1Char('\n')));

    const QFileInfo set(QKSaveMessages::FileName(manager.RecordFileName()));
    setWindowTitle(open ? tr("Progress - %1").arg(set.completeBaseName()) : tr("Progress"));
    // Uses the day SetFigures has just stored, not the clock again, so the file name and the
    // figures agree even when midnight falls in between. A set named words gives
    // words-progress-2023-03-15.png.
    const QString day = QKProgressCharts::DateOf(m_figures.today).toString(Qt::ISODate);
    m_pictureName = open ? set.dir().filePath(set.completeBaseName() + QStringLiteral("-progress-") + day +
                                              QStringLiteral(".png"))
                         : QStringLiteral("progress-") + day + QStringLiteral(".png");

    if (!m_sized) {
        m_sized = true;
        // Large enough for every bar to be told apart, never larger than the screen it opens on; after that,
        // the size the learner gave it.
        const QSize room = screen()->availableGeometry().size() * 9 / 10;
        // The minimum is applied last and so wins over the nine tenths. On a 1000 x 700 screen the
        // room is 900 x 630, and a hint of 1100 x 600 becomes 900 x 600.
        resize(sizeHint().boundedTo(room).expandedTo(minimumSizeHint()));
    }
    // show() does nothing for a window that is already visible; raise and activate are what bring
    // it forward on a refresh.
    show();
    raise();
    activateWindow();
}

void QKProgressWindow::SetFigures(const QKProgressFigures& figures, const QString& note) {
    m_figures = figures;
    LabelDueNow->setText(tr("Due now: %1").arg(QKProgressCharts::Count(figures.dueNow)));
    LabelReviewsToday->setText(tr("Reviews today: %1").arg(QKProgressCharts::Count(figures.reviewsToday)));
    LabelShownToday->setText(
        tr("Shown in show mode today: %1").arg(QKProgressCharts::Count(figures.shownToday)));
    LabelShownToday->setVisible(figures.shownToday > 0);
    LabelStreak->setText(tr("Days in a row: %1").arg(QKProgressCharts::Count(figures.streak)));
    // Empty when no due item was answered, which selects the other wording. 40 of 50 reads "80%
    // (40 of 50)"; the three values go into one arg call, so the percent sign of the first cannot
    // be taken for a place marker.
    const QString percent = QKProgressCharts::RecallPercent(figures.recall);
    LabelRecall->setText(tr("Remembered when due: %1")
                             .arg(percent.isEmpty()
                                      ? tr("none answered")
                                      : tr("%1 (%2 of %3)")
                                            .arg(percent, QKProgressCharts::Count(figures.recall.remembered),
                                                 QKProgressCharts::Count(figures.recall.answered))));
    LabelNote->setText(note);
    LabelNote->setVisible(!note.isEmpty());
    ChartForecast->SetData(QKProgressCharts::Forecast(figures));
    ChartStages->SetData(QKProgressCharts::Stages(figures));
    ChartReviews->SetData(QKProgressCharts::Reviews(figures));
    ChartRecall->SetData(QKProgressCharts::Recall(figures));
}

// The grab paints the area anew instead of copying the screen, so windows lying over it do not
// show in the picture.
QImage QKProgressWindow::Picture() const {
    return m_pictureArea->grab().toImage();
}

bool QKProgressWindow::ButtonSavePictureClick() {
    const QString path = m_prompts.SaveFileName(this, tr("Save Progress Picture"), m_pictureName,
                                                {tr("PNG pictures (*.png)")}, QStringLiteral("png"));
    // An empty path means the learner cancelled, so there is no error message.
    if (path.isEmpty())
        return false;
    // The picture replaces a file of that name only once it is whole on disk.
    QSaveFile file(path);
    QImageWriter writer(&file, "png");
    // Stays empty on success. The first step that fails fills it and ends the chain, so commit is
    // reached only after the picture is written; without commit, QSaveFile drops its temporary
    // file and leaves an existing picture as it was. For a failed write the file's own error goes
    // before the writer's more general one.
    QString reason;
    if (!file.open(QIODevice::WriteOnly))
        reason = file.errorString();
    else if (!writer.write(Picture()))
        reason = file.error() != QFileDevice::NoError ? file.errorString() : writer.errorString();
    else if (!file.commit())
        reason = file.errorString();
    if (reason.isEmpty()) {
        // The next save proposes the place just used, until ShowFor sets the name afresh.
        m_pictureName = path;
        return true;
    }
    m_prompts.Error(
        this, QKLoadString(QKStrError),
        tr("The picture could not be saved as %1: %2").arg(QDir::toNativeSeparators(path), reason));
    return false;
}
