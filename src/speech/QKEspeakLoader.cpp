#include "speech/QKEspeakModule.h"
#include "speech/QKEspeakSpeech.h"
#include "store/QKProgramModule.h"

namespace {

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
        QKProgramModule library(QKEspeakModuleName, QLibrary::ResolveAllSymbolsHint);
        Module module;
        module.startEngine = library.Resolve<decltype(&QKEspeakStartEngine)>("QKEspeakStartEngine");
        module.open = library.Resolve<decltype(&QKEspeakOpen)>("QKEspeakOpen");
        if (module.startEngine == nullptr || module.open == nullptr) {
            module.open = nullptr;
            module.error = QStringLiteral("The speech module cannot be loaded: %1").arg(library.Error());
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
