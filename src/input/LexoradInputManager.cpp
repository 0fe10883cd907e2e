/*
 * Lets the learner type, open or review lines of items in one memo and add them to the set. A file
 * goes from OpenTextFile through ReadInputFile, which loads its bytes into a block kept by the
 * manager, to ShowFileText, which decodes them and fills the memo. ButtonSaveFileClick reads the
 * memo and not the file, so the learner's edits to a loaded text are what is imported. The
 * records, stages and manager are shared objects held by reference. Event filters and window-wide
 * actions give the memo its own double click and Ctrl+A.
 */
#include "input/LexoradInputManager.h"

#include "input/QKImportSave.h"
#include "language/QKStringTable.h"
#include "store/ImportFormat.h"
#include "store/QKCodePage.h"
#include "store/QKConvertError.h"
#include "store/QKInputText.h"
#include "sync/QKProcessObjects.h"
#include "widgets/QKPicture.h"
#include "widgets/QKPrompts.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The design sizes are outer sizes on a desktop whose frames take 8 pixels across and 27 down.
constexpr QSize kDesignClient(643, 178);
constexpr QSize kMinimumClient(642, 178);

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QPoint at) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(at);
    // Sizes the label to its text in the parent's font; BuildControls later passes this geometry
    // to Place, so it must be right by then.
    label->adjustSize();
    return label;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, const QString& text, const QString& hint) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setToolTip(hint);
    edit->setStatusTip(hint);
    return edit;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    if (!hint.isEmpty()) {
        button->setToolTip(hint);
        button->setStatusTip(hint);
    }
    return button;
}

// Reads up to size bytes; the count read, or -1.
ssize_t readAll(int fd, char* into, std::size_t size) {
    // One read may deliver less than was asked, so the loop adds up the parts: for size 10, reads
    // of 6 and 4 end it at 10. If the file has become shorter, a read of 0 ends it early and the
    // smaller count is returned.
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, into + done, size - done);
        // A signal that interrupts the call before any byte arrives is no error, so the read is
        // tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

} // namespace

TFormInputManager::TFormInputManager(QKPrompts& prompts, QWidget* mainWindow)
    : QKSecondaryForm(prompts, mainWindow, true, kDesignClient, kMinimumClient),
      m_records(QKRecordCollection()), m_stages(QKStageCollection()), m_manager(QKUserDataManager()) {
    setObjectName(QStringLiteral("FormInputManager"));
    setWindowTitle(tr("Input Words"));
    // The font is set before BuildControls, as children inherit it and makeLabel measures each
    // caption in it.
    QFont small(QStringLiteral("Liberation Sans"));
    small.setPixelSize(11);
    setFont(small);
    BuildControls();
    BuildActions();
}

TFormInputManager::~TFormInputManager() = default;

