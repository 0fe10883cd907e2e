/*
 * Builds the main study window and looks after its layout, pane menus, keys, start and close. The
 * constructor makes the controls and menus and then runs FormCreate, which applies the stored
 * appearance and starts speech; the first showEvent queues FormActivate for the opening messages.
 * A change of size leads through Relayout to LayoutFor, which finds the controls by object name,
 * scales them from the design table and lets FitTexts make room for long captions. The m_memos
 * bindings tie each text pane to its settings: FormCreate reads the font sizes through them and
 * closeEvent writes sizes and background colours back.
 */
#include "shell/LexoradMainForm.h"

#include "language/QKLanguage.h"
#include "language/QKStringTable.h"
#include "shell/QKSetFolderWatch.h"
#include "speech/QKSpeech.h"
#include "speech/QKSpeechStart.h"
#include "sync/QKProcessObjects.h"
#include "widgets/QKAccessibility.h"
#include "widgets/QKColor.h"
#include "widgets/QKPicture.h"
#include "widgets/QKPrompts.h"
#include "widgets/QKTextFit.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

// The object name is more than a label for debugging: LayoutFor looks controls up by it, so it
// must match the design table. No point size is set here, because the layout sets it.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, Qt::Alignment alignment,
                  bool bold) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(alignment | Qt::AlignVCenter);
    // The design rectangles are tight; every pixel goes to the text.
    label->setIndent(0);
    label->setMargin(0);
    QFont font(QStringLiteral("Times New Roman"));
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// The hint serves as tool tip and as status tip. As with the labels, the size of the font is left
// to LayoutFor.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setStatusTip(hint);
    QFont font(QStringLiteral("Times New Roman"));
    font.setBold(true);
    button->setFont(font);
    // A button pressed by its access key takes the focus, as a click or Tab would give it, so that the
    // keyboard goes on from there and the focus shows. Connected before the button's own handler, so that
    // a handler that gives the focus elsewhere still has the last word.
    QObject::connect(button, &QPushButton::clicked, button, [button] {
        if (QApplication::focusWidget() != button)
            button->setFocus(Qt::ShortcutFocusReason);
    });
    return button;
}

QPlainTextEdit* makeMemo(QWidget* parent, const char* name, const QString& text, const QString& hint,
                         const QString& family) {
    auto* memo = new QPlainTextEdit(text, parent);
    memo->setObjectName(QString::fromLatin1(name));
    memo->setToolTip(hint);
    memo->setFrameShape(QFrame::NoFrame);
    // A scroll bar that is always there keeps the text width constant, so lines do not wrap anew
    // when a text grows past the pane.
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab reaches the panes, so that a keyboard learner can read and select their texts; from a pane it goes
    // on to the next control instead of writing a tab.
    memo->setFocusPolicy(Qt::StrongFocus);
    memo->setTabChangesFocus(true);
    // Replaces the built-in edit menu with a signal, which BuildMemoMenu answers with the pane's
    // own menu.
    memo->setContextMenuPolicy(Qt::CustomContextMenu);
    QFont font(family);
    font.setBold(true);
    memo->setFont(font);
    return memo;
}

} // namespace

// Members are initialised in the order of their declaration in the class, not of this list. The
// session is handed the records, the stages and the manager, so they have to be declared before
// it.
TFormMain::TFormMain(Services services, QWidget* parent)
    : QWidget(parent), m_services(std::move(services)), m_records(QKRecordCollection()),
      m_stages(QKStageCollection()), m_manager(QKUserDataManager()), m_settings(QKAppearance()),
      m_session(m_records, m_stages, m_manager, *this) {
    QKReadWindowsAsFrames();
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QString::fromLatin1(QKApplicationTitle));
    setMinimumSize(QKDesignWidth, QKDesignHeight);
    // A hidden window gets its resize event only when it is shown, so no layout goes looking for
    // controls that BuildControls has yet to make.
    resize(QKDesignWidth, QKDesignHeight);
    BuildControls();
    BuildMenus();
    // Installed on the application, so this form's eventFilter is called for events of other
    // windows too and has to pick out its own. It comes after the controls and menus because the
    // keys it handles use the menus.
    qApp->installEventFilter(this);
    FormCreate();
}

