/*
 * Declares the implementation of QKPrompts that puts real dialogs on the screen, so code written
 * against the interface runs unchanged with it or with a test's answers. It declares no state of
 * its own: parent, texts and starting values come with each call. Giving up shows in the result,
 * as an empty optional or, from the two file pickers, an empty string.
 */
#pragma once

#include "widgets/QKPrompts.h"

// The learner answers in the platform's own dialogs.
class QKDialogPrompts final : public QKPrompts {
public:
    void Message(QWidget* parent, const QString& text) override;
    void Error(QWidget* parent, const QString& caption, const QString& text) override;
    bool Confirm(QWidget* parent, const QString& caption, const QString& text) override;
    FailedSaveChoice AskAfterFailedSave(QWidget* parent, const QString& caption,
                                        const QString& text) override;
    std::optional<QString> ChooseEncoding(QWidget* parent, const QString& text, const QStringList& encodings,
                                          const QString& proposed) override;
    std::optional<QString> InputText(QWidget* parent, const QString& caption, const QString& prompt) override;
    std::optional<FontChoice> ChooseFont(QWidget* parent, const QFont& current,
                                         std::uint32_t currentColor) override;
    // Black is 0x00000000, a valid answer, so callers must test whether the optional holds a
    // value, not whether the number is zero.
    std::optional<std::uint32_t> ChooseColor(QWidget* parent) override;
    QString OpenFileName(QWidget* parent, const QString& caption, const QStringList& filters,
                         const QString& defaultSuffix, const QString& folder) override;
    QString SaveFileName(QWidget* parent, const QString& caption, const QString& initialName,
                         const QStringList& filters, const QString& defaultSuffix) override;
};
