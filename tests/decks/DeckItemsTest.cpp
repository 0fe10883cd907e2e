/*
 * Follows a deck's notes on their way into the learner's records: a card's schedule is placed on a
 * stage, its fields are mapped to words, question and answer, and the import merges the result
 * with what is already there. The fixture supplies the records, the stage table, a fixed clock and
 * a list of the items reported as added, so that times and order can be compared exactly.
 */
#include "decks/QKDeckItems.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Times are counted in days, so kNow - 2 is two days ago and the fraction is a part of a day.
constexpr double kNow = 46006.25;
using Kind = QKDeckSchedule::Kind;

class DeckItemsTest : public ::testing::Test {
protected:
    DeckItemsTest() {
        records.SetLoaded(true);
        FillStages(stages, clsQKStages::DefaultValues());
    }
    // Runs even when an ASSERT has left the test early, so the tables are emptied on that path
    // too.
    ~DeckItemsTest() override {
        records.Clear();
        stages.Clear();
    }
    // The callback holds a pointer to the fixture, so the environment must not outlive the test it
    // was made in.
    QKImportEnvironment Environment() {
        return {QLocale::c(), [] { return kNow; },
                [this](const clsRecord& item) { told.emplace_back(item.spelling); }};
    }
    static QKDeckNote Note(QStringList fields, QKDeckSchedule schedule = {}) {
        return {std::move(fields), schedule};
    }
    clsRecordArray records;
    clsQKStages stages;
    // Copies of the spellings in the order they were reported, which the import test compares with
    // the order of the notes.
    std::vector<std::string> told;
};

} // namespace

TEST_F(DeckItemsTest, CardsStandWhereTheirScheduleSays) {
    struct Case {
        const char* name;
        QKDeckSchedule schedule;
        // Stages count from 0 and the nearest interval wins: 120 days lies 89 from stage 7 (31
        // days) and 62 from stage 8 (182 days), so it goes to 8. Two days lies as near to 1 as to
        // 3 and takes the lower stage, 4. Thirty years is beyond the table and takes its last
        // stage, 12.
        std::int32_t stage;
        // A review keeps its own due day, also when that is past: -2 gives kNow - 2. New, learning
        // and suspended cards are due at once; the suspended row carries an interval of 30 and 5
        // days to go, and both are ignored.
        double nextTime;
        bool suspended;
    };
    // The default stages: 5 s, 5 min, 30 min, 8 h, 1, 3, 6, 31, 182, 365, 730, 3652 and 7305 days.
    const Case cases[] = {
        {"new", {Kind::New}, 0, kNow, false},
        {"learning", {Kind::Learning}, 1, kNow, false},
        {"suspended", {Kind::Suspended, 30, 5}, 0, kNow, true},
        {"review every day, overdue by two", {Kind::Review, 1, -2}, 4, kNow - 2, false},
        {"review every two days, due today", {Kind::Review, 2, 0}, 4, kNow, false},
        {"review every 30 days, due in 5", {Kind::Review, 30, 5}, 7, kNow + 5, false},
        {"review every 120 days", {Kind::Review, 120, 40}, 8, kNow + 40, false},
        {"review every 400 days", {Kind::Review, 400, 365}, 9, kNow + 365, false},
        {"review every 30 years", {Kind::Review, 10950, 3000}, 12, kNow + 3000, false},
    };
    for (const Case& c : cases) {
        QKDeckItem item;
        QKPlaceOnStages(c.schedule, stages, kNow, item);
        EXPECT_EQ(item.stage, c.stage) << c.name;
        EXPECT_DOUBLE_EQ(item.nextTime, c.nextTime) << c.name;
        EXPECT_EQ(item.suspended, c.suspended) << c.name;
    }
}

TEST_F(DeckItemsTest, TheNearestStageIsTheLearnersOwn) {
    clsQKStages own;
    FillStages(own, {1.0, 10.0, 100.0});
    EXPECT_EQ(QKNearestStage(own, 4), 0);
    // 5.5 lies 4.5 days from both 1 and 10.
    EXPECT_EQ(QKNearestStage(own, 5.5), 0) << "of two as near, the lower stage";
    EXPECT_EQ(QKNearestStage(own, 6), 1);
    EXPECT_EQ(QKNearestStage(own, 5000), 2);
    clsQKStages one;
    FillStages(one, {1.0});
    QKDeckItem item;
    // A learning card goes to stage 1 in the default table; here that index does not exist, so it
    // has to fall back to 0.
    QKPlaceOnStages({Kind::Learning}, one, kNow, item);
    EXPECT_EQ(item.stage, 0) << "a table of one stage has no second";
    // These two tables are locals, which the fixture's destructor does not reach.
    own.Clear();
    one.Clear();
}

