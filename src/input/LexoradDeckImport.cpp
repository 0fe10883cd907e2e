/*
 * Brings a deck file into the learner's set by way of a preview. OpenFile recognises the file,
 * hands text to m_openText, and has Read load a deck on a worker thread while the window keeps
 * drawing. FillMapping then offers the deck's fields in three lists, and ShowPreview maps the
 * first notes through them, again at each change of a list. ButtonImportClick sends the whole of
 * m_deck through the same Mapping into the shared records and saves. m_deck is emptied before each
 * read, and Import is enabled only once notes have arrived.
 */
#include "input/LexoradDeckImport.h"

#include "decks/QKFileKind.h"
#include "input/QKImportSave.h"
#include "store/QKDateTime.h"
#include "sync/QKProcessObjects.h"
#include "widgets/QKPrompts.h"

#include <QComboBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QThread>
#include <new>

namespace {

// BuildControls gives its rectangles in this size: the right-hand ones end at 632, which leaves
// the same margin of 8 as on the left.
constexpr QSize kDesignClient(640, 330);
constexpr QSize kMinimumClient(560, 260);
// How much of a field the lists of the mapping show.
constexpr int kShownFieldCharacters = 30;

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QComboBox* makeList(QWidget* parent, const char* name) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    return list;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

TFormDeckImport::TFormDeckImport(QKPrompts& prompts, QWidget* mainWindow,
                                 std::function<void(const QString&)> openText)
    : QKSecondaryForm(prompts, mainWindow, true, kDesignClient, kMinimumClient),
      m_openText(std::move(openText)), m_records(QKRecordCollection()), m_stages(QKStageCollection()),
      m_manager(QKUserDataManager()) {
    setObjectName(QStringLiteral("FormDeckImport"));
    setWindowTitle(tr("Import Deck"));
    BuildControls();
}

TFormDeckImport::~TFormDeckImport() = default;

void TFormDeckImport::BuildControls() {
    const Qt::Edges topLeft = Qt::LeftEdge | Qt::TopEdge;
    LabelFile = makeLabel(this, "LabelFile", tr("Choose an Anki package or a KVTML word list."));
    Place(LabelFile, {8, 8, 624, 18}, topLeft | Qt::RightEdge);
    LabelWords = makeLabel(this, "LabelWords", tr("Words:"));
    Place(LabelWords, {8, 36, 60, 18}, topLeft);
    ComboBoxWords = makeList(this, "ComboBoxWords");
    Place(ComboBoxWords, {70, 32, 140, 22}, topLeft);
    LabelQuestion = makeLabel(this, "LabelQuestion", tr("Question:"));
    Place(LabelQuestion, {218, 36, 70, 18}, topLeft);
    ComboBoxQuestion = makeList(this, "ComboBoxQuestion");
    Place(ComboBoxQuestion, {290, 32, 140, 22}, topLeft);
    LabelAnswer = makeLabel(this, "LabelAnswer", tr("Answer:"));
    Place(LabelAnswer, {438, 36, 60, 18}, topLeft);
    ComboBoxAnswer = makeList(this, "ComboBoxAnswer");
    // A screen reader names each list after the caption before it.
    LabelWords->setBuddy(ComboBoxWords);
    LabelQuestion->setBuddy(ComboBoxQuestion);
    LabelAnswer->setBuddy(ComboBoxAnswer);
    Place(ComboBoxAnswer, {500, 32, 132, 22}, topLeft);

    // The five columns follow the order of the cells in ShowPreview, and columns 3 and 4 are sized
    // by number below, so a new column has to be entered in each place.
    TablePreview = new QTableWidget(0, 5, this);
    TablePreview->setObjectName(QStringLiteral("TablePreview"));
    TablePreview->setHorizontalHeaderLabels(
        {tr("Words"), tr("Question"), tr("Answer"), tr("Stage"), tr("Due")});
    TablePreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The texts take the room; the stage and the time take what they need.
    QHeaderView* header = TablePreview->horizontalHeader();
    // The call without a column applies to the whole header, so it has to come before the two
    // exceptions.
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(4, QHeaderView::ResizeToContents);
    TablePreview->setToolTip(tr("The first notes of the deck, as they will come in"));
    Place(TablePreview, {8, 62, 624, 200}, topLeft | Qt::RightEdge | Qt::BottomEdge);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    Place(ProgressBar1, {8, 270, 464, 23}, Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);
    ButtonImport = makeButton(this, "ButtonImport", tr("&Import"));
    ButtonImport->setToolTip(tr("Add every note of the deck to the set and save it"));
    ButtonImport->setEnabled(false);
    Place(ButtonImport, {480, 270, 72, 23}, Qt::RightEdge | Qt::BottomEdge);
    ButtonClose = makeButton(this, "ButtonClose", tr("&Close"));
    ButtonClose->setToolTip(tr("Return to main form"));
    Place(ButtonClose, {560, 270, 72, 23}, Qt::RightEdge | Qt::BottomEdge);
    LabelResult = makeLabel(this, "LabelResult", QString());
    LabelResult->setWordWrap(true);
    Place(LabelResult, {8, 300, 624, 26}, Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);

    // currentIndexChanged also fires when code changes a list, which is why FillMapping blocks the
    // signals while it works.
    for (QComboBox* list : {ComboBoxWords, ComboBoxQuestion, ComboBoxAnswer})
        connect(list, &QComboBox::currentIndexChanged, this, &TFormDeckImport::ShowPreview);
    connect(ButtonImport, &QPushButton::clicked, this, &TFormDeckImport::ButtonImportClick);
    connect(ButtonClose, &QPushButton::clicked, this, &TFormDeckImport::ButtonCloseClick);
}

void TFormDeckImport::FormActivate() {}

void TFormDeckImport::Start() {
    const QString path =
        m_prompts.OpenFileName(MainWindow(), tr("Import Deck"),
                               {tr("Anki packages (*.apkg *.colpkg)"), tr("KVTML word lists (*.kvtml)"),
                                tr("text (*.txt)"), tr("all (*)")},
                               QStringLiteral("apkg"),
                               // Shared decks are downloaded before they are brought in.
                               QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
    if (!path.isEmpty())
        OpenFile(path);
}

// Until ShowFromMain runs this window may be hidden, so the refusals before it are shown over the
// main window. A refusal or a text file returns before m_deck is touched and leaves an earlier
// deck as it was.
void TFormDeckImport::OpenFile(const QString& path) {
    QKFileKind kind;
    try {
        kind = QKRecogniseFile(path);
    } catch (const QKDeckError& error) {
        m_prompts.Message(MainWindow(), error.message);
        return;
    }
    if (kind.kind == QKFileKind::Kind::Other) {
        m_prompts.Message(MainWindow(), QKNotImportable(path, kind));
        return;
    }
    if (kind.kind == QKFileKind::Kind::Text) {
        if (m_openText)
            m_openText(path);
        return;
    }
    // The old deck, rows and result go before the window appears, so nothing of the previous file
    // can be seen or imported while the new one is read.
    m_path = path;
    m_deck = {};
    TablePreview->setRowCount(0);
    LabelResult->clear();
    ButtonImport->setEnabled(false);
    LabelFile->setText(tr("Reading %1…").arg(QFileInfo(path).fileName()));
    ShowFromMain();
    std::optional<QKDeck> deck = Read(*QKReaderFor(kind.kind), path);
    if (!deck) {
        LabelFile->setText(tr("Choose an Anki package or a KVTML word list."));
        hide();
        return;
    }
    m_deck = std::move(*deck);
    LabelFile->setText(tr("%1: %2 notes").arg(QFileInfo(path).fileName()).arg(m_deck.notes.size()));
    // The lists must be filled first, since the mapping is read from them; they change silently,
    // so the preview is asked for explicitly.
    FillMapping();
    ShowPreview();
    ButtonImport->setEnabled(!m_deck.notes.empty());
}

std::optional<QKDeck> TFormDeckImport::Read(const QKDeckReader& reader, const QString& path) {
    ProgressBar1->setValue(0);
    QKDeck deck;
    QString failure;
    // A large collection takes a few seconds to unpack and read; the window goes on drawing meanwhile.
    QThread* thread = QThread::create([&] {
        try {
            deck = reader.Read(path, [this](int percent) {
                // The reader reports from the worker thread, but widgets may be touched only on
                // the GUI thread, so each percentage is queued to it.
                QMetaObject::invokeMethod(
                    ProgressBar1, [this, percent] { ProgressBar1->setValue(percent); }, Qt::QueuedConnection);
            });
        } catch (const QKDeckError& error) {
            failure = error.message;
        } catch (const std::bad_alloc&) {
            failure = tr("%1 is too large to read into memory; nothing was imported.")
                          .arg(QFileInfo(path).fileName());
        }
    });
    QEventLoop loop;
    // Connected before the start, so that even a very quick read cannot finish unnoticed and leave
    // the loop running.
    connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    // Clicks and keys are held back while this nested loop runs, so Import, Close or a list cannot
    // act in the middle of a read.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The finished signal is emitted shortly before the thread ends. Waiting makes the thread's
    // writes to deck and failure complete and lets the QThread be deleted, which must not happen
    // while it runs.
    thread->wait();
    delete thread;
    if (!failure.isEmpty()) {
        m_prompts.Message(this, failure);
        return std::nullopt;
    }
    ProgressBar1->setValue(100);
    return deck;
}

// The number of choices is the largest field count among the first 100 notes: with notes of 2, 4
// and 3 fields, the lists offer Field 1 to Field 4. Each entry carries its field number as data,
// with 0 for none.
void TFormDeckImport::FillMapping() {
    qsizetype fields = 0;
    for (std::size_t i = 0; i < m_deck.notes.size() && i < 100; ++i)
        fields = std::max(fields, m_deck.notes[i].fields.size());
    const QStringList first = m_deck.notes.empty() ? QStringList() : m_deck.notes.front().fields;
    const QKFieldMapping defaults;
    for (QComboBox* list : {ComboBoxWords, ComboBoxQuestion, ComboBoxAnswer}) {
        const QSignalBlocker quiet(list);
        list->clear();
        list->addItem(tr("(none)"), 0);
        for (int number = 1; number <= fields; ++number) {
            const QString sample = number <= first.size() ? first[number - 1].simplified() : QString();
            list->addItem(tr("Field %1: %2").arg(number).arg(sample.left(kShownFieldCharacters)), number);
        }
    }
    {
        const QSignalBlocker quiet(ComboBoxAnswer);
        ComboBoxAnswer->addItem(tr("(the other fields)"), QKFieldMapping::RestOfFields);
    }
    const auto choose = [](QComboBox* list, int number) {
        const QSignalBlocker quiet(list);
        // findData gives -1 for a number the list lacks; the result is then 0, the (none) entry.
        // If the default were field 3 in a deck of two fields, the list would show (none).
        list->setCurrentIndex(std::max(0, list->findData(number)));
    };
    choose(ComboBoxWords, defaults.words);
    choose(ComboBoxQuestion, defaults.question);
    choose(ComboBoxAnswer, defaults.answer);
}

QKFieldMapping TFormDeckImport::Mapping() const {
    return {ComboBoxWords->currentData().toInt(), ComboBoxQuestion->currentData().toInt(),
            ComboBoxAnswer->currentData().toInt()};
}

void TFormDeckImport::ShowPreview() {
    const QKDeckItems preview =
        QKMapDeck(m_deck, Mapping(), m_stages, QKNow(), static_cast<std::size_t>(PreviewRows));
    TablePreview->setRowCount(static_cast<int>(preview.items.size()));
    const QLocale locale;
    int row = 0;
    for (const QKDeckItem& item : preview.items) {
        const QStringList cells = {item.words, item.question, item.answer, QString::number(item.stage),
                                   QKRegionalText(item.nextTime, locale)};
        // setItem hands the new cell to the table, which deletes the one it replaces.
        for (int column = 0; column < cells.size(); ++column)
            TablePreview->setItem(row, column, new QTableWidgetItem(cells[column]));
        ++row;
    }
}

void TFormDeckImport::ButtonImportClick() {
    // A set whose load failed is not open, and writing it would overwrite its files with what was read.
    if (!m_manager.UserDataOpen() || m_deck.notes.empty())
        return;
    // Stays disabled after the import, whether or not the save succeeded, so a second click cannot
    // add the same notes again; opening a deck enables it.
    ButtonImport->setEnabled(false);
    QKDeckImportResult result;
    const bool saved = QKAddAndSave(m_manager, m_prompts, this, [&](const QKImportEnvironment& environment) {
        result = QKImportDeck(m_deck, Mapping(), m_records, m_stages, environment);
    });
    if (!saved) {
        // The items are in the program and the journal; the next save writes them.
        LabelResult->setText(tr("The items came in, but the set could not be saved."));
        return;
    }
    // Both texts go into one arg call, so a file name that itself contains %2 is not taken for a
    // place to fill.
    const QString sentence = tr("%1: %2").arg(QFileInfo(m_path).fileName(), QKDeckResultText(result));
    LabelResult->setText(sentence);
    m_prompts.Message(this, sentence);
}

void TFormDeckImport::ButtonCloseClick() {
    hide();
}
