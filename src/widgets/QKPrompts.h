#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class QWidget;

// Every question the windows ask the learner and every message they show goes through this interface, so
// that tests can answer in place of the learner and no test waits on a modal dialog.
class QKPrompts {
public:
    QKPrompts() = default;
    QKPrompts(const QKPrompts&) = delete;
    QKPrompts& operator=(const QKPrompts&) = delete;
    virtual ~QKPrompts();

    // A plain message with an OK button.
    virtual void Message(QWidget* parent, const QString& text) = 0;
    // A message with an error icon.
    virtual void Error(QWidget* parent, const QString& caption, const QString& text) = 0;
    // Yes and No with a warning icon, No the default; true for Yes.
    virtual bool Confirm(QWidget* parent, const QString& caption, const QString& text) = 0;
    // After a save that failed: try it again, save the set under another name, go on without saving, or go
    // back to the program.
    enum class FailedSaveChoice { Retry, SaveElsewhere, Discard, Cancel };
    virtual FailedSaveChoice AskAfterFailedSave(QWidget* parent, const QString& caption,
                                                const QString& text) = 0;
    // The encoding a text file is written in, one of encodings, proposed chosen at first; none when
    // cancelled.
    virtual std::optional<QString> ChooseEncoding(QWidget* parent, const QString& text,
                                                  const QStringList& encodings, const QString& proposed) = 0;
    // A one-line entry that starts empty; none when cancelled.
    virtual std::optional<QString> InputText(QWidget* parent, const QString& caption,
                                             const QString& prompt) = 0;

    struct FontChoice {
        int sizeTenths = 0;      // 0: no size chosen
        std::uint32_t color = 0; // 0x00BBGGRR; 0: no colour chosen
    };
    // The dialog starts at the font and colour the text has now.
    virtual std::optional<FontChoice> ChooseFont(QWidget* parent, const QFont& current,
                                                 std::uint32_t currentColor) = 0;
    // 0x00BBGGRR; none when cancelled.
    virtual std::optional<std::uint32_t> ChooseColor(QWidget* parent) = 0;

    // Filters as "Description (*.a *.b)" entries; an empty result means cancelled. A name typed without an
    // extension gets the default suffix, when one is given. The dialog starts in the folder given (where
    // the learner is: the set's folder, say), or where the dialog last was without one. A save dialog's
    // initial name may begin with the folder.
    virtual QString OpenFileName(QWidget* parent, const QString& caption, const QStringList& filters,
                                 const QString& defaultSuffix, const QString& folder) = 0;
    virtual QString SaveFileName(QWidget* parent, const QString& caption, const QString& initialName,
                                 const QStringList& filters, const QString& defaultSuffix) = 0;
};

// The message texts keep "\r" line breaks as the string table has them; boxes show them as new lines.
QString QKDisplayText(const QString& text);
