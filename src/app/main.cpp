#include "app/QKProgramWindows.h"
#include "language/QKLanguage.h"
#include "language/QKStringTable.h"
#include "speech/QKSpeechStart.h"
#include "speech/QKSpeechWarmUp.h"
#include "store/QKMemoryManager.h"
#include "sync/QKProcessObjects.h"
#include "sync/QKProgramEntry.h"
#include "widgets/QKDialogPrompts.h"
#include "widgets/QKFocusRing.h"
#include "widgets/QKGuideWindow.h"
#include "widgets/QKPicture.h"
#include "widgets/QKSaveMessages.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QTranslator>
#include <cstring>
#include <iostream>
#include <thread>

namespace {

constexpr const char* kUsage = R"(Usage: qklexorad [SET.wrd]
       qklexorad --help | --version
Starts QK Lexorad, a study aid for learners of English, on the file set SET.wrd (the record file, with
SET.stg and SET.cfg beside it). The whole rest of the command line is one path, so a path with blanks
needs no quotes; write a path that begins with "-" as ./-name. Without SET.wrd, qklexorad opens your own
set, ~/.local/share/QKLexorad/english.wrd, made from a list of 300 common words the first time.

Options:
  -h, --help    print this usage and exit
  --version     print the name and version of the program and exit
Options of Qt, such as -platform xcb, are taken before the path is read.
qklexorad-cli keeps file sets without the windows; see man qklexorad and man qklexorad-cli.
)";

// A Wayland client is told of the clipboard only while it has the focus, so Read Clipboard would not hear
// what the learner copies in the browser. Where the session offers X11 beside Wayland (XWayland), the program
// joins it as an X11 client, where every copy is told to every program, with Wayland to fall back on should
// the X server not answer. A platform the learner chose stands: QT_QPA_PLATFORM, or Qt's -platform option,
// which Qt puts before the environment. True when the choice was made here.
bool PreferX11UnderXWayland() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
        qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Answered before the application object exists, so that they need no display; a set named --help or
    // --version is still opened with a path such as ./--version.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "qklexorad " QKLEXORAD_VERSION "\n";
        return 0;
    }
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << kUsage;
        return 0;
    }
    const bool choseX11 = PreferX11UnderXWayland();
    QApplication application(argc, argv);
    // What the program starts (a browser for a link of the guide) chooses its platform for itself.
    if (choseX11)
        qunsetenv("QT_QPA_PLATFORM");
    QApplication::setApplicationName(QStringLiteral("QKLexorad"));
    // Every message box carries the program's title, those of the start included.
    QApplication::setApplicationDisplayName(QString::fromLatin1(QKApplicationTitle));
    // The language of the run is settled before any text is shown.
    QTranslator language;
    QTranslator qtTexts;
    if (QKLoadLanguageModule(language, QCoreApplication::applicationFilePath())) {
        QCoreApplication::installTranslator(&language);
        if (QKLoadQtCatalogue(qtTexts, language))
            QCoreApplication::installTranslator(&qtTexts);
    }
    QKUseLanguageLocale(language);
    QKFocusRing::Start();
    QKDialogPrompts prompts;

    // The whole rest of the command line (Qt has taken its own options out of it) is one path, so a path
    // with blanks needs no quotes. Its bytes are kept as they are: a name that is not text in the locale's
    // character set, as an old archive unpacks, still names its file.
    std::string tail;
    for (int i = 1; i < argc; ++i)
        tail += (i > 1 ? " " : "") + std::string(argv[i]);
    const std::string programPath = QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
    // The speech engine starts beside the set's load too; the main window waits for it before it speaks.
    QKSpeechWarmUp speechEngine(QKSpeechOptions::FromEnvironment().dataFolder);
    // The font database, which every text of the first screen needs, and the study screen's picture are read
    // on a thread of their own while the set loads, instead of after it.
    std::thread fonts([] {
        QFontDatabase::families();
        QKBuiltInPicture(QKPictureKind::MainBackground);
    });
    const QKDataSideStart start = QKStartDataSide(tail, programPath);
    fonts.join();
    for (const int message : start.messages)
        prompts.Message(nullptr, QKLoadString(message));
    for (const QString& note : start.notes)
        prompts.Message(nullptr, note);
    if (!start.busySet.empty())
        prompts.Error(nullptr, QKLoadString(QKStrError),
                      QKSaveMessages::SetInUse(start.busySet, start.busyHolder));
    if (start.stop)
        return 1;

    int exitCode = 0;
    {
        const auto showGuide = [](const QString& path) { QKGuideWindow::Open(path); };
        QKProgramWindows windows(prompts, {&prompts, start.programFolder,
                                           [&speechEngine](const QString& voice) {
                                               speechEngine.Wait();
                                               QKSpeechOptions options = QKSpeechOptions::FromEnvironment();
                                               options.voice = voice;
                                               return QKStartSpeech(options);
                                           },
                                           showGuide});
        windows.formMain.show();
        exitCode = QApplication::exec();
    }
    QKMemory().FreeMemory();
    return exitCode;
}
