/*
 * Holds a collection of records to its rules in memory and on disk: order by next time, no two
 * equal spellings, counters per stage, and a packed binary file that is either loaded whole or
 * refused. Equality of spellings depends on the default locale and the code page, both global, so
 * they are set back after use. An ordered insertion into a collection not marked as loaded reads
 * its file first, which is why SetLoaded comes before the items are added. The reader that takes a
 * file in pieces must give the same items and the same verdicts as a full load.
 */
#include "store/QKCodePage.h"
#include "store/QKFileIO.h"
#include "store/QKRecordFileItems.h"
#include "store/clsRecordArray.h"
#include "support/TestSupport.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

class RecordArrayTest : public ::testing::Test {
protected:
    void SetUp() override { records.SetLoaded(true); }
    void TearDown() override {
        records.Clear();
        // A Turkish locale left behind would change which spellings are equal in later tests.
        QLocale::setDefault(QLocale::c());
    }
    clsRecordArray records;
};

} // namespace

TEST_F(RecordArrayTest, WorkedExampleFile) {
    TestFolder folder;
    records.AttachFile(folder.Path("a.wrd"), false);
    records.SetLoaded(true);
    AddItem(records, "abc", 0.0, 0, "", "x");
    ASSERT_TRUE(records.SaveToFile());
    // The count, then the item: next time in eight bytes, length 3 with "abc", length 0 for the
    // question, length 1 with "x" for the answer, and the stage. Numbers have their low byte
    // first, so 01000000 is 1.
    EXPECT_EQ(ReadBytes(folder.Path("a.wrd")),
              FromHex("01000000 0000000000000000 03000000 616263 00000000 01000000 78 00000000"));

    records.Clear();
    records.SetLoaded(true); // or the next ordered insertion would read the file back first
    AddItem(records, "", 0.0, 0, "", "");
    ASSERT_TRUE(records.SaveToFile());
    // Four bytes of count, then 8 for the next time, 3 x 4 for the lengths and 4 for the stage. No
    // item takes less than these 24.
    EXPECT_EQ(ReadBytes(folder.Path("a.wrd")).size(), 4u + 24u) << "an item of three empty texts";
}

TEST_F(RecordArrayTest, DuplicateSpellingsFollowTheLocale) {
    struct Case {
        const char* locale;
        const char* stored;
        const char* added;
        bool accepted;
    };
    // Equal spellings may differ in length: straße has six letters, STRASSE seven. The pair
    // istanbul and ISTANBUL is accepted under tr_TR and refused under en_US, so the answer belongs
    // to the locale and not to the texts alone.
    const Case cases[] = {
        {"en_US", "apple", "APPLE", false},       {"en_US", "word", "word ", true}, // blanks count
        {"en_US", "Ärger", "äRGER", false},       {"en_US", "straße", "STRASSE", false},
        {"ru_RU", "Привет", "пРИВЕТ", false},     {"tr_TR", "istanbul", "İSTANBUL", false},
        {"tr_TR", "istanbul", "ISTANBUL", true}, // the dotless capital is another letter there
        {"en_US", "istanbul", "ISTANBUL", false},
    };
    for (const Case& c : cases) {
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        // Emptied after the locale is set, so that both spellings of a case are stored and
        // compared under the same one.
        records.Clear();
        records.SetLoaded(true);
        AddItem(records, c.stored, 1.0);
        AddItem(records, c.added, 1.0);
        EXPECT_EQ(records.Count(), c.accepted ? 2u : 1u) << c.locale << " " << c.stored << " / " << c.added;
        // The last item is the stored spelling in either case: an accepted one has the same next
        // time and goes before it, to index 0.
        EXPECT_EQ(records[records.Count() - 1].SpellingEquals(c.added), !c.accepted)
            << c.locale << " " << c.added;
    }
}

