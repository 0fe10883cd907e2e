/*
 * Reads small deck packages with QKAnkiReader and checks the notes, their schedules, the wording
 * of refusals and what is left on disk. The main test runs once for each of two package formats
 * with the same expected notes. Other tests replace the reader's size limit or its clock, both
 * plain members, to reach limits and dates without huge files or waiting. Where leftovers matter,
 * TMPDIR points to a folder of the test's own, which must be empty after each read, whether it
 * succeeded or was refused.
 */
#include "decks/QKAnkiPackage.h"
#include "decks/QKAnkiReader.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Kind = QKDeckSchedule::Kind;

// QK_DECK_FILES is a string literal given by the build, joined with the slash at compile time.
QString DeckFile(const char* name) {
    return QStringLiteral(QK_DECK_FILES "/") + QString::fromLatin1(name);
}

// A temporary folder of the test's own, so that what a reader leaves there is its alone, whatever other
// tests run beside it.
class OwnTemporaryFolder {
public:
    // The environment belongs to the whole process, so the object has to exist before a reader
    // unpacks anything and must not overlap with another one that ends later.
    OwnTemporaryFolder() : m_before(qgetenv("TMPDIR")) { qputenv("TMPDIR", m_folder.path().toLocal8Bit()); }
    // A copy would restore TMPDIR a second time, so there is none.
    OwnTemporaryFolder(const OwnTemporaryFolder&) = delete;
    OwnTemporaryFolder& operator=(const OwnTemporaryFolder&) = delete;
    ~OwnTemporaryFolder() {
        // A null value means that the variable was not set at all, which differs from set but
        // empty; each is put back as it was.
        if (m_before.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_before);
    }
    // What readers left there; nothing once a read is over.
    QStringList LeftBehind() const {
        // Hidden entries and folders are listed too, since either could be a leftover.
        return QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private:
    // Declared before m_before, so the folder is made while TMPDIR still has its earlier value. It
    // is removed after the destructor's body has put that value back.
    QTemporaryDir m_folder;
    QByteArray m_before;
};

// Finds a note by its first field, the first one if several match, or returns null. The pointer
// leads into deck and is good only as long as deck lives and its notes do not change.
const QKDeckNote* Find(const QKDeck& deck, const QString& words) {
    for (const QKDeckNote& note : deck.notes)
        if (!note.fields.isEmpty() && note.fields.front() == words)
            return &note;
    return nullptr;
}

// Why the reader refuses the file; "(read)" when it reads it.
std::string Refusal(const QKAnkiReader& reader, const char* file) {
    // Only the reader's own error becomes a text; any other exception passes through and fails the
    // test.
    try {
        reader.Read(DeckFile(file), {});
        return "(read)";
    } catch (const QKDeckError& error) {
        return error.message.toStdString();
    }
}

class AnkiReaderTest : public ::testing::TestWithParam<const char*> {
protected:
    // Made with the fixture, before the test body runs, so TMPDIR is already changed when the
    // reader starts.
    OwnTemporaryFolder temporary;
};

} // namespace

