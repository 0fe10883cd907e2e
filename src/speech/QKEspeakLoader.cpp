#include "speech/QKEspeakModule.h"
#include "speech/QKEspeakSpeech.h"

#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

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
        Module module;
        const QString path = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + QLatin1Char('/') +
                             QString::fromLatin1(QKEspeakModuleName);
        void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            module.error = QStringLiteral("The speech module cannot be loaded: %1")
                               .arg(QString::fromLocal8Bit(dlerror()));
            return module;
        }
        module.startEngine =
            reinterpret_cast<decltype(&QKEspeakStartEngine)>(dlsym(handle, "QKEspeakStartEngine"));
        module.open = reinterpret_cast<decltype(&QKEspeakOpen)>(dlsym(handle, "QKEspeakOpen"));
        if (module.startEngine == nullptr || module.open == nullptr) {
            module.open = nullptr;
            module.error = QStringLiteral("The speech module %1 is not this program's.").arg(path);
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