TFormMain::~TFormMain() {
    // Removed first, so that no event reaches the filter while the members it uses are being taken
    // down.
    qApp->removeEventFilter(this);
    // The speech engine goes with its object; the phonetic font is withdrawn from the program again.
    m_speech.reset();
    // A negative id means that no font was added, as addApplicationFont returns -1 on failure.
    if (m_phoneticFontId >= 0)
        QFontDatabase::removeApplicationFont(m_phoneticFontId);
}

// Qt's default Tab order follows the order in which the children are made, so moving a control
// here also moves it in the Tab chain. The background comes first and so lies behind the rest.
void TFormMain::BuildControls() {
    Image1 = new QKStretchedImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->SetImage(QKBuiltInPicture(QKPictureKind::MainBackground));

    const auto right = Qt::AlignRight;
    const auto left = Qt::AlignLeft;
    LabelCaption = makeLabel(this, "LabelCaption", QString(), Qt::AlignHCenter, true);
    LabelTotal = makeLabel(this, "LabelTotal", tr("Total:"), right, false);
    LabelTotalRecords = makeLabel(this, "LabelTotalRecords", QStringLiteral("0"), left, false);
    LabelCurrent = makeLabel(this, "LabelCurrent", tr("Current:"), right, false);
    LabelItemID = makeLabel(this, "LabelItemID", QStringLiteral("0"), left, false);
    LabelSpelling = makeLabel(this, "LabelSpelling", tr("Spelling:"), right, true);
    LabelLearned = makeLabel(this, "LabelLearned", tr("Learned:"), right, false);
    LabelLearnedRecords = makeLabel(this, "LabelLearnedRecords", QStringLiteral("0"), left, false);
    for (int stage = 0; stage < 13; ++stage) {
        // These names, LabelS0Left and LabelStage0Records for stage 0, are what a layout by object
        // name has to find.
        const std::string leftName = "LabelS" + std::to_string(stage) + "Left";
        const std::string countName = "LabelStage" + std::to_string(stage) + "Records";
        // One-digit stages get two spaces, as in "S  9 Left:" beside "S10 Left:", so that the
        // captions come out at a similar width.
        const QString caption = stage < 10 ? tr("S  %1 Left:").arg(stage) : tr("S%1 Left:").arg(stage);
        LabelSLeft[stage] = makeLabel(this, leftName.c_str(), caption, right, false);
        LabelStageRecords[stage] = makeLabel(this, countName.c_str(), QStringLiteral("0"), left, false);
    }
    LabelQuestion = makeLabel(this, "LabelQuestion", tr("Question:"), right, true);
    LabelSetLocale = makeLabel(this, "LabelSetLocale", tr("Set Locale:"), Qt::AlignHCenter, true);
    LabelSetLocale->hide();
    // Filled when the learner first asks for it (FillLanguageChoice): its entry field and the Chinese entry
    // would otherwise load two fonts that nothing else on the first screen uses.
    ComboBoxSetLocale = new QComboBox(this);
    ComboBoxSetLocale->setObjectName(QStringLiteral("ComboBoxSetLocale"));
    ComboBoxSetLocale->hide();
    LabelMeaning = makeLabel(this, "LabelMeaning", tr("Meaning:"), right, true);
    LabelRecentStage = makeLabel(this, "LabelRecentStage", tr("RecentStage"), right, false);
    LabelNextStage = makeLabel(this, "LabelNextStage", QString(), left, false);
    LabelRecentTime = makeLabel(this, "LabelRecentTime", tr("RecentTime"), right, false);
    LabelNextTime = makeLabel(this, "LabelNextTime", QStringLiteral("1900-1-1 0:0:0"), left, false);
    // A date with its time may need two lines, so this label wraps and starts at the top instead
    // of the vertical centre that makeLabel gave it.
    LabelNextTime->setWordWrap(true);
    LabelNextTime->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    MemoWord = makeMemo(this, "MemoWord", tr("Words/Sentences/\nPharagraphs"), tr("Spelling Memo"),
                        QStringLiteral("Arial"));
    MemoQuestion = makeMemo(this, "MemoQuestion", tr("Question"), tr("Question Memo"),
                            QStringLiteral("Times New Roman"));
    MemoAnswer =
        makeMemo(this, "MemoAnswer", tr("Answer"), tr("Meaning Memo"), QStringLiteral("Times New Roman"));

    // Needs the captions and panes to exist already, as it ties them to each other.
    NameForReaders();
    m_announcement = new QKAnnouncement(this);

    // The letter after the ampersand is the button's access key. The captions below use C, W, A,
    // S, E, M, F, R, G, D and I, each once; a new caption, or a translation, should keep them
    // distinct, because Qt does not press a button whose key is shared.
    ButtonSearch =
        makeButton(this, "ButtonSearch", tr("Sear&ch"),
                   tr("Search words in Spell Memo and display it in Spelling Memo and Meaning Memo"));
    ButtonReWrite = makeButton(this, "ButtonReWrite", tr("Re-&Write"),
                               tr("Re-Write a record according to current data in three Memos"));
    ButtonSave =
        makeButton(this, "ButtonSave", tr("S&ave"), tr("Save working data to avoid accidental lost"));
    ButtonSpeak = makeButton(this, "ButtonSpeak", tr("&Speak"),
                             tr("Speak with words/sentences/pharagraphs stored in current Spelling Memo"));
    ButtonShowSpell = makeButton(this, "ButtonShowSpell", tr("ShowSp&ell"), tr("Show current Spelling"));
    ButtonShowMeaning = makeButton(this, "ButtonShowMeaning", tr("Show&Meaning"), tr("Show current meaning"));
    ButtonForgot = makeButton(this, "ButtonForgot", tr("&Forgot"), tr("Record you forgot this item"));
    ButtonRemembered =
        makeButton(this, "ButtonRemembered", tr("&Remembered"),
                   tr("Record you remembered this item, it will appear again when next time stage reach"));
    ButtonGoodRemembered = makeButton(this, "ButtonGoodRemembered", tr("&GoodRemembered"),
                                      tr("Record you remembered this item permanantely,  it might not appear "
                                         "anymore, but be stored in system"));
    ButtonDelete_It =
        makeButton(this, "ButtonDelete_It", tr("&Delete It"),
                   tr("In spite of if remembered or not, delete this record from system, if you need "
                      "it, you must re-input it again using Input New Record button"));
    ButtonInputNewRecord = makeButton(this, "ButtonInputNewRecord", tr("&Input New Record"),
                                      tr("Input new records into this system"));

    connect(ButtonSearch, &QPushButton::clicked, this, &TFormMain::ButtonSearchClick);
    connect(ButtonReWrite, &QPushButton::clicked, this, &TFormMain::ButtonReWriteClick);
    connect(ButtonSave, &QPushButton::clicked, this, &TFormMain::ButtonSaveClick);
    connect(ButtonSpeak, &QPushButton::clicked, this, &TFormMain::ButtonSpeakClick);
    connect(ButtonShowSpell, &QPushButton::clicked, this, &TFormMain::ButtonShowSpellClick);
    connect(ButtonShowMeaning, &QPushButton::clicked, this, &TFormMain::ButtonShowMeaningClick);
    connect(ButtonForgot, &QPushButton::clicked, this, &TFormMain::ButtonForgotClick);
    connect(ButtonRemembered, &QPushButton::clicked, this, &TFormMain::ButtonRememberedClick);
    connect(ButtonGoodRemembered, &QPushButton::clicked, this, &TFormMain::ButtonGoodRememberedClick);
    connect(ButtonDelete_It, &QPushButton::clicked, this, &TFormMain::ButtonDelete_ItClick);

    // Set to tick once a second but not started here; closeEvent stops it.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TFormMain::Timer1Timer);
    m_folderWatch = new QKSetFolderWatch(this);
    connect(m_folderWatch, &QKSetFolderWatch::Look, this, &TFormMain::MergeFromOutside);

    QKAppearanceSettings& s = m_settings;
    // The bindings hold pointers into the settings, so a change made through a binding is a change
    // of the setting itself. BuildMemoMenu keeps the address of a binding in its handlers, so the
    // elements must stay where they are once the menus are built.
    m_memos = {MemoBinding{MemoWord, &s.spellingFontSize, &s.spellingFontColor, &s.spellingBackColor},
               MemoBinding{MemoQuestion, &s.questionFontSize, &s.questionFontColor, &s.questionBackColor},
               MemoBinding{MemoAnswer, &s.answerFontSize, &s.answerFontColor, &s.answerBackColor}};
}

