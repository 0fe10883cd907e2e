#include "widgets/QKDialogPrompts.h"

#include "widgets/QKColor.h"
#include "widgets/QKFileDialogModel.h"
#include "widgets/QKTextFit.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

namespace {

// A message box is only as wide as its text and buttons, and the window manager cuts a longer title; the box
// is widened to its title once it is built, as a layout built anew later would drop the room.
QMessageBox::StandardButton execWholeTitle(QMessageBox& box) {
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const QMargins margins = grid->contentsMargins();
        grid->addItem(new QSpacerItem(QKTitleWidth(&box) - margins.left() - margins.right(), 0),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

void QKDialogPrompts::Message(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Information, QApplication::applicationDisplayName(), QKDisplayText(text),
                    QMessageBox::Ok, parent);
    execWholeTitle(box);
}

void QKDialogPrompts::Error(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, QKDisplayText(text), QMessageBox::Ok, parent);
    execWholeTitle(box);
}

bool QKDialogPrompts::Confirm(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Warning, caption, QKDisplayText(text), QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.setDefaultButton(QMessageBox::No);
    return execWholeTitle(box) == QMessageBox::Yes;
}

QKPrompts::FailedSaveChoice QKDialogPrompts::AskAfterFailedSave(QWidget* parent, const QString& caption,
                                                                const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, QKDisplayText(text),
                    QMessageBox::Retry | QMessageBox::Discard | QMessageBox::Cancel, parent);
    QPushButton* elsewhere =
        box.addButton(QCoreApplication::translate("QKDialogPrompts", "Save &As..."), QMessageBox::AcceptRole);
    // Trying again is the default: it is the choice that loses nothing.
    box.setDefaultButton(QMessageBox::Retry);
    execWholeTitle(box);
    if (box.clickedButton() == elsewhere)
        return FailedSaveChoice::SaveElsewhere;
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Retry:
        return FailedSaveChoice::Retry;
    case QMessageBox::Discard:
        return FailedSaveChoice::Discard;
    default:
        return FailedSaveChoice::Cancel;
    }
}

std::optional<QString> QKDialogPrompts::ChooseEncoding(QWidget* parent, const QString& text,
                                                       const QStringList& encodings,
                                                       const QString& proposed) {
    bool ok = false;
    const QString chosen =
        QInputDialog::getItem(parent, QApplication::applicationDisplayName(), QKDisplayText(text), encodings,
                              std::max<qsizetype>(encodings.indexOf(proposed), 0), false, &ok);
    if (!ok)
        return std::nullopt;
    return chosen;
}

std::optional<QString> QKDialogPrompts::InputText(QWidget* parent, const QString& caption,
                                                  const QString& prompt) {
    QInputDialog dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    // Its entry and buttons alone make the dialog narrower than its title, which the window manager then
    // cuts.
    const QSize natural = dialog.sizeHint();
    dialog.resize(std::max(natural.width(), QKTitleWidth(&dialog)), natural.height());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QKPrompts::FontChoice> QKDialogPrompts::ChooseFont(QWidget* parent, const QFont& current,
                                                                 std::uint32_t currentColor) {
    // Qt's font dialog has no colour choice, so the colour is asked right after it, starting at the current
    // one.
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, current, parent);
    if (!ok)
        return std::nullopt;
    const QColor color = QColorDialog::getColor(QKToQColor(currentColor), parent);
    FontChoice choice;
    choice.sizeTenths = font.pointSize() > 0 ? font.pointSize() * 10 : 0;
    choice.color = color.isValid() ? QKFromQColor(color) : currentColor;
    return choice;
}

std::optional<std::uint32_t> QKDialogPrompts::ChooseColor(QWidget* parent) {
    const QColor color = QColorDialog::getColor(Qt::black, parent);
    if (!color.isValid())
        return std::nullopt;
    return QKFromQColor(color);
}

namespace {

QString chosenFile(QFileDialog& dialog, const QString& defaultSuffix) {
    dialog.setProxyModel(new QKFileDialogModel(&dialog));
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

// A folder that is not there (a Downloads folder never made, a set's folder removed since) would be taken
// for the name of a file to open in the folder above it; the dialog starts in the nearest one that exists.
QString existingFolder(const QString& folder) {
    if (folder.isEmpty())
        return folder;
    QFileInfo info(folder);
    while (!info.isDir() && !info.isRoot())
        info.setFile(info.absolutePath());
    return info.absoluteFilePath();
}

} // namespace

QString QKDialogPrompts::OpenFileName(QWidget* parent, const QString& caption, const QStringList& filters,
                                      const QString& defaultSuffix, const QString& folder) {
    QFileDialog dialog(parent, caption, existingFolder(folder), filters.join(QStringLiteral(";;")));
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenFile(dialog, defaultSuffix);
}

QString QKDialogPrompts::SaveFileName(QWidget* parent, const QString& caption, const QString& initialName,
                                      const QStringList& filters, const QString& defaultSuffix) {
    QFileDialog dialog(parent, caption, initialName, filters.join(QStringLiteral(";;")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    return chosenFile(dialog, defaultSuffix);
}