// Old sets and sets from other systems hold spellings that are no text in the code page. All of them would
// read as the same replacement characters; only the same bytes may be the same spelling.
TEST_F(RecordArrayTest, SpellingsThatAreNoTextInTheCodePageAreEqualOnlyByteForByte) {
    struct Case {
        const char* codePage;
        std::string stored;
        std::string added;
        bool accepted;
    };
    const Case cases[] = {
        {"UTF-8", "caf\xE9", "caf\xE8", true},     // Latin-1 café, cafè
        {"UTF-8", "\xB0\xA1", "\xB0\xA2", true},   // GBK 啊, 阿
        {"UTF-8", "caf\xE9", "CAF\xE9", true},     // ASCII letters may be halves of characters: not folded
        {"UTF-8", "caf\xE9", "caf\xC3\xA9", true}, // the valid café is another spelling
        {"UTF-8", "caf\xE9", "caf\xE9", false},
        {"GBK", "caf\xE9", "caf\xE8", true},            // a lead byte without its second byte
        {"GBK", "\xB0\xA1\x61", "\xB0\xA1\x41", false}, // 啊a, 啊A: valid GBK still compares without case
        {"CP1252", "\x81x", "\x81X", true},             // 0x81 is no character of Windows-1252
    };
    for (const Case& c : cases) {
        QKCodePage::SetName(c.codePage);
        records.Clear();
        records.SetLoaded(true);
        AddItem(records, c.stored, 1.0);
        AddItem(records, c.added, 1.0);
        EXPECT_EQ(records.Count(), c.accepted ? 2u : 1u) << c.codePage << " " << c.stored << " / " << c.added;
        EXPECT_EQ(records.FindEqual(c.added.c_str()), 0) << "the added spelling, or the stored one it equals";
    }
    QKCodePage::SetName("UTF-8");
    records.Clear();
    records.SetLoaded(true);
    AddItem(records, "caf\xE9 au lait", 1.0);
    // Searching follows the same rule. Decoded, E8 and E9 would both be the replacement character
    // and match; as bytes they differ.
    EXPECT_EQ(records.FindContaining("caf\xE8"), -1);
    EXPECT_EQ(records.FindContaining("\xE9 au"), 0);
}

TEST_F(RecordArrayTest, OrderAndStageCounts) {
    AddItem(records, "late", 5.0, 12);
    AddItem(records, "first", 3.0, 13);
    AddItem(records, "second", 3.0, 1);
    AddItem(records, "early", 1.0, -2);
    EXPECT_EQ(Spellings(records), "early second first late") << "an equal next time goes before the others";
    EXPECT_EQ(records.StageCount(12), 1u);
    EXPECT_EQ(records.StageCount(1), 1u);
    // Four items but a sum of two: an item whose stage has no counter is stored all the same.
    std::uint32_t counted = 0;
    for (int s = 0; s < clsRecordArray::CountedStages; ++s)
        counted += records.StageCount(s);
    EXPECT_EQ(counted, 2u) << "stages 13 and -2 are in no counter";

    // Index 3 is "late", the only item in stage 12, so its counter must fall to zero. Three items
    // remain, which puts the second call with 3 past the end.
    EXPECT_TRUE(records.DeleteAt(3));
    EXPECT_EQ(records.StageCount(12), 0u);
    EXPECT_FALSE(records.DeleteAt(3));
}

TEST_F(RecordArrayTest, FindContaining) {
    // With no items even the empty key finds nothing; once there are some, it matches the first.
    EXPECT_EQ(records.FindContaining(""), -1);
    AddItem(records, "hello", 1.0);
    AddItem(records, "xabcx", 2.0);
    AddItem(records, "", 3.0);
    EXPECT_EQ(records.FindContaining(""), 0);
    EXPECT_EQ(records.FindContaining("ABC"), 1);
    EXPECT_EQ(records.FindContaining("abcd"), -1);
    EXPECT_FALSE(records[2].SpellingContains("a")) << "a key never occurs in an empty spelling";
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    AddItem(records, "Größe", 4.0);
    // The match lies inside Größe, with the letter case folded outside ASCII as well. Its next
    // time is the latest, hence index 3.
    EXPECT_EQ(records.FindContaining("RÖß"), 3);
}

