#include "widgets/QKDialogPrompts.h"

#include "widgets/QKColor.h"
#include "widgets/QKFileDialogModel.h"
#include "widgets/QKTextFit.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

void QKDialogPrompts::Message(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, QApplication::applicationDisplayName(), QKDisplayText(text));
}

void QKDialogPrompts::Error(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox::critical(parent, caption, QKDisplayText(text));
}

bool QKDialogPrompts::Confirm(QWidget* parent, const QString& caption, const QString& text) {
    return QMessageBox::warning(parent, caption, QKDisplayText(text), QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}

QKPrompts::FailedSaveChoice QKDialogPrompts::AskAfterFailedSave(QWidget* parent, const QString& caption,
                                                                const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, QKDisplayText(text),
                    QMessageBox::Retry | QMessageBox::Discard | QMessageBox::Cancel, parent);
    QPushButton* elsewhere =
        box.addButton(QCoreApplication::translate("QKDialogPrompts", "Save &As..."), QMessageBox::AcceptRole);
    // Trying again is the default: it is the choice that loses nothing.
    box.setDefaultButton(QMessageBox::Retry);
    box.exec();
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

} // namespace

QString QKDialogPrompts::OpenFileName(QWidget* parent, const QString& caption, const QStringList& filters,
                                      const QString& defaultSuffix, const QString& folder) {
    QFileDialog dialog(parent, caption, folder, filters.join(QStringLiteral(";;")));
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