// The same deck in the format anki-apkg-export writes and in the newest one, made from it as Anki makes it.
TEST_P(AnkiReaderTest, ReadsEveryNoteWithTheScheduleOfItsFirstCard) {
    const QString path = DeckFile(GetParam());
    // Kept to compare at the end, since reading must not change the package.
    const std::string before = ReadBytes(path.toStdString());
    const QKAnkiReader reader;
    std::vector<int> told;
    const QKDeck deck = reader.Read(path, [&told](int percent) { told.push_back(percent); });

    ASSERT_EQ(deck.notes.size(), 14u);
    EXPECT_EQ(deck.notes.front().fields, (QStringList{"kiwi", "a green fruit\nfrom New Zealand"}));
    // The interval and the due day are compared for cards in review only; the zeros of the other
    // rows merely fill the place.
    struct Expected {
        const char* words;
        QStringList fields;
        Kind kind;
        std::int64_t interval;
        std::int64_t due;
    };
    // Due days count from today: -2 is overdue by two days, 5 is due in five. A card being learnt
    // again counts as Learning, and two-cards is New because its first card is, although the
    // second is in review.
    const Expected expected[] = {
        {"Bear", {"Bear", "a large animal\nwith thick fur"}, Kind::New, 0, 0},
        {"cafe & bistro", {"cafe & bistro", "a small restaurant"}, Kind::New, 0, 0},
        {"learning", {"learning", "a card in learning"}, Kind::Learning, 0, 0},
        {"relearning", {"relearning", "a card forgotten and learnt again"}, Kind::Learning, 0, 0},
        {"review-1", {"review-1", "a card overdue by two days, seen every day"}, Kind::Review, 1, -2},
        {"review-30", {"review-30", "a card due in five days, seen every thirty days"}, Kind::Review, 30, 5},
        {"review-400", {"review-400", "a card due in a year, seen every 400 days"}, Kind::Review, 400, 365},
        {"suspended", {"suspended", "a card the learner suspended"}, Kind::Suspended, 0, 0},
        {"two-cards", {"two-cards", "a note whose second card is in review"}, Kind::New, 0, 0},
        {"three fields", {"three fields", "second", "third", "fourth"}, Kind::New, 0, 0},
        {"Paris", {"Paris", "[…] is the capital of France", "Europe"}, Kind::New, 0, 0},
    };
    for (const Expected& e : expected) {
        const QKDeckNote* note = Find(deck, QString::fromUtf8(e.words));
        ASSERT_NE(note, nullptr) << e.words;
        EXPECT_EQ(note->fields, e.fields) << e.words;
        EXPECT_EQ(note->schedule.kind, e.kind) << e.words;
        if (e.kind == Kind::Review) {
            EXPECT_EQ(note->schedule.intervalDays, e.interval) << e.words;
            EXPECT_EQ(note->schedule.dueInDays, e.due) << e.words;
        }
    }
    EXPECT_EQ(
        Find(deck, QStringLiteral("Please update to the latest Anki version, then import the .colpkg/.apkg "
                                  "file again.")),
        nullptr)
        << "the stub collection for older versions is never read";
    // Progress has to be told at least once, may repeat a number but never fall, and ends at 100.
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), 100);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_EQ(ReadBytes(path.toStdString()), before) << "the learner's file is only read";
    EXPECT_EQ(temporary.LeftBehind(), QStringList());
}

// The names go by position, so the older format has to stay first in the list of values.
INSTANTIATE_TEST_SUITE_P(Formats, AnkiReaderTest, ::testing::Values("words.apkg", "words-newest.colpkg"),
                         [](const auto& info) { return std::string(info.index == 0 ? "Legacy" : "Newest"); });

TEST(AnkiReader, TodayIsCountedInWholeDaysFromTheCollectionsCreation) {
    QKAnkiReader reader;
    const QKDeck now = reader.Read(DeckFile("words.apkg"), {});
    // The reader's clock is a function that can be replaced. Its present time is kept as the base,
    // so that the shifted clocks do not call themselves.
    const std::int64_t seconds = reader.nowSeconds();
    // Ten days on, the card due in five days was due five days ago; half a day on, it is due as before.
    for (const auto& [later, due] : {std::pair{10 * 86400, -5}, std::pair{0, 5}}) {
        // Ten days are 864000 seconds, and a card due in 5 days is then at 5 - 10 = -5; with no
        // shift it stays at 5.
        reader.nowSeconds = [seconds, later] { return seconds + later; };
        const QKDeck deck = reader.Read(DeckFile("words.apkg"), {});
        const QKDeckNote* note = Find(deck, QStringLiteral("review-30"));
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->schedule.dueInDays, due) << later;
    }
    // The deck read first keeps its numbers: they were worked out when it was read and do not
    // follow the clock.
    EXPECT_EQ(Find(now, QStringLiteral("review-30"))->schedule.dueInDays, 5);
}