// The pane names are copies of the caption texts at the time of the call, so captions that change
// later need another call.
void TFormMain::NameForReaders() {
    // A screen reader names each pane after its caption, without the colon, and reads each figure with
    // its caption.
    for (const auto& [caption, pane] :
         {std::pair{LabelSpelling, MemoWord}, std::pair{LabelQuestion, MemoQuestion},
          std::pair{LabelMeaning, MemoAnswer}}) {
        caption->setBuddy(pane);
        pane->setAccessibleName(PaneName(pane));
    }
    // Value labels get no accessible name of their own, unlike the panes; the buddy link is what
    // joins caption and figure.
    std::vector<std::pair<QLabel*, QLabel*>> figures = {{LabelTotal, LabelTotalRecords},
                                                        {LabelCurrent, LabelItemID},
                                                        {LabelLearned, LabelLearnedRecords},
                                                        {LabelRecentStage, LabelNextStage},
                                                        {LabelRecentTime, LabelNextTime}};
    for (int stage = 0; stage < 13; ++stage)
        figures.emplace_back(LabelSLeft[stage], LabelStageRecords[stage]);
    for (const auto& [caption, value] : figures)
        caption->setBuddy(value);
}

// A pane that is neither the word nor the question pane is taken to be the answer pane.
QString TFormMain::PaneName(const QPlainTextEdit* pane) const {
    const QLabel* caption = pane == MemoWord       ? LabelSpelling
                            : pane == MemoQuestion ? LabelQuestion
                                                   : LabelMeaning;
    QString name = caption->text().trimmed();
    // Cuts the ordinary colon and the full-width one used in Chinese text. The trimming before it
    // uncovers a colon followed by spaces, the one after it removes a space that stood before the
    // colon: "Mot : " becomes "Mot".
    while (name.endsWith(u':') || name.endsWith(u'\uFF1A'))
        name.chop(1);
    return name.trimmed();
}

