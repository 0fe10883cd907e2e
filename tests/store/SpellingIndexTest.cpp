#include "store/QKSpellingGlances.h"
#include "store/QKSpellingIndex.h"
#include "store/clsRecord.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>

namespace {

// Items of a few spellings, each spelling in several letter cases, so that equal keys meet often.
std::vector<std::string> spellingPool() {
    std::vector<std::string> pool;
    for (int i = 0; i < 40; ++i) {
        const std::string word = "word" + std::to_string(i);
        pool.push_back(word);
        std::string upper = word;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        pool.push_back(upper);
    }
    // Keys of text outside ASCII, one equal to an ASCII spelling's key.
    for (const char* word : {"straße", "STRASSE", "Ärger", "äRGER", "\xFF\xFE"})
        pool.emplace_back(word);
    return pool;
}

} // namespace

// Inserts and erases at random against a count of keys: after every step the index must find exactly the
// keys that some item still holds. Runs of taken slots wrap around the end of the small table and are
// closed again by erasures.
TEST(SpellingIndex, FindsExactlyTheKeysOfTheItemsItHolds) {
    const std::vector<std::string> pool = spellingPool();
    const QKSpellingKeys keys;
    std::vector<clsRecord> items(200);
    for (std::size_t i = 0; i < items.size(); ++i)
        ASSERT_TRUE(items[i].SetTexts(pool[i % pool.size()], "", ""));

    QKSpellingIndex index;
    std::set<const clsRecord*> held;
    std::map<std::string, int> keyCounts;
    // A collection read from its file comes in whole.
    std::vector<clsRecord*> first;
    for (std::size_t i = 0; i < items.size(); i += 3)
        first.push_back(&items[i]);
    index.InsertAll(first.data(), first.size());
    for (const clsRecord* item : first) {
        held.insert(item);
        ++keyCounts[keys.Key(item->spelling)];
    }
    std::mt19937 random(7);
    for (int step = 0; step < 4000; ++step) {
        const clsRecord* item = &items[random() % items.size()];
        const std::string key = keys.Key(item->spelling);
        if (held.insert(item).second) {
            index.Insert(item);
            ++keyCounts[key];
        } else {
            index.Erase(item);
            held.erase(item);
            if (--keyCounts[key] == 0)
                keyCounts.erase(key);
        }
        ASSERT_EQ(index.Size(), held.size()) << "step " << step;
        for (const std::string& spelling : pool)
            ASSERT_EQ(index.Contains(spelling), keyCounts.count(keys.Key(spelling)) != 0)
                << "step " << step << ", spelling " << spelling;
    }
}

TEST(SpellingIndex, EqualKeysOfAsciiAndOtherSpellingsHashAlike) {
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    const QKSpellingKeys keys;
    EXPECT_TRUE(keys.Equal("straße", "Strasse"));
    EXPECT_EQ(keys.Hash("straße"), keys.Hash("Strasse"));
    EXPECT_FALSE(keys.Equal("word", "word "));
    EXPECT_EQ(keys.Hash(std::string(100, 'a')), keys.Hash(std::string(100, 'A'))) << "beyond the short form";
    // A key made once finds the spellings Equal finds, plain ASCII or not on either side.
    const std::pair<const char*, const char*> pairs[] = {{"Strasse", "straße"}, {"straße", "STRASSE"},
                                                         {"word", "word "},     {"Word", "wORD"},
                                                         {"wörd", "WÖRD"},      {"word", "wörd"}};
    for (const auto& [a, b] : pairs) {
        EXPECT_EQ(keys.HasKey(a, keys.Key(b)), keys.Equal(a, b)) << a << " " << b;
        EXPECT_EQ(keys.HasKey(b, keys.Key(a)), keys.Equal(a, b)) << b << " " << a;
    }
    EXPECT_TRUE(keys.HasKey("Strasse", keys.Key("straße")));
    QLocale::setDefault(QLocale::c());
}

TEST(SpellingGlances, HoldEveryAddedSpellingAndTurnMostOthersAway) {
    QKSpellingGlances glances;
    std::vector<std::string> added = {"", "a", "word0000123", std::string(40, 'x') + "tail", "汉字"};
    for (int i = 0; i < 500; ++i)
        added.push_back("added" + std::to_string(i));
    for (const std::string& spelling : added)
        glances.Add(spelling);
    for (const std::string& spelling : added)
        EXPECT_TRUE(glances.MayHold(spelling)) << spelling;
    int passed = 0;
    for (int i = 0; i < 10000; ++i)
        passed += glances.MayHold("other" + std::to_string(i)) ? 1 : 0;
    EXPECT_LT(passed, 2000) << "a glance must tell most other spellings apart";
}