void TFormInputManager::BuildControls() {
    Image1 = new QKStretchedImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->SetImage(QKBuiltInPicture(QKPictureKind::InputBackground));
    Place(Image1, QRect(QPoint(0, 0), kDesignClient),
          Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);

    Label2 = makeLabel(this, "Label2", tr("Stage List"), {0, 4});
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // New entries then ask the window for room, which it makes by widening the list.
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Place(ComboBox1, {57, 1, 136, 21}, Qt::LeftEdge | Qt::TopEdge);

    Label3 = makeLabel(this, "Label3", tr("Words Limit:"), {197, 6});
    EditWordsLimitation = makeEdit(this, "EditWordsLimitation", QStringLiteral("20"),
                                   tr("New words per input limitation, 0 for no limitation"));
    Place(EditWordsLimitation, {260, 1, 35, 21}, Qt::LeftEdge | Qt::TopEdge);
    Label4 = makeLabel(this, "Label4", tr("Inputed:"), {299, 5});
    EditInputedCount =
        makeEdit(this, "EditInputedCount", QStringLiteral("0"), tr("Word count of last input"));
    Place(EditInputedCount, {343, 0, 35, 21}, Qt::LeftEdge | Qt::TopEdge);

    ButtonOpenFile =
        makeButton(this, "ButtonOpenFile", tr("&OpenFile"),
                   tr("Input items from file (Common items was stored at software folder\\Dictionary)"));
    Place(ButtonOpenFile, {381, 0, 54, 23}, Qt::LeftEdge | Qt::TopEdge);
    ButtonSaveFile =
        makeButton(this, "ButtonSaveFile", tr("&Save"),
                   tr("Save items into system and files, and invalid items would not be recorded."));
    QFont bold = ButtonSaveFile->font();
    bold.setBold(true);
    bold.setPixelSize(13);
    ButtonSaveFile->setFont(bold);
    Place(ButtonSaveFile, {435, 0, 54, 23}, Qt::LeftEdge | Qt::TopEdge);
    ButtonViewRecords =
        makeButton(this, "ButtonViewRecords", tr("&ViewRecords"), tr("View recent 1000 records"));
    Place(ButtonViewRecords, {489, 0, 81, 23}, Qt::LeftEdge | Qt::TopEdge);
    ButtonExit = makeButton(this, "ButtonExit", tr("E&xit"), tr("Return to main form"));
    Place(ButtonExit, {570, 0, 54, 23}, Qt::LeftEdge | Qt::TopEdge);
    ButtonHelp = makeButton(this, "ButtonHelp", QStringLiteral("?"), QString());
    Place(ButtonHelp, {624, 0, 17, 23}, Qt::LeftEdge | Qt::TopEdge);

    Label1 = makeLabel(this, "Label1",
                       tr("Data format: Words [TAB] Questions [TAB] Answers [TAB] NextTime [TAB] NextStage"),
                       {0, 29});
    // Sized to their texts already; placed all the same, so that a list grown to its entries moves them on.
    for (QLabel* label : {Label2, Label3, Label4, Label1})
        Place(label, label->geometry(), Qt::LeftEdge | Qt::TopEdge);
    DescribeHelpButton(ButtonHelp);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A Tab typed in the memo has to insert a tab character, the separator of the fields in a
    // line, and not move the focus.
    Memo1->setTabChangesFocus(false);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Place(Memo1, {0, 48, 640, 127}, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    // Mouse events of a text edit arrive at its viewport, so the filter for the double click sits
    // there.
    Memo1->viewport()->installEventFilter(this);
    // A screen reader names each field after the caption before it.
    Label2->setBuddy(ComboBox1);
    Label3->setBuddy(EditWordsLimitation);
    Label4->setBuddy(EditInputedCount);
    Label1->setBuddy(Memo1);
    // The window is there to type into: the memo has the focus when it first becomes active.
    Memo1->setFocus();

    // Image1 covers the whole client area, so it has to lie beneath the other controls or it would
    // hide them.
    Image1->lower();

    connect(ButtonOpenFile, &QPushButton::clicked, this, &TFormInputManager::ButtonOpenFileClick);
    connect(ButtonSaveFile, &QPushButton::clicked, this, &TFormInputManager::ButtonSaveFileClick);
    connect(ButtonViewRecords, &QPushButton::clicked, this, &TFormInputManager::ButtonViewRecordsClick);
    connect(ButtonExit, &QPushButton::clicked, this, &TFormInputManager::ButtonExitClick);
    connect(ButtonHelp, &QPushButton::clicked, this, &TFormInputManager::ButtonHelpClick);
}

void TFormInputManager::BuildActions() {
    const auto makeAction = [this](const char* name, const QString& text, QKeySequence keys) {
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        action->setProperty("category", QStringLiteral("Edit"));
        // The actions are put in no menu here; adding them to the window is what makes their
        // shortcuts work in it.
        addAction(action);
        return action;
    };
    EditCopy1 = makeAction("EditCopy1", tr("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    EditCut1 = makeAction("EditCut1", tr("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X));
    EditPaste1 = makeAction("EditPaste1", tr("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
    SelectAll = makeAction("SelectAll", tr("Select&All"), QKeySequence(Qt::CTRL | Qt::Key_A));

    // Copy, cut and paste work on whichever text control has the focus; the controls do that themselves
    // when they have it, so these actions only run from elsewhere in the window.
    const auto onFocusedText = [this](auto operation) {
        // focusWidget is asked when the action runs, not when it is connected. Because operation
        // is a generic lambda, one copy, cut or paste serves both control types; with another
        // control focused nothing happens.
        return [this, operation] {
            if (auto* edit = qobject_cast<QLineEdit*>(focusWidget()))
                operation(edit);
            else if (auto* memo = qobject_cast<QPlainTextEdit*>(focusWidget()))
                operation(memo);
        };
    };
    connect(EditCopy1, &QAction::triggered, this, onFocusedText([](auto* control) { control->copy(); }));
    connect(EditCut1, &QAction::triggered, this, onFocusedText([](auto* control) { control->cut(); }));
    connect(EditPaste1, &QAction::triggered, this, onFocusedText([](auto* control) { control->paste(); }));
    connect(SelectAll, &QAction::triggered, this, &TFormInputManager::SelectAllExecute);

    // Ctrl+A selects the memo wherever the focus is, so the text controls leave that key to the action.
    for (QWidget* control : {static_cast<QWidget*>(EditWordsLimitation),
                             static_cast<QWidget*>(EditInputedCount), static_cast<QWidget*>(Memo1)})
        control->installEventFilter(this);
}

bool TFormInputManager::eventFilter(QObject* watched, QEvent* event) {
    // A text control would accept this event and so keep Ctrl+A for itself. Swallowing it leaves
    // the key to the SelectAll action.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::SelectAll))
        return true;
    if (watched == Memo1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        Memo1DblClick();
        return true;
    }
    return QKSecondaryForm::eventFilter(watched, event);
}

void TFormInputManager::FormActivate() {
    // Cleared first, since each run adds the stages again. The entries are numbered from 0, the
    // index in m_stages.
    ComboBox1->clear();
    for (std::uint32_t i = 0; i < m_stages.Count(); ++i)
        ComboBox1->addItem(QStringLiteral("%1 : %2").arg(i).arg(QKStageLine(m_stages[i])));
    ComboBox1->setCurrentIndex(0);
}

// Returns true once the whole file is in a block that the manager keeps. On failure the manager's
// earlier block and the memo are left as they were.
bool TFormInputManager::ReadInputFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    char* block = nullptr;
    ssize_t length = -1;
    // Only a regular file has a length to read up to; a device or a pipe could go on for ever.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= MaxFileBytes) {
        const auto size = static_cast<std::size_t>(info.st_size);
        // One byte more than the file for the closing zero. An empty file gets a block of 1 byte
        // and a length of 0, which counts as success.
        block = static_cast<char*>(QKMemory().ApplyBlock(size + 1));
        if (block != nullptr) {
            block[0] = '\0';
            length = readAll(fd, block, size);
            if (length >= 0)
                block[length] = '\0';
        }
    }
    ::close(fd);
    // A length still at -1 stands for each way to fail: fstat refused, no regular file, too large,
    // no memory or a read error. The descriptor is already closed.
    if (length < 0) {
        QKMemory().FreeBlock(block);
        return false;
    }
    // The previous file's block goes only once the new one is complete.
    QKMemory().FreeBlock(m_manager.InputFileBuffer());
    m_manager.InputFileBuffer() = block;
    // The view carries the length, so a zero byte inside the file does not cut the text short.
    ShowFileText({block, static_cast<std::size_t>(length)}, path);
    return true;
}

void TFormInputManager::ShowFileText(std::string_view bytes, const QString& path) {
    // The first attempt leaves the encoding to the decoder. While a line cannot be read, the
    // learner chooses another encoding and the same bytes are decoded afresh, so a wrong choice
    // only leads to the question again. Cancelling leaves the memo unchanged; the caller still
    // reports success, so no message about an unreadable file follows.
    QKTextFile file = QKDecodeTextFile(bytes);
    while (file.firstBadLine > 0) {
        const QString question =
            tr("Line %1 of %2 is not %3 text. Choose the encoding the file is written in:")
                .arg(QLocale().toString(file.firstBadLine), QFileInfo(path).fileName(),
                     QString::fromStdString(file.encoding));
        const std::optional<QString> encoding =
            m_prompts.ChooseEncoding(this, question, QKFileEncodings(), QKLegacyEncoding(QLocale()));
        if (!encoding)
            return;
        file = QKDecodeTextFile(bytes, encoding->toStdString());
    }
    Memo1->setPlainText(QKTextLines(file.text).join(u'\n'));
}

void TFormInputManager::ButtonOpenFileClick() {
    // Emptied before the dialog opens, so cancelling the dialog leaves an empty memo.
    Memo1->clear();
    const QString path = m_prompts.OpenFileName(this, tr("Open"), {tr("txt (*.txt)"), tr("all (*)")},
                                                QStringLiteral("txt"), m_openFolder);
    if (path.isEmpty())
        return;
    // Kept even if the file then cannot be read, so the next dialog starts in the same folder.
    m_openFolder = QFileInfo(path).absolutePath();
    OpenTextFile(path);
}

void TFormInputManager::OpenTextFile(const QString& path) {
    Memo1->clear();
    if (!ReadInputFile(path))
        m_prompts.Message(this, QKLoadString(QKStrCannotOpenFileToRead));
}

void TFormInputManager::ButtonSaveFileClick() {
    try {
        const QString limitText = EditWordsLimitation->text();
        // The limit is checked before anything is added: "20" gives 20, while text that is no
        // integer raises the conversion error that the catch below shows.
        const std::optional<std::int32_t> limit = QKStrToInt(QKCodePage::FromUnicode(limitText));
        if (!limit)
            throw QKConvertError::InvalidInteger(limitText);
        // A set whose load failed is not open, and writing it would overwrite its files with what was read.
        if (!m_manager.UserDataOpen())
            return;
        std::uint32_t added = 0;
        const bool saved =
            QKAddAndSave(m_manager, m_prompts, this, [&](const QKImportEnvironment& environment) {
                added = ImportText(QKCodePageLines(Memo1->toPlainText()), *limit, m_records, m_stages,
                                   environment);
            });
        if (!saved) {
            // The text stays, so that the learner can save again once the disk has room.
            EditInputedCount->clear();
            return;
        }
        EditInputedCount->setText(QString::number(added));
        // Emptying the memo keeps a second press of Save from adding the same lines again.
        Memo1->clear();
        QKMemory().FreeBlock(m_manager.InputFileBuffer());
    } catch (const QKConvertError& error) {
        ShowConversionError(error);
    }
}

void TFormInputManager::ButtonViewRecordsClick() {
    // Lists from index 0 up to the cap: with 30 records and a larger cap, 30 lines. The list
    // replaces whatever the memo held.
    const std::uint32_t count = std::min(m_records.Count(), MaxListedRecords);
    QStringList lines;
    lines.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        lines.append(QKCodePage::ToUnicode(ExportLine(m_records[i])));
    Memo1->setPlainText(lines.join(u'\n'));
}

void TFormInputManager::ButtonHelpClick() {
    m_prompts.Message(this, QKLoadString(QKStrInputHelp));
}

void TFormInputManager::ButtonExitClick() {
    // Hiding does not clear the memo, so unsaved text can still be there when the window is shown
    // again.
    hide();
}

void TFormInputManager::Memo1DblClick() {
    Memo1->clear();
}

void TFormInputManager::SelectAllExecute() {
    Memo1->selectAll();
    // The focus moves along, so a following Ctrl+C copies the selection from the memo and not from
    // the field used before.
    Memo1->setFocus(Qt::ShortcutFocusReason);
}