// Makes the context menu of one pane. itemSuffix is appended to the names of the pane items, so
// that the same item can be told apart from menu to menu.
void TFormMain::BuildMemoMenu(MemoBinding& binding, const QString& menuName, const QString& itemSuffix,
                              const QString& exitName) {
    QMenu* menu = new QMenu(this);
    menu->setObjectName(menuName);
    binding.menu = menu;
    // The handlers capture this pointer and run long after the call has returned, so the binding
    // must live as long as the form.
    MemoBinding* memo = &binding;
    const auto item = [menu](const QString& caption, const QString& name) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(name);
        return action;
    };
    // Black is no background colour for the question and the answer, as the colour dialog's black means
    // "nothing chosen" for them.
    const bool blackAllowed = binding.memo == MemoWord;
    connect(item(tr("Set Background &Color"), QStringLiteral("PopuMenuItemSetBackgroundColor") + itemSuffix),
            &QAction::triggered, this,
            [this, memo, blackAllowed] { SetMemoBackgroundColor(*memo, blackAllowed); });
    connect(item(tr("Set &Font Size"), QStringLiteral("PopuMenuItemSetFontSize") + itemSuffix),
            &QAction::triggered, this, [this, memo] { SetMemoFontSize(*memo); });
    // Kept in the binding so that other code can reach the check mark. Qt switches a checkable
    // action before it sends triggered, so EnlargeMemo already finds the new state.
    binding.enlarge = item(tr("En&large"), QStringLiteral("PopuMenuItemEnlarge") + itemSuffix);
    binding.enlarge->setCheckable(true);
    connect(binding.enlarge, &QAction::triggered, this, [this, memo] { EnlargeMemo(*memo); });
    connect(item(tr("&Copy"), QStringLiteral("PopuMenuItemCopy") + itemSuffix), &QAction::triggered, this,
            [this, memo] { CopyMemo(*memo); });
    QAction* exit = item(tr("E&xit"), exitName);
    exit->setStatusTip(tr("Exit this application"));
    // Leaves through close and therefore closeEvent, so settings and set are saved as with any
    // other way of closing.
    connect(exit, &QAction::triggered, this, &QWidget::close);
    // The signal gives the position within the pane, while popup expects screen coordinates.
    connect(binding.memo, &QWidget::customContextMenuRequested, this,
            [menu, memo](const QPoint& at) { menu->popup(memo->memo->mapToGlobal(at)); });
}

