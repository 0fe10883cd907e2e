/*
 * Runs the stats command of the command-line program on small sets and checks its text and its
 * JSON against answers of known kind and time. The sets are made with create and import, while the
 * answers are appended straight to me.log by a history writer in the test process, since no
 * command used here answers an item. Expected dates and counts of days are worked out from the
 * clock at the time of the run. The text and JSON tests share one history, so that both outputs
 * have to agree on the same numbers.
 */
#include "CliFixture.h"
#include "store/QKDateTime.h"
#include "store/QKHistoryFile.h"

#include <QDate>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

class CliStatsTest : public CliTest {
protected:
    // A set of three new items (due at once) with a history of yesterday's and today's answers.
    void MakeSet() {
        // The ASSERT macros return from the function they stand in, which must therefore return
        // void; a failure here ends MakeSet alone.
        ASSERT_EQ(Cli({"create", "me.wrd"}).status, 0);
        // Import reads the list from its input when the file is "-" and prints how many items it
        // added.
        ASSERT_EQ(Cli({"import", "me.wrd", "-"}, "one\ntwo\nthree\n").out, "3\n");
        const double now = QKNow();
        // The history lies beside the set under the same base name, me.log for me.wrd; stats finds
        // it by that alone.
        QKHistoryWriter history(dir.filePath("me.log").toStdString());
        // Times count in days, so now - 1.0 is this time yesterday. Of the five entries three are
        // due answers, one forgotten and two remembered, which gives the 2 of 3 expected below.
        // The pass of a show mode is counted apart from them, and the deletion in no column at
        // all, although it is marked as due.
        for (const auto& [kind, time, due] : {std::tuple{QKAnswerKind::Forgot, now - 1.0, true},
                                              {QKAnswerKind::Remembered, now, true},
                                              {QKAnswerKind::GoodRemembered, now, true},
                                              {QKAnswerKind::Shown, now, false},
                                              {QKAnswerKind::Deleted, now, true}}) {
            QKHistoryEntry entry;
            entry.kind = kind;
            entry.time = time;
            entry.due = due;
            entry.spelling = "one";
            ASSERT_TRUE(history.Append(entry));
        }
    }
};

// Returns the first line that starts with name, without its line end, or an empty string when
// there is none. The search begins with a line end, so a name in the middle of a line does not
// match and the very first line of text is never found. In "total: 3\ndue: 3\n" the name "due:" is
// met at 8, and the 15 - 8 - 1 = 6 characters from 9 on are "due: 3".
std::string Line(const std::string& text, const std::string& name) {
    const std::size_t at = text.find("\n" + name);
    return at == std::string::npos ? std::string() : text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

} // namespace

