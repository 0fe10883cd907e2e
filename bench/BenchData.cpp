/*
 * Makes study items out of seeded random numbers and turns them into import lines for the
 * benchmarks. One generator serves a whole call of MakeBenchItems, and every draw advances it, so
 * the order of the draws is part of the result: a draw added or moved changes the items after it.
 * Items are kept only when the key of their spelling is new. MakeImportLines then passes each item
 * through a record and the export code, one line per item in the same order.
 */
#include "BenchData.h"

#include "store/ImportFormat.h"
#include "store/clsRecord.h"

#include <random>
#include <stdexcept>
#include <unordered_set>

namespace {

constexpr const char* kLetters = "abcdefghijklmnopqrstuvwxyz";
constexpr const char* kCjk[] = {"的", "学", "习", "单", "词", "记", "忆", "复", "英", "语", "意", "思"};

class Generator {
public:
    explicit Generator(std::uint64_t seed) : m_random(seed) {}

    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    std::string Spelling() {
        std::string word;
        // The shortest word has 5 letters, so the accent step below, which overwrites the last two
        // bytes, never touches the first letter. It puts one two-byte character in their place,
        // which keeps the length in bytes.
        const int length = Between(5, 30);
        while (static_cast<int>(word.size()) < length)
            word += kLetters[Between(0, 25)];
        if (Between(0, 9) == 0)
            word[0] = static_cast<char>(word[0] - 'a' + 'A');
        // A few loan words keep their accents, so that spellings beyond ASCII are compared too.
        if (Between(0, 49) == 0)
            word.replace(word.size() - 2, 2, "\xC3\xA9");
        return word;
    }

    std::string Sentence() {
        std::string text;
        const int length = Between(10, 60);
        while (static_cast<int>(text.size()) < length) {
            if (!text.empty())
                text += ' ';
            const int word = Between(2, 9);
            for (int i = 0; i < word; ++i)
                text += kLetters[Between(0, 25)];
        }
        // The last word may run past the length drawn, so the text is cut back. Cutting at any
        // byte is fine here, as the sentence holds nothing but ASCII.
        text.resize(static_cast<std::size_t>(length));
        // A cut just behind a word leaves a space at the end; it becomes a letter, so the length
        // stays as drawn.
        while (text.back() == ' ')
            text.back() = 'e';
        return text;
    }

    std::string Translation() {
        std::string text;
        const int length = Between(10, 60);
        // Each of these characters takes 3 bytes in UTF-8, so the loop stops before one would pass
        // the length: 60 gives 20 characters, 20 gives 6.
        while (static_cast<int>(text.size()) + 3 <= length)
            text += kCjk[Between(0, 11)];
        return text.empty() ? Sentence() : text;
    }

    double NextTime(double now) {
        // Whole seconds, as the text of an import line keeps nothing finer.
        const int seconds = Between(-365 * 86400, 365 * 86400);
        // Times count in days, so 43200 seconds move the time by 0.5.
        return now + seconds / 86400.0;
    }

private:
    std::mt19937_64 m_random;
};

} // namespace

std::vector<BenchItem> MakeBenchItems(std::size_t count, double now, std::uint64_t seed) {
    Generator generate(seed);
    std::unordered_set<std::string> keys;
    std::vector<BenchItem> items;
    items.reserve(count);
    while (items.size() < count) {
        BenchItem item;
        item.spelling = generate.Spelling();
        // A spelling already taken is dropped before the other fields are drawn, and the loop goes
        // on until count distinct items are there.
        if (!keys.insert(QKSpellingKey(item.spelling)).second)
            continue;
        item.question = generate.Sentence();
        item.answer = generate.Between(0, 1) == 0 ? generate.Sentence() : generate.Translation();
        item.nextTime = generate.NextTime(now);
        item.stage = generate.Between(0, 12);
        items.push_back(std::move(item));
    }
    return items;
}

std::vector<std::string> MakeImportLines(const std::vector<BenchItem>& items, const QLocale& locale) {
    std::vector<std::string> lines;
    lines.reserve(items.size());
    for (const BenchItem& item : items) {
        clsRecord record;
        if (!record.SetTexts(item.spelling, item.question, item.answer))
            throw std::runtime_error("out of memory while making import lines");
        record.nextTime = item.nextTime;
        record.stage = item.stage;
        lines.push_back(ExportLine(record, locale));
    }
    return lines;
}
