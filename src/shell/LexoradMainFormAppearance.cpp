// The appearance commands of the main window: memo fonts and colours, enlarging and copying a memo, the
// background picture, the border and the window size.

#include "shell/LexoradMainForm.h"
#include "sync/QKProcessObjects.h"
#include "widgets/QKColor.h"
#include "widgets/QKPicture.h"
#include "widgets/QKPrompts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScreen>

// Carries the learner's appearance choices from the prompts to the memos, the background picture
// and the window frame. A MemoBinding holds pointers to one memo's settings, so the font and
// colour handlers serve whichever memo is passed: they change the widget first and then write the
// resulting values through those pointers. ApplyMemoColors goes the other way, from the settings
// to the widgets. The border and size commands end in SetOuterGeometry, with either the work area
// or the design size, and the frameless window flag decides which of them applies.
void TFormMain::ApplyMemoColors() {
    for (MemoBinding& binding : m_memos) {
        QPalette palette = binding.memo->palette();
        palette.setColor(QPalette::Text, QKToQColor(*binding.fontColor));
        palette.setColor(QPalette::Base, QKToQColor(*binding.backColor));
        binding.memo->setPalette(palette);
    }
}

void TFormMain::SetMemoFontSize(MemoBinding& binding) {
    const QColor current = binding.memo->palette().color(QPalette::Text);
    const std::optional<QKPrompts::FontChoice> choice =
        m_services.prompts->ChooseFont(this, binding.memo->font(), QKFromQColor(current));
    if (!choice)
        return;
    // A size of 0 keeps the memo's present size. The choice comes in tenths of a point and the
    // division drops the rest, so 125 becomes 12 points.
    if (choice->sizeTenths != 0) {
        QFont font = binding.memo->font();
        font.setPointSize(choice->sizeTenths / 10);
        binding.memo->setFont(font);
    }
    QPalette palette = binding.memo->palette();
    // A colour of 0 leaves the palette as it was, and the write-back below then stores the present
    // colour again.
    if (choice->color != 0) {
        palette.setColor(QPalette::Text, QKToQColor(choice->color));
        binding.memo->setPalette(palette);
    }
    *binding.fontSize = QKSettingOnChoice(binding.memo->font().pointSize(), m_scales.Font());
    *binding.fontColor = QKFromQColor(palette.color(QPalette::Text));
}

void TFormMain::SetMemoBackgroundColor(MemoBinding& binding, bool blackAllowed) {
    const std::optional<std::uint32_t> color = m_services.prompts->ChooseColor(this);
    if (!color)
        return;
    QPalette palette = binding.memo->palette();
    // 0 is black and is taken only where the caller allows it. Otherwise the palette stays
    // untouched and the setting receives the background already shown.
    if (*color != 0 || blackAllowed) {
        palette.setColor(QPalette::Base, QKToQColor(*color));
        binding.memo->setPalette(palette);
    }
    *binding.backColor = QKFromQColor(palette.color(QPalette::Base));
}

void TFormMain::EnlargeMemo(MemoBinding& binding) {
    // The action has toggled its mark already: checked now means the memo was in its place before.
    if (binding.enlarge->isChecked()) {
        // Must be read before the memo is moved, since unchecking the action restores exactly this
        // rectangle.
        m_savedMemoRect = binding.memo->geometry();
        const QSize outer = OuterSize();
        // Leaves 2 pixels free on each side: an outer size of 800 by 600 gives a memo of 796 by
        // 596 at (2, 2).
        binding.memo->setGeometry(2, 2, outer.width() - 4, outer.height() - 4);
        binding.memo->raise();
    } else {
        binding.memo->setGeometry(m_savedMemoRect);
    }
}

void TFormMain::CopyMemo(MemoBinding& binding) {
    // The selection only shows the learner what was copied; the clipboard gets the memo's whole
    // plain text, whatever was selected before.
    binding.memo->selectAll();
    QApplication::clipboard()->setText(binding.memo->toPlainText());
}

