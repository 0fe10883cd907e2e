#include "decks/QKAnkiCollection.h"

#include "decks/QKAnkiText.h"
#include "decks/QKDecksModule.h"

#include <QCoreApplication>
#include <QFile>
#include <QUrl>
#include <memory>
#include <sqlite3.h>
#include <unordered_map>

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("QKDecks", text);
}

// The schema versions of the collections Anki has written: 11 in collection.anki2 and .anki21, up to 18 in
// collection.anki21b. Their notes and cards tables are the same.
constexpr std::int64_t kOldestSchema = 11;
constexpr std::int64_t kNewestSchema = 18;

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementCloser {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

struct FirstCard {
    std::int64_t type = 0;
    std::int64_t queue = 0;
    std::int64_t due = 0;
    std::int64_t interval = 0;
};

class Collection {
public:
    Collection(const QString& file, const QString& name) : m_name(name) {
        MakeReadable(file);
        // Immutable: no lock, no journal and no other file beside it is made or read.
        const QByteArray uri = QUrl::fromLocalFile(file).toEncoded() + "?immutable=1";
        sqlite3* db = nullptr;
        const int opened =
            sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        m_db.reset(db);
        if (opened != SQLITE_OK)
            throw Damaged();
        // A collection is data only: its schema may run nothing of this program's.
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    }

    Statement Prepare(const char* sql, bool schemaQuery) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db.get(), sql, -1, &statement, nullptr) != SQLITE_OK) {
            const int code = sqlite3_errcode(m_db.get());
            if (schemaQuery && code == SQLITE_ERROR)
                throw UnknownSchema(tr("no Anki tables"));
            throw Damaged();
        }
        return Statement(statement);
    }
    // True while there is a row.
    bool Step(sqlite3_stmt* statement) {
        const int stepped = sqlite3_step(statement);
        if (stepped == SQLITE_ROW)
            return true;
        if (stepped != SQLITE_DONE)
            throw Damaged();
        return false;
    }

    QKDeckError Damaged() const {
        return Damaged(QString::fromUtf8(m_db ? sqlite3_errmsg(m_db.get()) : "cannot open"));
    }
    QKDeckError Damaged(const QString& why) const {
        return {tr("%1 holds a damaged Anki collection (%2); nothing was imported.").arg(m_name, why)};
    }
    QKDeckError UnknownSchema(const QString& what) const {
        return {tr("%1 holds an Anki collection of a kind this program does not read (%2); nothing was "
                   "imported.")
                    .arg(m_name, what)};
    }

private:
    // A collection left in write-ahead mode is read as one in the older mode; this copy is the program's own.
    static void MakeReadable(const QString& file) {
        QFile copy(file);
        if (!copy.open(QIODevice::ReadWrite))
            return;
        const QByteArray header = copy.read(20);
        if (header.size() == 20 && header.startsWith("SQLite format 3") && header[18] == 2 &&
            header[19] == 2) {
            copy.seek(18);
            copy.write("\x01\x01", 2);
        }
    }

    QString m_name;
    std::unique_ptr<sqlite3, DatabaseCloser> m_db;
};

QString text(sqlite3_stmt* statement, int column) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return QString::fromUtf8(bytes, sqlite3_column_bytes(statement, column));
}

QKDeckSchedule scheduleOf(const FirstCard* card, std::int64_t today) {
    using Kind = QKDeckSchedule::Kind;
    if (card == nullptr)
        return {};
    if (card->queue == -1)
        return {Kind::Suspended};
    switch (card->type) {
    case 1: // learning
    case 3: // relearning
        return {Kind::Learning};
    case 2:
        return {Kind::Review, std::max<std::int64_t>(card->interval, 1), card->due - today};
    default:
        return {};
    }
}

// The fields of a note, cleaned; a cloze note's deleted text and sentence come first.
QStringList fieldsOf(const QString& flds) {
    const QStringList raw = flds.split(QChar(0x1f));
    QStringList fields;
    qsizetype clozeField = -1;
    for (qsizetype i = 0; i < raw.size() && clozeField < 0; ++i)
        if (const std::optional<QKCloze> cloze = QKReadCloze(raw[i])) {
            fields << cloze->words << cloze->sentence;
            clozeField = i;
        }
    for (qsizetype i = 0; i < raw.size(); ++i)
        if (i != clozeField)
            fields << QKCleanFieldText(raw[i]);
    return fields;
}

} // namespace

QK_DECKS_MODULE_ENTRY void QKDecksReadAnkiCollection(const QString& file, const QString& name,
                                                     std::int64_t nowSeconds, const QKDeckProgress& progress,
                                                     QKDeck& deck) {
    Collection collection(file, name);
    {
        // Finds a damaged page before any note is read, so that a damaged file is refused whole.
        const Statement check = collection.Prepare("PRAGMA quick_check(1)", false);
        if (!collection.Step(check.get()))
            throw collection.Damaged();
        if (const QString found = text(check.get(), 0).simplified(); found != QLatin1String("ok"))
            throw collection.Damaged(found.left(120));
    }
    const Statement col = collection.Prepare("SELECT ver, crt FROM col LIMIT 1", true);
    if (!collection.Step(col.get()))
        throw collection.UnknownSchema(tr("no collection row"));
    const std::int64_t version = sqlite3_column_int64(col.get(), 0);
    if (version < kOldestSchema || version > kNewestSchema)
        throw collection.UnknownSchema(tr("schema %1").arg(version));
    const std::int64_t created = sqlite3_column_int64(col.get(), 1);
    const std::int64_t today = nowSeconds >= created ? (nowSeconds - created) / 86400 : 0;

    std::unordered_map<std::int64_t, FirstCard> firstCards;
    const Statement cards =
        // A card moved into a filtered deck keeps its own due day as its original one.
        collection.Prepare(
            "SELECT nid, type, queue, CASE WHEN odid != 0 THEN odue ELSE due END, ivl FROM cards "
            "ORDER BY nid, ord",
            true);
    while (collection.Step(cards.get())) {
        const std::int64_t note = sqlite3_column_int64(cards.get(), 0);
        // Ordered by ordinal, the first card of a note is the one that counts.
        firstCards.try_emplace(
            note, FirstCard{sqlite3_column_int64(cards.get(), 1), sqlite3_column_int64(cards.get(), 2),
                            sqlite3_column_int64(cards.get(), 3), sqlite3_column_int64(cards.get(), 4)});
    }

    const Statement count = collection.Prepare("SELECT count(*) FROM notes", true);
    collection.Step(count.get());
    const std::int64_t total = sqlite3_column_int64(count.get(), 0);
    deck.notes.reserve(static_cast<std::size_t>(std::max<std::int64_t>(total, 0)));
    const Statement notes = collection.Prepare("SELECT id, flds FROM notes ORDER BY id", true);
    int told = -1;
    while (collection.Step(notes.get())) {
        const auto card = firstCards.find(sqlite3_column_int64(notes.get(), 0));
        QKDeckNote note;
        note.fields = fieldsOf(text(notes.get(), 1));
        note.schedule = scheduleOf(card == firstCards.end() ? nullptr : &card->second, today);
        deck.notes.push_back(std::move(note));
        const int percent = total > 0 ? static_cast<int>(std::min<std::int64_t>(
                                            100, static_cast<std::int64_t>(deck.notes.size()) * 100 / total))
                                      : 100;
        if (progress && percent != told)
            progress(told = percent);
    }
}
