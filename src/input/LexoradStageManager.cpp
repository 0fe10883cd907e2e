/*
 * Edits the shared stage table as text. Activation reads the stage file into the table and the
 * table into the memo; saving goes the other way, from memo to table to file, then shows the table
 * again. Other code can see the same table, so loading and saving first copy its values and put
 * them back when the result cannot be used. The number column is a label whose painting an event
 * filter takes over, asking the memo where its lines stand.
 */
#include "input/LexoradStageManager.h"

#include "language/QKStringTable.h"
#include "store/QKConvertError.h"
#include "store/QKInputText.h"
#include "sync/QKProcessObjects.h"
#include "widgets/QKPicture.h"
#include "widgets/QKPrompts.h"
#include "widgets/QKSaveMessages.h"

#include <QEvent>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

namespace {

// The design size is an outer size on a desktop whose frames take 8 pixels across and 27 down.
constexpr QSize kDesignClient(130, 242);

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

// A copy rather than a view, because it has to outlast the load or Clear that follows for
// RestoreStages to refill the table from it.
std::vector<double> valuesOf(const clsQKStages& stages) {
    std::vector<double> values;
    values.reserve(stages.Count());
    for (std::uint32_t i = 0; i < stages.Count(); ++i)
        values.push_back(stages[i]);
    return values;
}

} // namespace

// The false keeps the main window visible. Passing the design size twice makes it the minimum too,
// so the window can grow but not shrink below 130 by 242.
TFormStageManager::TFormStageManager(QKPrompts& prompts, QWidget* mainWindow)
    : QKSecondaryForm(prompts, mainWindow, false, kDesignClient, kDesignClient),
      m_stages(QKStageCollection()) {
    setObjectName(QStringLiteral("FormStageManager"));
    setWindowTitle(tr("Reminder Cycles management"));
    QFont small(QStringLiteral("Liberation Sans Narrow"));
    small.setPixelSize(11);
    setFont(small);
    BuildControls();
}

// m_stages refers to a collection the window does not own, so this empties it for its other users
// as well; nothing may count on the stages afterwards.
TFormStageManager::~TFormStageManager() {
    m_stages.Clear();
}

void TFormStageManager::BuildControls() {
    Image1 = new QKStretchedImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->SetImage(QKBuiltInPicture(QKPictureKind::StageBackground));
    Place(Image1, QRect(QPoint(0, 0), kDesignClient),
          Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    QStringList lines;
    for (const char* line : clsQKStages::DefaultStageTexts)
        lines.append(QString::fromLatin1(line));
    Memo1->setPlainText(lines.join(u'\n'));
    Place(Memo1, {16, 0, 111, 209}, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);

    // The memo's line numbers, each beside its line as the memo scrolls. A wrapped label spaces its lines
    // further apart than the memo does, so the label draws the numbers itself.
    Label2 =
        new QLabel(QStringLiteral("0  1  2  3  4  5  6  7  8  9  10 11 12 13 14 15 16 17 18 19 20 21 22 23 "
                                  "24 25 26"),
                   this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->installEventFilter(this);
    Place(Label2, {0, 0, 15, 208}, Qt::LeftEdge | Qt::TopEdge | Qt::BottomEdge);
    // The signal comes with scrolling as well as with edits, so the numbers follow the text. Its
    // rectangle and distance are dropped: the whole label is repainted.
    connect(Memo1, &QPlainTextEdit::updateRequest, Label2, qOverload<>(&QWidget::update));

    ButtonSave = makeButton(this, "ButtonSave", tr("&Save"));
    // The buttons hang on the bottom edge while the memo stretches. In a window 300 high, 58 above
    // the design, this top moves from 210 to 268 and the memo grows from 209 to 267, before any
    // fitting to captions.
    Place(ButtonSave, {0, 210, 33, 30}, Qt::LeftEdge | Qt::BottomEdge);
    ButtonLoad = makeButton(this, "ButtonLoad", tr("&Load"));
    Place(ButtonLoad, {33, 210, 33, 30}, Qt::LeftEdge | Qt::BottomEdge);
    ButtonCancel = makeButton(this, "ButtonCancel", tr("&Cancel"));
    Place(ButtonCancel, {67, 210, 37, 30}, Qt::LeftEdge | Qt::BottomEdge);
    Button1 = makeButton(this, "Button1", QStringLiteral("?"));
    Place(Button1, {104, 210, 20, 30}, Qt::LeftEdge | Qt::BottomEdge);

    Image1->lower();
    Memo1->setFocus();
    // The lines are the window's one field: a screen reader names them after the window.
    Memo1->setAccessibleName(windowTitle());
    DescribeHelpButton(Button1);

    connect(ButtonSave, &QPushButton::clicked, this, &TFormStageManager::ButtonSaveClick);
    connect(ButtonLoad, &QPushButton::clicked, this, &TFormStageManager::ButtonLoadClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TFormStageManager::ButtonCancelClick);
    connect(Button1, &QPushButton::clicked, this, &TFormStageManager::Button1Click);
}

// Walks the text blocks from the one at the top of the viewport; without wrapping, a block is one
// line on screen. Block numbers start at 0, so the first line is numbered 0. A first line scrolled
// partly out of view is skipped, not the end of the walk.
std::vector<TFormStageManager::LineNumber> TFormStageManager::VisibleLineNumbers() const {
    std::vector<LineNumber> numbers;
    const QWidget* viewport = Memo1->viewport();
    const int ascent = QFontMetrics(Memo1->font()).ascent();
    for (QTextBlock block = Memo1->cursorForPosition(QPoint(0, 0)).block(); block.isValid();
         block = block.next()) {
        const QRect line = Memo1->cursorRect(QTextCursor(block));
        // A number is written only beside a line the memo shows whole, so none is ever cut at the bottom.
        if (line.bottom() >= viewport->height())
            break;
        if (line.top() < 0)
            continue;
        // The memo's frame sets its viewport off from the label, so the position goes through the
        // window they share. A line top that maps to 5 in the label, with an ascent of 10, gives
        // baseline 15.
        const QPoint at = Label2->mapFrom(this, viewport->mapTo(this, line.topLeft()));
        numbers.push_back({block.blockNumber(), at.y() + ascent});
    }
    return numbers;
}

bool TFormStageManager::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Label2 || event->type() != QEvent::Paint)
        return QKSecondaryForm::eventFilter(watched, event);
    QPainter painter(Label2);
    painter.setFont(Memo1->font());
    painter.setPen(Label2->palette().color(QPalette::WindowText));
    for (const LineNumber& line : VisibleLineNumbers())
        painter.drawText(QPoint(0, line.baseline), QString::number(line.number));
    // Swallows the paint event; passed on, it would make the label draw its own wrapped text over
    // these numbers.
    return true;
}