TEST_F(RecordArrayTest, SaveAndLoadGiveTheSameItems) {
    TestFolder folder;
    records.AttachFile(folder.Path("r.wrd"), false);
    records.SetLoaded(true);
    // c shares its next time with b and goes before it, so the saved order is a, c, b, 汉字. A load
    // that inserted the items one by one by the same rule would swap c and b, which the comparison
    // by index would show.
    AddItem(records, "b", 2.5, 3, "question b", "answer b");
    AddItem(records, "a", 1.25, 0, "", "answer a");
    // Tabs and line breaks need no escapes in the file, as each text is stored behind its length.
    AddItem(records, "c", 2.5, 12, "q\tc", "a\nc");
    AddItem(records, "汉字", 9.0, 20, "问题", "答案");
    ASSERT_TRUE(records.SaveToFile());

    clsRecordArray loaded;
    loaded.AttachFile(folder.Path("r.wrd"), true);
    ASSERT_EQ(loaded.LastLoadResult(), QKLoadResult::Loaded);
    ASSERT_EQ(loaded.Count(), records.Count());
    for (std::uint32_t i = 0; i < loaded.Count(); ++i) {
        EXPECT_STREQ(loaded[i].spelling, records[i].spelling);
        EXPECT_STREQ(loaded[i].question, records[i].question);
        EXPECT_STREQ(loaded[i].answer, records[i].answer);
        EXPECT_EQ(loaded[i].nextTime, records[i].nextTime);
        EXPECT_EQ(loaded[i].stage, records[i].stage);
    }
    // The file holds no counters; a load has to rebuild them from the stages of the items.
    for (int s = 0; s < clsRecordArray::CountedStages; ++s)
        EXPECT_EQ(loaded.StageCount(s), records.StageCount(s)) << s;
    AddItem(loaded, "A", 0.0);
    EXPECT_EQ(loaded.Count(), 4u) << "loaded spellings take part in the duplicate test";
    loaded.Clear();
}

TEST_F(RecordArrayTest, AFileReadInPiecesGivesTheItemsALoadGives) {
    TestFolder folder;
    const std::string path = folder.Path("p.wrd");
    // Builds an item's bytes by hand, since a record's texts end at their first zero byte and
    // could not be saved with one inside.
    const auto form = [](std::string_view spelling, std::string_view question, std::string_view answer,
                         double nextTime, std::uint32_t stage) {
        std::string bytes;
        QKAppendF64(bytes, nextTime);
        for (const std::string_view text : {spelling, question, answer}) {
            QKAppendU32(bytes, static_cast<std::uint32_t>(text.size()));
            bytes += text;
        }
        QKAppendU32(bytes, stage);
        return bytes;
    };
    // Items of every size across the edges of the pieces, one far longer than a piece, and texts with a zero
    // byte inside, which a loaded item holds up to that byte.
    std::string items;
    constexpr std::uint32_t kCount = 30000;
    for (std::uint32_t i = 0; i < kCount; ++i) {
        // The number keeps every spelling unique, and the changing tail of 0 to 36 letters shifts
        // where the items begin.
        const std::string spelling = "word" + std::to_string(i) + std::string(i % 37, 'x');
        // Both special items also break the order by next time: 7000 stands between 1749.75 and
        // 1750.25, and item 9000 has 0.5. The load and the walks must keep the order of the file
        // and not sort it.
        if (i == 7000)
            items += form(spelling, "long", std::string(700 << 10, 'a'), i, 3);
        else if (i == 9000)
            items += form(std::string("ab\0cd", 5) + spelling, std::string("q\0", 2), "", 0.5, 2);
        else
            items += form(spelling, "question " + std::to_string(i), "answer", i * 0.25, i % 13);
    }
    std::string bytes;
    QKAppendU32(bytes, kCount);
    WriteBytes(path, bytes + items);
    records.AttachFile(path, true);
    ASSERT_EQ(records.LastLoadResult(), QKLoadResult::Loaded);

    QKRecordFileItems file(path);
    // The file stays the one opened when another takes its name, as a synchroniser's replacement does.
    const std::string other = folder.Path("other.wrd");
    // A file of no items. A reader that opened the path again would find nothing to walk.
    WriteBytes(other, FromHex("00000000"));
    ASSERT_EQ(std::rename(other.c_str(), path.c_str()), 0);
    // The second walk must start at the first item again, not where the first one ended.
    for (int walk = 0; walk < 2; ++walk) {
        std::uint32_t i = 0;
        const bool whole = file.ForEach([&](const QKItemView& item) {
            // Keeps a walk that gives too many items from reading past the loaded ones. A failure
            // leaves only the lambda, so the walk itself goes on.
            ASSERT_LT(i, records.Count());
            const QKItemView loaded = records[i++].View();
            EXPECT_EQ(item.spelling, loaded.spelling);
            EXPECT_EQ(item.question, loaded.question);
            EXPECT_EQ(item.answer, loaded.answer);
            EXPECT_EQ(item.nextTime, loaded.nextTime);
            EXPECT_EQ(item.stage, loaded.stage);
        });
        EXPECT_TRUE(whole);
        EXPECT_EQ(i, kCount) << walk;
    }
    EXPECT_EQ(records[9000].View().spelling, "ab");
}

