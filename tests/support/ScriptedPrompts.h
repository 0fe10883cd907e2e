/*
 * Lets window tests run without a dialog: a question takes the front entry of the queue for its
 * kind, and what the window passed in is kept for the test to check. A test fills the queues
 * before the action that asks. The queues are independent of each other, so they do not fix the
 * order between questions of different kinds. The font, colour and file dialogs leave nothing in
 * the list of shown texts.
 */
#pragma once

#include "widgets/QKPrompts.h"

#include <QStringList>
#include <deque>
#include <functional>

// Answers the windows' questions from a script and keeps every text they show, in order.
class ScriptedPrompts final : public QKPrompts {
public:
    void Message(QWidget*, const QString& text) override { shown << text; }
    void Error(QWidget*, const QString& caption, const QString& text) override {
        // The caption is kept only here: "Save" and "Disk full" become "Save: Disk full", while
        // the other questions record their text alone.
        shown << caption + ": " + text;
    }
    bool Confirm(QWidget*, const QString&, const QString& text) override {
        shown << text;
        return Next(confirmations, false);
    }
    FailedSaveChoice AskAfterFailedSave(QWidget*, const QString&, const QString& text) override {
        shown << text;
        // The answer is taken before the hook runs, so an answer that the hook adds serves the
        // next question, not this one.
        const FailedSaveChoice choice = Next(failedSaveChoices, FailedSaveChoice::Cancel);
        // What the learner does before answering, such as making room on the disk.
        if (beforeFailedSaveChoice)
            beforeFailedSaveChoice();
        return choice;
    }
    std::optional<QString> ChooseEncoding(QWidget*, const QString& text, const QStringList& encodings,
                                          const QString& proposed) override {
        shown << text;
        // Holds the last list only, whereas the proposed encodings pile up call by call.
        offeredEncodings = encodings;
        proposedEncodings << proposed;
        return Next(chosenEncodings, std::optional<QString>());
    }
    std::optional<QString> InputText(QWidget*, const QString&, const QString& prompt) override {
        shown << prompt;
        // A scripted empty optional cancels just as an empty queue does, which allows a cancel
        // followed by a real answer.
        return Next(inputs, std::optional<QString>());
    }
    std::optional<FontChoice> ChooseFont(QWidget*, const QFont& current,
                                         std::uint32_t currentColor) override {
        fontDialogFont = current;
        fontDialogColor = currentColor;
        return Next(fonts, std::optional<FontChoice>());
    }
    std::optional<std::uint32_t> ChooseColor(QWidget*) override {
        return Next(colors, std::optional<std::uint32_t>());
    }
    QString OpenFileName(QWidget*, const QString&, const QStringList&, const QString& defaultSuffix,
                         const QString& folder) override {
        openFolders << folder;
        fileSuffixes << defaultSuffix;
        return Next(files, QString());
    }
    QString SaveFileName(QWidget*, const QString&, const QString& initialName, const QStringList&,
                         const QString& defaultSuffix) override {
        proposedFileNames << initialName;
        fileSuffixes << defaultSuffix;
        return Next(files, QString());
    }

    // What the learner will answer next; an empty script cancels (or says No).
    std::deque<bool> confirmations;
    std::deque<FailedSaveChoice> failedSaveChoices;
    std::function<void()> beforeFailedSaveChoice;
    std::deque<std::optional<QString>> chosenEncodings;
    std::deque<std::optional<QString>> inputs;
    std::deque<std::optional<FontChoice>> fonts;
    std::deque<std::optional<std::uint32_t>> colors;
    // Open and save dialogs share this queue, so its entries must stand in the order in which the
    // dialogs appear.
    std::deque<QString> files;

    QStringList shown;
    QStringList offeredEncodings;
    QStringList proposedFileNames;
    QStringList proposedEncodings;
    std::uint32_t fontDialogColor = 0;
    QFont fontDialogFont;
    QStringList openFolders;  // where each open dialog started
    QStringList fileSuffixes; // the default suffix of each file dialog, in order

private:
    // T is deduced from both arguments, so a fallback must have the exact element type:
    // std::optional<QString>(), not std::nullopt.
    template <typename T> static T Next(std::deque<T>& script, T fallback) {
        if (script.empty())
            return fallback;
        T value = script.front();
        script.pop_front();
        return value;
    }
};
