#include "decks/QKAnkiCollection.h"
#include "decks/QKAnkiPackage.h"
#include "decks/QKDecksModule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace {

// Qt's own message for a file that is not there names the last of the names it tried instead.
QString loadError(const QLibrary& library) {
    return QFileInfo::exists(library.fileName()) ? library.errorString()
                                                 : QStringLiteral("%1 is missing.").arg(library.fileName());
}

struct Module {
    decltype(&QKDecksUnpackCollection) unpack = nullptr;
    decltype(&QKDecksReadAnkiCollection) read = nullptr;
    // Why it could not be loaded; empty when it was.
    QString error;
};

// Loaded once, from the folder of the running program (in the build tree as where it is installed), and
// kept until the process ends.
const Module& module() {
    static const Module loaded = [] {
        QLibrary library(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + QLatin1Char('/') +
                         QString::fromLatin1(QKDecksModuleName));
        Module module;
        module.unpack =
            reinterpret_cast<decltype(&QKDecksUnpackCollection)>(library.resolve("QKDecksUnpackCollection"));
        module.read = reinterpret_cast<decltype(&QKDecksReadAnkiCollection)>(
            library.resolve("QKDecksReadAnkiCollection"));
        if (module.unpack == nullptr || module.read == nullptr) {
            module.unpack = nullptr;
            module.error =
                QCoreApplication::translate("QKDecksLoader", "Anki packages cannot be read here: %1")
                    .arg(loadError(library));
        }
        return module;
    }();
    if (loaded.unpack == nullptr)
        throw QKDeckError{loaded.error};
    return loaded;
}

} // namespace

void QKUnpackCollection(const QString& package, const QString& name, const QString& into, std::uint64_t limit,
                        const QKDeckProgress& progress) {
    module().unpack(package, name, into, limit, progress);
}

QKDeck QKReadAnkiCollection(const QString& file, const QString& name, std::int64_t nowSeconds,
                            const QKDeckProgress& progress) {
    QKDeck deck;
    module().read(file, name, nowSeconds, progress, deck);
    return deck;
}