TEST(AnkiReader, RefusesWhatItCannotReadWholeNamingTheFile) {
    const OwnTemporaryFolder temporary;
    // Each message is the file's name, a space and then says; limit is the largest collection the
    // reader may unpack for that case.
    struct Case {
        const char* file;
        const char* says;
        std::uint64_t limit;
    };
    constexpr std::uint64_t kMiB = 1 << 20;
    // Two packages get a limit of 1 MiB, so that a small file is enough to go over it. The others
    // keep the usual limit, which the message for the declared size gives as 1 GiB.
    const Case cases[] = {
        {"no-collection.zip", "is a zip archive that holds no Anki collection", QKMaxCollectionBytes},
        {"not-a-zip.apkg", "is a damaged zip archive", QKMaxCollectionBytes},
        {"declared-huge.apkg", "holds a collection larger than 1 GiB", QKMaxCollectionBytes},
        {"size-lie.apkg", "holds a collection larger than 1 MiB", kMiB},
        {"zstd-bomb.colpkg", "holds a collection larger than 1 MiB", kMiB},
        {"zstd-cut.colpkg", "holds a damaged collection (it ends too early)", QKMaxCollectionBytes},
        {"newer-format.colpkg", "was made by a newer Anki than this program reads (package format 4)",
         QKMaxCollectionBytes},
        {"damaged-page.apkg", "holds a damaged Anki collection", QKMaxCollectionBytes},
        {"cut-short.apkg", "holds a damaged Anki collection", QKMaxCollectionBytes},
        {"not-sqlite.apkg", "holds a damaged Anki collection (file is not a database)", QKMaxCollectionBytes},
        {"schema-99.apkg", "holds an Anki collection of a kind this program does not read (schema 99)",
         QKMaxCollectionBytes},
        {"no-anki-tables.apkg", "holds an Anki collection of a kind this program does not read",
         QKMaxCollectionBytes},
    };
    for (const Case& c : cases) {
        QKAnkiReader reader;
        reader.limit = c.limit;
        const std::string message = Refusal(reader, c.file);
        // Only the start and the end of a message are fixed, which leaves room for details between
        // them.
        EXPECT_EQ(message.rfind(std::string(c.file) + ' ' + c.says, 0), 0u) << message;
        EXPECT_TRUE(message.ends_with("nothing was imported.")) << message;
        // Checked after each case, so that a leftover is put down to the file that caused it.
        EXPECT_EQ(temporary.LeftBehind(), QStringList()) << c.file;
    }
}

TEST(AnkiReader, StopsUnpackingAtTheLimitWhateverTheSizesDeclared) {
    // The lying package declares a thousand bytes and unpacks to three MiB: a limit of two stops it, one of
    // four lets it unpack whole and find no database in it.
    QKAnkiReader reader;
    // 2 << 20 is 2 MiB, less than the three that come out. The message names the limit in force,
    // not the size found.
    reader.limit = 2 << 20;
    EXPECT_EQ(Refusal(reader, "size-lie.apkg"), "size-lie.apkg holds a collection larger than 2 MiB, more "
                                                "than this program unpacks or the disk holds; "
                                                "nothing was imported.");
    // With 4 MiB the unpacking runs to its end, and the refusal now comes from the database check
    // that follows it.
    reader.limit = 4 << 20;
    EXPECT_EQ(
        Refusal(reader, "size-lie.apkg"),
        "size-lie.apkg holds a damaged Anki collection (file is not a database); nothing was imported.");
}

TEST(AnkiReader, NamesInThePackageNeverWriteOutsideItsFolder) {
    const OwnTemporaryFolder temporary;
    // TMPDIR is already changed, so this path lies in the test's own folder and the next one in
    // the folder above it.
    const QString outsideTemp = QDir::temp().filePath(QStringLiteral("qk-escaped.txt"));
    const QString outsideParent =
        QFileInfo(QDir::tempPath()).dir().filePath(QStringLiteral("qk-escaped.txt"));
    // Such names do not make the package unreadable: all 14 notes are still read.
    const QKDeck deck = QKAnkiReader().Read(DeckFile("names-outside.apkg"), {});
    EXPECT_EQ(deck.notes.size(), 14u);
    for (const QString& path : {outsideTemp, outsideParent, QStringLiteral("/qk-absolute.txt")})
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    // Nothing may stay within the test's folder either, under whatever name it was unpacked.
    EXPECT_EQ(temporary.LeftBehind(), QStringList());
}