void TFormMain::PopupMenuChangeBackgroundImageClick() {
    QStringList patterns;
    for (const QString& extension : QKPictureExtensions())
        patterns << QStringLiteral("*.") + extension;
    // The current picture's folder, or the program's own pictures.
    const std::string& current = m_manager.BackgroundImagePath();
    const QString folder =
        current.empty() || current == "0"
            ? QFile::decodeName(QByteArray::fromStdString(m_services.programFolder)) +
                  QStringLiteral("Images/Background")
            : QFileInfo(QFile::decodeName(QByteArray::fromStdString(current))).absolutePath();
    const QString file = m_services.prompts->OpenFileName(
        this, tr("Change Background Image"),
        {tr("Pictures (%1)").arg(patterns.join(u' ')), tr("All (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf)"),
         tr("JPEG Image File (*.jpg)"), tr("JPEG Image File (*.jpeg)"), tr("Bitmaps (*.bmp)"),
         tr("Icons (*.ico)"), tr("Enhanced Metafiles (*.emf)"), tr("Metafiles (*.wmf)")},
        QString(), folder);
    if (file.isEmpty())
        return;
    // The path is stored only after the picture has loaded, so a file that fails to load leaves
    // the stored path as it was.
    if (LoadBackgroundPicture(file))
        m_manager.SetBackgroundImagePath(QFile::encodeName(file).toStdString());
}

QRect TFormMain::WorkArea() const {
    const QScreen* screen = this->screen() != nullptr ? this->screen() : QApplication::primaryScreen();
    return screen->availableGeometry();
}

void TFormMain::PopupMenuSetNoborderClick() {
    const bool wasVisible = isVisible();
    // The window flag is the state that counts. Both branches set the menu mark from it, so the
    // mark is also right when the program calls this handler without a click.
    if (!windowFlags().testFlag(Qt::FramelessWindowHint)) {
        setWindowFlag(Qt::FramelessWindowHint, true);
        SetOuterGeometry(WorkArea());
        PopupMenuSetNoborder->setChecked(true);
    } else {
        setWindowFlag(Qt::FramelessWindowHint, false);
        // Only the size of this rectangle matters at first; moveCenter then shifts it to the
        // middle of the work area without resizing it.
        QRect design(0, 0, QKDesignWidth, QKDesignHeight);
        design.moveCenter(WorkArea().center());
        SetOuterGeometry(design);
        PopupMenuSetNoborder->setChecked(false);
    }
    // Changing the window's flags hides it; a visible window comes back at once.
    if (wasVisible)
        show();
}

void TFormMain::PopupMenuResetFormSizeClick() {
    // Does nothing while the window is frameless. With a frame, the top left corner stays where it
    // is and only the size changes.
    if (!windowFlags().testFlag(Qt::FramelessWindowHint))
        SetOuterGeometry(QRect(frameGeometry().topLeft(), QSize(QKDesignWidth, QKDesignHeight)));
}

void TFormMain::PopupMenuResetConfigurationParametersClick() {
    m_manager.SetBackgroundImagePath("0");
    const int designSizes[] = {48, 36, 48};
    for (std::size_t i = 0; i < m_memos.size(); ++i) {
        QFont font = m_memos[i].memo->font();
        // The design sizes follow the order of m_memos. At a font scale of 0.5 they become 24, 18
        // and 24 points; the lower bound of 1 is there because Qt refuses a point size of 0 or
        // less.
        font.setPointSize(std::max(1, static_cast<int>(m_scales.Font() * designSizes[i])));
        m_memos[i].memo->setFont(font);
    }
    // A freshly constructed settings object supplies the default colours, so they are defined in
    // one place only. Both arrays below must keep the order of m_memos.
    const QKAppearanceSettings defaults;
    const std::uint32_t fontColors[] = {defaults.spellingFontColor, defaults.questionFontColor,
                                        defaults.answerFontColor};
    const std::uint32_t backColors[] = {defaults.spellingBackColor, defaults.questionBackColor,
                                        defaults.answerBackColor};
    for (std::size_t i = 0; i < m_memos.size(); ++i) {
        QPalette palette = m_memos[i].memo->palette();
        palette.setColor(QPalette::Text, QKToQColor(fontColors[i]));
        palette.setColor(QPalette::Base, QKToQColor(backColors[i]));
        m_memos[i].memo->setPalette(palette);
    }
    const std::string picture = m_services.programFolder + "Images/Background/bg1.jpg";
    m_manager.SetBackgroundImagePath(picture);
    LoadBackgroundPicture(QFile::decodeName(QByteArray::fromStdString(picture)));
}