TEST_F(CliStatsTest, TheTextAddsTheForecastAndTheHistory) {
    MakeSet();
    const CliRun run = Cli({"stats", "me.wrd"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The total stands on the first line, which Line cannot find, so the first 9 + 7 = 16
    // characters are compared instead.
    EXPECT_EQ(run.out.substr(0, 16), "total: 3\ndue: 3\n");
    EXPECT_EQ(Line(run.out, "learned:"), "learned: 0");
    // The three items are due already and are counted under "due:", which leaves all thirty days
    // of the forecast at 0.
    std::string noneDue = "due on the next days:";
    for (int day = 0; day < 30; ++day)
        noneDue += " 0";
    EXPECT_EQ(Line(run.out, "due on the next days:"), noneDue);
    EXPECT_EQ(Line(run.out, "history:"), "history: ok");
    EXPECT_EQ(Line(run.out, "reviews today:"), "reviews today: 2") << "the pass of a show mode is none";
    EXPECT_EQ(Line(run.out, "shown today:"), "shown today: 1");
    // Yesterday counts as a day of the row although its only answer was a forgotten one.
    EXPECT_EQ(Line(run.out, "days in a row:"), "days in a row: 2");
    EXPECT_EQ(Line(run.out, "remembered when due"), "remembered when due, last 30 days: 2 of 3 (67%)");
    EXPECT_EQ(Line(run.out, "  at stage0:"), "  at stage0: 2 of 3 (67%)");
    const std::string today = QDate::currentDate().toString(Qt::ISODate).toStdString();
    const std::string yesterday = QDate::currentDate().addDays(-1).toString(Qt::ISODate).toStdString();
    // The four columns are forgotten, remembered, good remembered and shown, in the order of the
    // JSON keys in the next test.
    EXPECT_EQ(Line(run.out, "  " + today), "  " + today + " 0 1 1 1");
    EXPECT_EQ(Line(run.out, "  " + yesterday), "  " + yesterday + " 1 0 0 0");
}

TEST_F(CliStatsTest, JsonHoldsEverythingInOneObject) {
    MakeSet();
    const CliRun run = Cli({"stats", "me.wrd", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Text before or after the object would be a parse error, so NoError also proves that the
    // output is a single document.
    QJsonParseError error;
    const QJsonObject stats = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out;
    EXPECT_EQ(stats["total"].toInt(), 3);
    EXPECT_EQ(stats["due"].toInt(), 3);
    EXPECT_EQ(stats["stages"].toArray().size(), 13);
    EXPECT_EQ(stats["stages"].toArray()[0].toInt(), 3);
    EXPECT_EQ(stats["learned"].toInt(), 0);
    // The time of the next item depends on the clock, so only its type is checked.
    EXPECT_TRUE(stats["next"].isString());
    const QJsonArray forecast = stats["forecast"].toArray();
    ASSERT_EQ(forecast.size(), 30);
    EXPECT_EQ(forecast[0].toObject()["date"].toString(), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(stats["history"].toString(), "ok");
    // The days of the past run from the oldest to today, so index 29 is today and 28 yesterday.
    // The forecast runs the other way from today, which is its index 0.
    const QJsonArray days = stats["reviewsPerDay"].toArray();
    ASSERT_EQ(days.size(), 30);
    // Whole objects are compared, so a missing key or an additional one fails as well as a wrong
    // number.
    EXPECT_EQ(days[29].toObject(), (QJsonObject{{"date", QDate::currentDate().toString(Qt::ISODate)},
                                                {"forgot", 0},
                                                {"remembered", 1},
                                                {"goodRemembered", 1},
                                                {"shown", 1}}));
    EXPECT_EQ(days[28].toObject()["forgot"].toInt(), 1);
    EXPECT_EQ(stats["reviewsToday"].toInt(), 2);
    EXPECT_EQ(stats["shownToday"].toInt(), 1);
    EXPECT_EQ(stats["daysInARow"].toInt(), 2);
    EXPECT_EQ(stats["recall"].toObject(), (QJsonObject{{"answered", 3}, {"remembered", 2}}));
    EXPECT_EQ(stats["recallAtStage"].toArray()[0].toObject()["answered"].toInt(), 3);
}

TEST_F(CliStatsTest, AnEveningOfShowModeIsNoReviewInTextOrJsonReadWholeOrFromItsSummary) {
    ASSERT_EQ(Cli({"create", "me.wrd"}).status, 0);
    ASSERT_EQ(Cli({"import", "me.wrd", "-"}, "one\ntwo\nthree\n").out, "3\n");
    // Enough passes for the history's summary to be kept, so that the second reading takes it from there.
    constexpr int kPasses = 6000;
    // The summary goes below the test's own folder, where its files can be counted.
    environment.insert("XDG_CACHE_HOME", dir.filePath("cache"));
    const double now = QKNow();
    {
        QKHistoryWriter history(dir.filePath("me.log").toStdString());
        QKHistoryEntry entry;
        entry.spelling = "two";
        for (int i = 0; i < kPasses; ++i) {
            entry.kind = QKAnswerKind::Shown;
            // The passes are 0.01 seconds apart, turned into days by 86400: the first lies 60
            // seconds before now, the last 0.01 seconds.
            entry.time = now - (kPasses - i) * 0.01 / 86400;
            // Every other pass is marked as due, to show that this mark alone makes no answer: the
            // recall stays at 0 of 0.
            entry.due = i % 2 == 0;
            ASSERT_TRUE(history.Append(entry));
        }
        // Changes to an item are no reviews either. Both entries keep the time of the last pass.
        for (const QKAnswerKind kind : {QKAnswerKind::Deleted, QKAnswerKind::ReWritten}) {
            entry.kind = kind;
            ASSERT_TRUE(history.Append(entry));
        }
        // The writer is closed, and its result checked, before another process reads the file.
        ASSERT_TRUE(history.Close().ok());
    }
    const std::string today = QDate::currentDate().toString(Qt::ISODate).toStdString();
    std::vector<std::string> texts;
    for (int reading = 0; reading < 2; ++reading) {
        const CliRun text = Cli({"stats", "me.wrd"});
        ASSERT_EQ(text.status, 0) << text.err;
        EXPECT_EQ(Line(text.out, "reviews today:"), "reviews today: 0");
        EXPECT_EQ(Line(text.out, "shown today:"), "shown today: " + std::to_string(kPasses));
        EXPECT_EQ(Line(text.out, "days in a row:"), "days in a row: 0");
        // With no answers there is nothing to divide by, so a dash stands in place of the
        // percentage.
        EXPECT_EQ(Line(text.out, "remembered when due"), "remembered when due, last 30 days: 0 of 0 (-)");
        EXPECT_EQ(Line(text.out, "  " + today), "  " + today + " 0 0 0 " + std::to_string(kPasses));
        texts.push_back(text.out);
        // One file after either reading means that the second adds no summary beside the first.
        EXPECT_EQ(QDir(dir.filePath("cache/QKLexorad/history")).entryList(QDir::Files).size(), 1)
            << "the summary is kept";

        const CliRun run = Cli({"stats", "me.wrd", "--json"});
        ASSERT_EQ(run.status, 0) << run.err;
        const QJsonObject stats = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
        EXPECT_EQ(stats["reviewsToday"].toInt(), 0);
        EXPECT_EQ(stats["shownToday"].toInt(), kPasses);
        EXPECT_EQ(stats["daysInARow"].toInt(), 0);
        EXPECT_EQ(stats["recall"].toObject(), (QJsonObject{{"answered", 0}, {"remembered", 0}}));
        EXPECT_EQ(stats["reviewsPerDay"].toArray()[29].toObject()["shown"].toInt(), kPasses);
    }
    // Comparing the whole texts also covers the lines that are not checked one by one above.
    EXPECT_EQ(texts[0], texts[1]);
}

TEST_F(CliStatsTest, ASetWithoutOrWithAForeignHistoryStillCounts) {
    ASSERT_EQ(Cli({"create", "me.wrd"}).status, 0);
    CliRun run = Cli({"stats", "me.wrd"});
    ASSERT_EQ(run.status, 0) << run.err;
    // A missing history is no error: the set is still counted and the status is 0.
    EXPECT_EQ(Line(run.out, "history:"), "history: none");
    EXPECT_EQ(Line(run.out, "reviews today:"), "reviews today: 0");

    Write("me.log", "a note, not a history");
    run = Cli({"stats", "me.wrd"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Only the 17 characters up to the space after "foreign" are fixed here; the rest of the line
    // is left open.
    EXPECT_EQ(Line(run.out, "history:").substr(0, 17), "history: foreign ");
    // A file that is no history is left byte for byte as it was.
    EXPECT_EQ(Bytes("me.log"), "a note, not a history");
    EXPECT_EQ(Cli({"stats", "me.wrd", "--json"}).status, 0);
    EXPECT_EQ(Cli({"stats", "me.wrd", "--json", "extra"}).status, 1);
}
