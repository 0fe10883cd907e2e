#include "store/clsRecordArray.h"
#include "sync/QKVersionIndex.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using Match = QKVersionIndex::Match;

// A version holding these spellings in this order, duplicates included, as a file of another program may.
void fill(clsRecordArray& records, const std::vector<std::string>& spellings) {
    for (std::size_t i = 0; i < spellings.size(); ++i) {
        clsRecord item;
        item.SetTexts(spellings[i], "q", "a");
        item.nextTime = static_cast<double>(i);
        records.Put(item);
    }
}

// Where each item is in the version; -1 for none found.
struct Places {
    explicit Places(const clsRecordArray& records) {
        for (std::uint32_t i = 0; i < records.Count(); ++i)
            of.emplace(&records[i], static_cast<int>(i));
    }
    int operator()(const clsRecord* item) const { return item == nullptr ? -1 : of.at(item); }
    std::map<const clsRecord*, int> of;
};

std::string leftOf(const QKVersionIndex& index) {
    std::string text;
    for (const clsRecord* item : index.Left())
        text += std::string(text.empty() ? "" : " ") + item->spelling;
    return text;
}

} // namespace

TEST(VersionIndex, TheFirstItemOfASpellingStandsForItUntilTaken) {
    clsRecordArray records;
    fill(records, {"apple", "Kiwi", "fig", "apple", "kiwi", "pear"});
    struct Ask {
        const char* spelling;
        int found;
    };
    const struct {
        Match match;
        std::vector<Ask> asks;
        const char* left;
    } cases[] = {
        {Match::Key, {{"KIWI", 1}, {"kiwi", -1}, {"apple", 0}, {"apple", -1}, {"plum", -1}}, "fig pear"},
        {Match::Bytes, {{"kiwi", 4}, {"Kiwi", 1}, {"APPLE", -1}, {"apple", 0}, {"apple", -1}}, "fig pear"},
        // The item behind the last one taken is tried first: the duplicate there is not the one that
        // stands for the spelling, and a taken one there is found no more.
        {Match::Bytes, {{"fig", 2}, {"apple", 0}, {"Kiwi", 1}, {"fig", -1}}, "kiwi pear"},
        {Match::Key, {{"kiwi", 1}, {"apple", 0}, {"Kiwi", -1}, {"pear", 5}}, "fig"},
    };
    const Places placeOf(records);
    for (const auto& c : cases) {
        QKVersionIndex index(records, c.match);
        for (const Ask& ask : c.asks)
            EXPECT_EQ(placeOf(index.Take(ask.spelling)), ask.found) << ask.spelling;
        EXPECT_EQ(leftOf(index), c.left);
    }
    records.Clear();
}

// Many items, letter-case twins, duplicates and spellings the version lacks, asked in an order close to the
// version's own and in a shuffled one: every answer is the one a plain map of first items gives.
TEST(VersionIndex, AgreesWithAMapOfFirstItemsOverManyItems) {
    std::mt19937 random(7);
    std::vector<std::string> spellings;
    for (int i = 0; i < 6000; ++i) {
        std::string spelling = "w" + std::to_string(random() % 4500);
        if (random() % 4 == 0)
            spelling[0] = 'W';
        spellings.push_back(spelling);
    }
    clsRecordArray records;
    fill(records, spellings);
    const Places placeOf(records);
    for (const Match match : {Match::Bytes, Match::Key}) {
        const auto keyOf = [match](const std::string& spelling) {
            return match == Match::Key ? QKSpellingKey(spelling) : spelling;
        };
        for (const bool shuffled : {false, true}) {
            std::map<std::string, int> first;
            for (std::size_t i = 0; i < spellings.size(); ++i)
                first.emplace(keyOf(spellings[i]), static_cast<int>(i));
            std::vector<std::string> asks = spellings;
            for (int i = 0; i < 600; ++i)
                asks.insert(asks.begin() + static_cast<std::ptrdiff_t>(random() % asks.size()),
                            "w" + std::to_string(random() % 5000));
            if (shuffled)
                std::shuffle(asks.begin(), asks.end(), random);
            QKVersionIndex index(records, match);
            int mismatches = 0;
            for (const std::string& ask : asks) {
                const auto found = first.find(keyOf(ask));
                const int expected = found == first.end() ? -1 : found->second;
                if (found != first.end())
                    first.erase(found);
                if (placeOf(index.Take(ask)) != expected)
                    ++mismatches;
            }
            EXPECT_EQ(mismatches, 0) << (shuffled ? "shuffled" : "in order");
            EXPECT_TRUE(index.Left().empty());
        }
    }
    records.Clear();
}
