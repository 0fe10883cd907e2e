/*
 * Runs the program from start to exit: the data side first, then the windows and the event loop,
 * last the release of memory. If the data side asks to stop, the process returns 1 before a main
 * window exists; otherwise it returns the event loop's code.
 */
#include "LexoradClipboardForm.h"
#include "LexoradMainForm.h"
#include "QKDialogPrompts.h"
#include "QKMemoryManager.h"
#include "QKProgramEntry.h"
#include "QKSpeechStart.h"
#include "QKStringTable.h"

#include <QApplication>
#include <QFile>
#include <QStringList>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QKDialogPrompts prompts;

    // The whole rest of the command line is one path, so a path with blanks needs no quotes.
    const QString tail = QCoreApplication::arguments().mid(1).join(u' ');
    const std::string programPath = QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
    const QKDataSideStart start = QKStartDataSide(QFile::encodeName(tail).toStdString(), programPath);
    // Shown whether or not the start then stops.
    for (const int message : start.messages)
        prompts.Message(nullptr, QKLoadString(message));
    if (start.stop)
        return 1;

    QApplication::setApplicationName(QStringLiteral("QKLexorad"));
    QApplication::setApplicationDisplayName(QStringLiteral("QK Lexorad"));
    int exitCode = 0;
    {
        // The enclosing block destroys both forms before FreeMemory runs, the clipboard form first
        // as it is declared last.
        TFormMain formMain({&prompts, start.programFolder, [] { return QKStartSpeech(); }});
        TFormClipboard formClipboard;
        formClipboard.SetSpeech(formMain.Speech());
        formMain.show();
        exitCode = QApplication::exec();
        // The speech object came from formMain, so the clipboard form gives it up before the forms
        // are destroyed.
        formClipboard.SetSpeech(nullptr);
    }
    QKMemory().FreeMemory();
    return exitCode;
}