// The base class calls this when the window comes back from being hidden or from another window of
// the program, and unsaved lines are then replaced by the file's. Returning from a message box of
// its own, or from another program, leaves them alone.
void TFormStageManager::FormActivate() {
    if (m_stages.FileName().empty())
        return;
    // A stage file that is missing or holds no stage would leave the table empty, and an empty table
    // written back with the file set makes the set impossible to open; the table in use stays instead.
    const std::vector<double> previous = valuesOf(m_stages);
    m_stages.LoadFromFile();
    if (m_stages.Count() == 0) {
        RestoreStages(previous);
        return;
    }
    ButtonLoadClick();
}

void TFormStageManager::ButtonLoadClick() {
    // An empty table leaves the memo as it is, so the default lines stay there to be saved.
    if (m_stages.Count() == 0)
        return;
    QStringList lines;
    for (std::uint32_t i = 0; i < m_stages.Count(); ++i)
        lines.append(QKStageLine(m_stages[i]));
    Memo1->setPlainText(lines.join(u'\n'));
}

// All lines are parsed before the table is touched, so a bad line or an empty memo needs no
// undoing. Only a failed write does, and that is what the copy is for.
bool TFormStageManager::ButtonSaveClick() {
    std::vector<double> values;
    try {
        values = QKReadStageLines(QKTextLines(Memo1->toPlainText()), QLocale());
    } catch (const QKConvertError& error) {
        ShowConversionError(error);
        return false;
    }
    if (values.empty()) {
        m_prompts.Message(this, tr("The stage table needs at least one stage: write one date-time per line, "
                                   "such as 1899-12-30 00:05:00 for five minutes. Nothing was saved."));
        return false;
    }
    const std::vector<double> previous = valuesOf(m_stages);
    m_stages.Clear();
    for (const double value : values) {
        m_stages.SetLoaded(true);
        m_stages.Put(value);
    }
    // The call is handed no values, so the table must already hold the new ones.
    if (!QKUserDataManager().SaveStageFile()) {
        RestoreStages(previous);
        m_prompts.Error(this, QKLoadString(QKStrError),
                        QKSaveMessages::Failure(QKUserDataManager().LastSave()) + u' ' +
                            tr("The stage table was not changed."));
        return false;
    }
    // Shows the lines as the table now holds them, a regional date-time rewritten in the fixed
    // pattern.
    ButtonLoadClick();
    return true;
}

// The values must not come from storage inside m_stages, which is emptied before they are read.
void TFormStageManager::RestoreStages(const std::vector<double>& values) {
    m_stages.Clear();
    m_stages.SetLoaded(true);
    // In their old order, which a stage file written elsewhere need not have kept ascending.
    for (const double value : values)
        m_stages.Append(value);
}

// Leaves the table untouched. The edited lines stay in the hidden memo until the next activation
// loads a stage file over them.
void TFormStageManager::ButtonCancelClick() {
    hide();
}

void TFormStageManager::Button1Click() {
    m_prompts.Message(this, QKLoadString(QKStrStageManagerHelp));
}