// Brings the stored appearance onto the finished controls, then starts speech and announces the
// set. It runs inside the constructor, before the window is shown.
void TFormMain::FormCreate() {
    // The file name is appended directly, so programFolder has to end with a separator. Without
    // the font file the program goes on and the font id is left alone.
    const QString folder = QFile::decodeName(QByteArray::fromStdString(m_services.programFolder));
    if (QFile::exists(folder + QStringLiteral("Ksphonet.ttf")))
        m_phoneticFontId = QFontDatabase::addApplicationFont(folder + QStringLiteral("Ksphonet.ttf"));

    // These are the unscaled sizes from the settings; the first layout replaces them with sizes
    // scaled to the window.
    for (MemoBinding& binding : m_memos) {
        QFont font = binding.memo->font();
        font.setPointSize(static_cast<int>(*binding.fontSize));
        binding.memo->setFont(font);
    }
    ApplyMemoColors();

    PopupMenuSetNoborderClick();
    LabelCaption->setText(windowTitle());
    StartSpeech();
    // The start of the program has told already what came into the set as it opened.
    SetOpened(false);
}

// Without a startSpeech service the program runs silently and no error is shown. Otherwise the
// outcome decides: the engine is taken over, or the learner is told why there is none.
void TFormMain::StartSpeech() {
    if (!m_services.startSpeech)
        return;
    QKSpeechStart start = m_services.startSpeech(QKStoredVoice(QApplication::applicationFilePath()));
    switch (start.outcome) {
    case QKSpeechStart::Outcome::Started:
        // The engine is taken over before the voice menu is filled and the presentation count is
        // reset.
        m_speech = std::move(start.speech);
        FillVoiceMenu();
        // A bare extension such as ".bmp" has four characters and is not taken for a path; "a.bmp"
        // with five is the shortest of its kind that passes.
        if (UserDataOpen() && m_manager.BackgroundImagePath().size() > 4)
            LoadBackgroundPicture(
                QFile::decodeName(QByteArray::fromStdString(m_manager.BackgroundImagePath())));
        m_session.ResetPresentationCount();
        break;
    case QKSpeechStart::Outcome::EngineFailed:
        m_services.prompts->Error(this, QKLoadString(QKStrError),
                                  QKLoadString(QKStrCannotStartSpeech) + QKContactLine() +
                                      QKLoadString(QKStrSecurityService));
        break;
    case QKSpeechStart::Outcome::ObjectFailed:
        m_services.prompts->Error(this, QKLoadString(QKStrError), start.error);
        break;
    }
}

bool TFormMain::LoadBackgroundPicture(const QString& path) {
    const QKPictureResult picture = QKLoadPicture(path);
    // A null image means that loading failed: the learner is told why, and the present background
    // stays.
    if (picture.image.isNull()) {
        m_services.prompts->Error(this, QKLoadString(QKStrError), picture.error);
        return false;
    }
    Image1->SetImage(picture.image);
    return true;
}

const QImage& TFormMain::BackgroundPicture() const {
    return Image1->Image();
}

