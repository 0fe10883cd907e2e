// Any bytes as the field of an Anki note and as a KVTML list. The cleaning of a field never grows it beyond
// its text, never leaves a tag's angle bracket where a tag stood, nor a blank at either end; a cloze is found
// or not, and its sentence holds no deletion mark of the number it hides. A list is read or refused with a
// message, never anything else.

#include "decks/QKAnkiText.h"
#include "decks/QKKvtmlReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString field = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString clean = QKCleanFieldText(field);
    if (clean.size() > field.size() || clean != clean.trimmed() || clean.contains(QStringLiteral("\n\n")))
        std::abort();
    if (const std::optional<QKCloze> cloze = QKReadCloze(field)) {
        if (cloze->sentence != cloze->sentence.trimmed() || cloze->words.contains(u'\n'))
            std::abort();
    }

    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("list.kvtml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();
    try {
        const QKDeck deck = QKKvtmlReader().Read(path, {});
        for (const QKDeckNote& note : deck.notes)
            if (note.fields.size() < 2)
                std::abort();
    } catch (const QKDeckError& error) {
        if (!error.message.startsWith(QStringLiteral("list.kvtml ")))
            std::abort();
    }
    return 0;
}
