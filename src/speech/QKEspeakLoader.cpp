#include "speech/QKEspeakModule.h"
#include "speech/QKEspeakSpeech.h"

#include <QFileInfo>
#include <QLibrary>

namespace {

// Qt's own message for a file that is not there names the last of the names it tried instead.
QString loadError(const QLibrary& library) {
    return QFileInfo::exists(library.fileName()) ? library.errorString()
                                                 : QStringLiteral("%1 is missing.").arg(library.fileName());
}

struct Module {
    decltype(&QKEspeakStartEngine) startEngine = nullptr;
    decltype(&QKEspeakOpen) open = nullptr;
    // Why it could not be loaded; empty when it was.
    QString error;
};

// Loaded once, from the folder of the running program (in the build tree as where it is installed), and
// never let go, since the engine in it lives as long as the process.
const Module& module() {
    static const Module loaded = [] {
        QLibrary library(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + QLatin1Char('/') +
                         QString::fromLatin1(QKEspeakModuleName));
        library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        Module module;
        module.startEngine =
            reinterpret_cast<decltype(&QKEspeakStartEngine)>(library.resolve("QKEspeakStartEngine"));
        module.open = reinterpret_cast<decltype(&QKEspeakOpen)>(library.resolve("QKEspeakOpen"));
        if (module.startEngine == nullptr || module.open == nullptr) {
            module.open = nullptr;
            module.error = QStringLiteral("The speech module cannot be loaded: %1").arg(loadError(library));
        }
        return module;
    }();
    return loaded;
}

} // namespace

QKSpeechStart QKEspeakSpeech::Create(const QKSpeechOptions& options) {
    QKSpeechStart start;
    if (module().open == nullptr)
        start.error = module().error;
    else
        module().open(options, start);
    return start;
}

void QKEspeakSpeech::StartEngineEarly(const QString& dataFolder) {
    if (module().startEngine != nullptr) {
        QString error;
        module().startEngine(dataFolder, error);
    }
}