// Runs once, from the event loop after the first show. Its messages wait for the learner, so the
// tip is answered before the first item is displayed.
void TFormMain::FormActivate() {
    if (m_settings.startupTip != 0) {
        m_services.prompts->Message(this, QKLoadString(QKStrStartupTip));
        // Cleared once the tip has been shown, so another call with the same settings stays quiet.
        m_settings.startupTip = 0;
    }
    if (UserDataOpen()) {
        DisplayItem();
    } else {
        m_services.prompts->Message(this, QKLoadString(QKStrNoDataFiles));
        StopSpeaking();
    }
}

void TFormMain::showEvent(QShowEvent* event) {
    // Texts changed while the window was hidden asked for no room.
    FitTexts();
    QWidget::showEvent(event);
    // Qt hides a window whose flags change, for instance when its border is taken away, and it has
    // to be shown again. Without this flag each such show would repeat the opening messages.
    if (!m_shownOnce) {
        m_shownOnce = true;
        // After the window is on screen, so that the messages appear over it.
        QTimer::singleShot(0, this, &TFormMain::FormActivate);
    }
}

// The appearance goes into the settings before the set is saved, and the set is unlocked only
// after saving has succeeded. If SaveBeforeLeavingSet returns false the close is called off, with
// the lock, timer and speech untouched, so the learner can simply go on.
void TFormMain::closeEvent(QCloseEvent* event) {
    const double fontScale = m_scales.Font();
    // The fonts on screen carry sizes scaled to the window, so the scale is passed along to get
    // back to a setting. Storing the size on screen as it is would scale it once more at the next
    // start.
    for (MemoBinding& binding : m_memos)
        *binding.fontSize = QKSettingAtClose(binding.memo->font().pointSizeF(), fontScale);
    const std::uint32_t spellingColor = QKFromQColor(MemoWord->palette().color(QPalette::Text));
    // A spelling text in this medium grey is not stored; the colour set before stays in the
    // settings.
    if (spellingColor != 0x00808080)
        m_settings.spellingFontColor = spellingColor;
    m_settings.questionFontColor = QKFromQColor(MemoQuestion->palette().color(QPalette::Text));
    m_settings.answerFontColor = QKFromQColor(MemoAnswer->palette().color(QPalette::Text));
    for (MemoBinding& binding : m_memos)
        *binding.backColor = QKFromQColor(binding.memo->palette().color(QPalette::Base));
    if (!SaveBeforeLeavingSet()) {
        event->ignore();
        return;
    }
    m_manager.UnlockSet();
    Timer1->stop();
    StopSpeaking();
    event->accept();
}

void TFormMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Relayout();
}

// The scales are taken from the size including the frame, not from the client area alone.
void TFormMain::Relayout() {
    const QSize outer = OuterSize();
    LayoutFor(outer.width(), outer.height());
}

void TFormMain::SetOuterGeometry(const QRect& outer) {
    // setGeometry expects the area inside the frame. With margins of 8 left, 31 top, 8 right and 8
    // bottom, an outer 800 x 600 at (0, 0) becomes 784 x 561 at (8, 31).
    setGeometry(outer.marginsRemoved(FrameMargins()));
    // A hidden window hears of its new size only when it is shown; the layout must not wait for that.
    if (!isVisible())
        Relayout();
}

