/*
 * Turns a package into a deck in two steps that share a temporary folder: the collection is
 * unpacked into it, then read from there. The folder's destructor removes it on return and on an
 * exception alike, so it must outlive both steps.
 */
#include "decks/QKAnkiReader.h"

#include "decks/QKAnkiCollection.h"
#include "decks/QKAnkiPackage.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

QKAnkiReader::QKAnkiReader()
    : limit(QKMaxCollectionBytes), nowSeconds([] { return QDateTime::currentSecsSinceEpoch(); }) {}

QKDeck QKAnkiReader::Read(const QString& path, const QKDeckProgress& progress) const {
    const QString name = QFileInfo(path).fileName();
    const QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("qklexorad-deck-XXXXXX")));
    if (!folder.isValid())
        throw QKDeckError{
            QCoreApplication::translate("QKDecks", "Cannot unpack %1: %2").arg(name, folder.errorString())};
    const QString collection = folder.filePath(QStringLiteral("collection.sqlite"));
    // Unpacking takes the first half of the way, reading the notes the second.
    const auto half = [&progress](int offset) -> QKDeckProgress {
        // An empty function stays empty, so the callee's own test for one still works. Otherwise 0
        // to 100 becomes 0 to 50, then 50 to 100.
        if (!progress)
            return {};
        return [&progress, offset](int percent) { progress(offset + percent / 2); };
    };
    QKUnpackCollection(path, name, collection, limit, half(0));
    return QKReadAnkiCollection(collection, name, nowSeconds(), half(50));
}