TEST(FieldMapping, ReadsFieldNumbers) {
    struct Case {
        const char* text;
        std::optional<QKFieldMapping> mapping;
    };
    // Two or three numbers are accepted, with blanks after the commas. With two, the third part
    // becomes RestOfFields. Zero is a valid number, while a negative one, a letter, a single
    // number or a fourth one makes the whole text invalid.
    const Case cases[] = {
        {"1,2,3", QKFieldMapping{1, 2, 3}},
        {"2,1", QKFieldMapping{2, 1, QKFieldMapping::RestOfFields}},
        {"3, 0, 1", QKFieldMapping{3, 0, 1}},
        {"1", std::nullopt},
        {"1,2,3,4", std::nullopt},
        {"a,b", std::nullopt},
        {"1,-2", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QKFieldMapping::Parse(QString::fromLatin1(c.text)), c.mapping) << c.text;
}

TEST_F(DeckItemsTest, FieldsGoWhereTheMappingSays) {
    QKDeck deck;
    deck.notes = {Note({"kiwi", "a fruit", "green", "", "brown"}), Note({"one\nline", "q\nstays"}),
                  Note({"", "no words"}), Note({" ", "blank words"})};
    struct Case {
        QKFieldMapping mapping;
        QStringList first;
    };
    // Fields are numbered from 1. Zero leaves the part empty, and so does a number past the end,
    // such as 9 for a note of five fields. The default mapping takes fields 1 and 2 and joins the
    // rest with " / ", passing over the empty fourth field: "green / brown".
    const Case cases[] = {
        {{}, {"kiwi", "a fruit", "green / brown"}},
        {{2, 1, 0}, {"a fruit", "kiwi", ""}},
        {{1, 0, 5}, {"kiwi", "", "brown"}},
        {{1, 9, 3}, {"kiwi", "", "green"}},
    };
    for (const Case& c : cases) {
        const QKDeckItems mapped = QKMapDeck(deck, c.mapping, stages, kNow);
        // Calling front() on an empty vector is undefined, so the test stops here if nothing was
        // mapped.
        ASSERT_FALSE(mapped.items.empty());
        const QKDeckItem& item = mapped.items.front();
        EXPECT_EQ((QStringList{item.words, item.question, item.answer}), c.first)
            << c.first.join('|').toStdString();
    }
    const QKDeckItems mapped = QKMapDeck(deck, {}, stages, kNow);
    ASSERT_EQ(mapped.items.size(), 2u);
    EXPECT_EQ(mapped.items[1].words, "one line") << "a spelling is one line";
    EXPECT_EQ(mapped.items[1].question, "q\nstays");
    // A field of blanks counts as empty just as "" does; such notes are counted and give no item.
    EXPECT_EQ(mapped.emptyWords, 2u);
    EXPECT_EQ(QKMapDeck(deck, {}, stages, kNow, 1).items.size(), 1u) << "a preview maps the first notes only";
}

TEST_F(DeckItemsTest, ASpellingComesInOnceInAnyLetterCase) {
    AddItem(records, "Kiwi", kNow - 1);
    QKDeck deck;
    deck.inactive = 3;
    deck.notes = {Note({"kiwi", "there already"}),
                  Note({"KIWI", "there already"}),
                  Note({"bear", "new"}, {Kind::Review, 30, 5}),
                  Note({"Bear", "added just before"}),
                  Note({"zebra", "suspended"}, {Kind::Suspended}),
                  Note({"", "no words"})};
    // "kiwi" and "KIWI" meet the record "Kiwi", and "Bear" meets the "bear" added two notes
    // earlier, which makes three already there. The import must therefore compare with its own
    // additions as well as with the records it started from.
    const QKDeckImportResult result = QKImportDeck(deck, {}, records, stages, Environment());

    EXPECT_EQ(result.added, 2u);
    EXPECT_EQ(result.alreadyThere, 3u);
    // The suspended card is one of the two added, not a third item.
    EXPECT_EQ(result.suspended, 1u);
    EXPECT_EQ(result.inactive, 3u);
    EXPECT_EQ(result.emptyWords, 1u);
    // The records stand by next time: Kiwi at kNow - 1, zebra at kNow, bear at kNow + 5. The
    // reports below follow the order of the notes instead.
    EXPECT_EQ(Spellings(records), "Kiwi zebra bear");
    EXPECT_EQ(told, (std::vector<std::string>{"bear", "zebra"})) << "the history hears of each item added";
    EXPECT_EQ(records.StageCount(7), 1u);
    EXPECT_EQ(QKDeckResultText(result),
              "Items added: 2; already there: 3; notes skipped: 4 (inactive: 3, empty "
              "Words: 1); suspended cards brought in as new: 1.");
    // With nothing skipped and nothing suspended, the breakdown in brackets and the last part of
    // the sentence fall away.
    EXPECT_EQ(QKDeckResultText({5, 0, 0, 0, 0}), "Items added: 5; already there: 0; notes skipped: 0.");
}