QMargins TFormMain::FrameMargins() const {
    // After the border is taken away the toolkit goes on reporting the old frame until the window manager
    // has redrawn the window; placing by that frame left a band of the desktop above a borderless window.
    if (windowFlags().testFlag(Qt::FramelessWindowHint))
        return {};
    // QRect's right and bottom lie one pixel inside the true edge, but that cancels out here
    // because both rectangles count the same way.
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

// The reverse of SetOuterGeometry: with the margins of its example, 784 x 561 gives 800 x 600
// again.
QSize TFormMain::OuterSize() const {
    return size().grownBy(FrameMargins());
}

void TFormMain::LayoutFor(int outerWidth, int outerHeight) {
    // Lifts the minimum set in the constructor, so the window may become smaller than its design
    // size.
    setMinimumHeight(0);
    setMinimumWidth(0);
    // Stored before anything is placed, because FitTexts reads the scales below and closeEvent
    // needs the font scale later.
    m_scales = QKScalesFor(outerWidth, outerHeight);
    for (const QKDesignRow& row : QKDesignGeometry) {
        // The result is used unchecked, so every row of the design table must name a direct child
        // of the form. Renaming a control here without its row would end in a null pointer.
        auto* control = findChild<QWidget*>(QString::fromLatin1(row.control), Qt::FindDirectChildrenOnly);
        control->setGeometry(QKScaledRect(row, m_scales));
    }
    // The order matters: a negative font size in the design table is an index into this array. -1
    // gives -(-1) - 1 = 0, the spelling size, -2 the question size and -3 the answer size; 0 or
    // more is a size in its own right.
    const std::uint32_t memoSizes[] = {m_settings.spellingFontSize, m_settings.questionFontSize,
                                       m_settings.answerFontSize};
    for (const QKDesignRow& row : QKDesignGeometry) {
        auto* control = findChild<QWidget*>(QString::fromLatin1(row.control), Qt::FindDirectChildrenOnly);
        const int design = row.fontSize >= 0 ? row.fontSize : static_cast<int>(memoSizes[-row.fontSize - 1]);
        QFont font = control->font();
        // A font needs at least one point; only a window shrunk to a sliver gets there.
        font.setPointSize(std::max(1, QKScaledFontSize(design, m_scales)));
        control->setFont(font);
    }
    // Comes after the fonts are set, since the room a text needs depends on its font.
    FitTexts();
    // The background covers the whole client area and is put below its siblings, so that it hides
    // none of them.
    Image1->setGeometry(rect());
    Image1->lower();
}

void TFormMain::FitTexts() {
    // The memos keep their places: their texts scroll, and an enlarged memo must stay enlarged.
    std::vector<QKPlacedControl> texts;
    // Starts from the design places each time, not from where the controls are now, so repeated
    // calls do not let a label grow further and further.
    for (const QKDesignRow& row : QKDesignGeometry) {
        auto* control = findChild<QWidget*>(QString::fromLatin1(row.control), Qt::FindDirectChildrenOnly);
        if (qobject_cast<QPlainTextEdit*>(control) == nullptr)
            texts.push_back({control, QKScaledRect(row, m_scales)});
    }
    // The places are matched to the controls by index, so the result must have one rectangle per
    // entry, in the same order.
    const std::vector<QRect> fitted = QKFittedPlaces(texts);
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i].control->setGeometry(fitted[i]);
}

bool TFormMain::event(QEvent* event) {
    // A control whose text changed asks its window for room.
    if (event->type() == QEvent::LayoutRequest)
        FitTexts();
    return QWidget::event(event);
}

// Reached for a right click that no child has used up; the text panes answer with menus of their
// own.
void TFormMain::contextMenuEvent(QContextMenuEvent* event) {
    PopupMenuMain->popup(event->globalPos());
}

// Acts on the release of a key, so the press still goes to the control that has the focus. The
// test for a widget comes before the cast, and the comparison of windows leaves keys typed in
// dialogs alone. Returning true ends the event here, false lets it go on to the control.
bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
    // The window sees the learner's keys before its controls do.
    if (event->type() != QEvent::KeyRelease || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != this)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // A key held down sends repeated releases as well; skipping them makes one long press count
    // once.
    if (key->isAutoRepeat())
        return false;
    switch (key->key()) {
    case Qt::Key_F1:
        OpenOperationGuide();
        return true;
    case Qt::Key_Escape:
        // Goes through the menu action instead of calling a handler, so Escape does the same as
        // choosing the item.
        PopuMemuSetLearningMethodF->trigger();
        return true;
    case Qt::Key_F10:
        PopupMenuMain->popup(frameGeometry().topLeft());
        return true;
    default:
        return false;
    }
}

void TFormMain::OpenOperationGuide() {
    const QString folder = QFile::decodeName(QByteArray::fromStdString(m_services.programFolder));
    // Does nothing when no guide service was given. As with the phonetic font, the folder must end
    // with a separator.
    if (m_services.showGuide)
        m_services.showGuide(folder + QString::fromLatin1(QKOperationGuide));
}