TEST_F(RecordArrayTest, DamagedFilesAreRefusedWhole) {
    TestFolder folder;
    const std::string path = folder.Path("d.wrd");
    const std::string item = FromHex("0000000000000000 03000000 616263 00000000 01000000 78 00000000");
    struct Case {
        const char* what;
        std::string bytes;
        QKLoadResult result;
    };
    // Lengths and counts are checked against the bytes that are there: 7FFFFFFF promises over two
    // billion bytes where three follow, and FFFFFFFF promises over four billion items where 28
    // bytes follow.
    const Case cases[] = {
        {"text length past the end", FromHex("01000000 0000000000000000 FFFFFF7F 616263"),
         QKLoadResult::Damaged},
        {"fewer items than the count", FromHex("02000000") + item, QKLoadResult::Damaged},
        {"a count that cannot fit", FromHex("FFFFFFFF") + item, QKLoadResult::Damaged},
        {"item cut inside its stage", FromHex("01000000") + item.substr(0, item.size() - 2),
         QKLoadResult::Damaged},
        {"too short for a count", FromHex("0100"), QKLoadResult::TooShort},
        {"missing", std::string(), QKLoadResult::Missing},
        {"whole", FromHex("01000000") + item, QKLoadResult::Loaded},
        {"a count lowered by damage: bytes after the counted items", FromHex("01000000") + item + item,
         QKLoadResult::Damaged},
    };
    for (const Case& c : cases) {
        // The missing case writes nothing, so the file of the case before it has to go.
        std::remove(path.c_str());
        if (c.result != QKLoadResult::Missing)
            WriteBytes(path, c.bytes);
        // The whole file leaves one item counted in stage 0, and the case after it expects none.
        records.ResetStageCounts();
        records.AttachFile(path, true);
        EXPECT_EQ(records.LastLoadResult(), c.result) << c.what;
        // Nothing read before the damage may stay: the file with a count of two holds one good
        // item, yet the collection must be empty.
        EXPECT_EQ(records.Count(), c.result == QKLoadResult::Loaded ? 1u : 0u) << c.what;
        EXPECT_EQ(records.StageCount(0), c.result == QKLoadResult::Loaded ? 1u : 0u) << c.what;
        // Read in pieces, a file is refused as a load refuses it.
        QKRecordFileItems file(path);
        // The items are ignored here; only the verdict on the file as a whole counts.
        EXPECT_EQ(file.ForEach([](const QKItemView&) {}), c.result == QKLoadResult::Loaded) << c.what;
        EXPECT_EQ(file.Result(), c.result) << c.what;
    }
}

TEST_F(RecordArrayTest, TextsInAnotherCodePage) {
    struct Case {
        const char* codePage;
        QString upper;
        QString lower;
    };
    const Case cases[] = {
        {"GBK", QStringLiteral("APPLE 苹果"), QStringLiteral("apple 苹果")},
        {"CP1252", QStringLiteral("ÄPFEL"), QStringLiteral("äpfel")},
    };
    for (const Case& c : cases) {
        QKCodePage::SetName(c.codePage);
        records.Clear();
        records.SetLoaded(true);
        const std::string upper = QKCodePage::FromUnicode(c.upper);
        const std::string lower = QKCodePage::FromUnicode(c.lower);
        // Shows that the code page was really in use: 苹果 takes four bytes in GBK and six in UTF-8,
        // and Ä one byte in CP1252 and two in UTF-8.
        EXPECT_LT(upper.size(), c.upper.toUtf8().size()) << "stored in " << c.codePage << ", not UTF-8";
        EXPECT_EQ(QKCodePage::ToUnicode(lower), c.lower);
        AddItem(records, upper, 1.0);
        AddItem(records, lower, 1.0);
        EXPECT_EQ(records.Count(), 1u) << c.codePage;
    }
    // Relies on the last case of the loop: CP1252 is still set and ÄPFEL is the only item. With
    // the GBK case last, this search and the check for the question mark would both fail.
    EXPECT_EQ(records.FindContaining(QKCodePage::FromUnicode(QStringLiteral("PFEL")).c_str()), 0);
    EXPECT_EQ(QKCodePage::FromUnicode(QStringLiteral("苹")), "?")
        << "what the code page cannot hold is marked";
    QKCodePage::SetName("UTF-8");
}
