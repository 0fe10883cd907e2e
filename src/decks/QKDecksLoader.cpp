#include "decks/QKAnkiCollection.h"
#include "decks/QKAnkiPackage.h"
#include "decks/QKDecksModule.h"
#include "store/QKProgramModule.h"

#include <QCoreApplication>

namespace {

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
        QKProgramModule library(QKDecksModuleName);
        Module module;
        module.unpack = library.Resolve<decltype(&QKDecksUnpackCollection)>("QKDecksUnpackCollection");
        module.read = library.Resolve<decltype(&QKDecksReadAnkiCollection)>("QKDecksReadAnkiCollection");
        if (module.unpack == nullptr || module.read == nullptr) {
            module.unpack = nullptr;
            module.error =
                QCoreApplication::translate("QKDecksLoader", "Anki packages cannot be read here: %1")
                    .arg(library.Error());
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
