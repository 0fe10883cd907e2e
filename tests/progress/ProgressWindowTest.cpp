// The progress window as the learner reaches it: F2 on the study screen, the figures of the open set and
// its history, a history that cannot be read, and the picture saved as PNG.

#include "progress/QKBarChart.h"
#include "progress/QKProgressCharts.h"
#include "progress/QKProgressWindow.h"
#include "store/QKFileIO.h"
#include "store/QKHistoryFile.h"
#include "support/MainFormFixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

class ProgressWindowTest : public MainFormTest {
protected:
    // The study screen, shown and active, with the progress window as the program joins them.
    TFormMain& StudyScreen() {
        TFormMain& f = Form(false);
        window = new QKProgressWindow(prompts, &f);
        TFormMain::Companions companions;
        companions.showProgress = [this] { window->ShowFor(records, manager); };
        f.SetCompanions(companions);
        f.show();
        QApplication::setActiveWindow(&f);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        f.FormActivate();
        return f;
    }

    void PressF2(TFormMain& f) {
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QTest::keyClick(&f, Qt::Key_F2);
        ASSERT_TRUE(window->isVisible());
    }

    // Today's bar: Forgot, Remembered and GoodRemembered.
    static std::vector<double> Today(const QKBarChart& reviews) {
        std::vector<double> answers;
        for (const QKBarChartData::Series& series : reviews.Data().series)
            answers.push_back(series.values.back());
        return answers;
    }

    // The bars after the first one, which stands for what is due now.
    static double ForecastOfTheNextDays(const QKBarChart& forecast) {
        double total = 0;
        for (int day = 1; day < forecast.Data().categories.size(); ++day)
            total += forecast.Data().StackHeight(day);
        return total;
    }

    QKProgressWindow* window = nullptr; // the study screen owns it
};

} // namespace

TEST_F(ProgressWindowTest, F2ShowsTheSetAndItsAnswersAndOpensAgainUpToDate) {
    OpenSet({{"one", -60, 0}, {"two", -50, 2}, {"three", -40, 2}, {"four", 2 * 86400, 3}});
    // Each stage a day longer than usual, so that no answered item falls due again while the test runs.
    stages.Clear();
    stages.SetLoaded(true);
    for (const QKStage value : clsQKStages::DefaultValues())
        stages.Put(value + 1);
    // A due answer of yesterday makes today the second day in a row.
    QKHistoryEntry yesterday = QKHistoryEntry::Before(QKAnswerKind::Remembered, records[0], Now() - 1);
    yesterday.due = true;
    yesterday.After(1, Now());
    ASSERT_TRUE(manager.History().Append(yesterday));

    TFormMain& f = StudyScreen();
    f.ButtonForgot->click();     // one
    f.ButtonRemembered->click(); // two
    PressF2(f);

    EXPECT_EQ(window->windowTitle(), "Progress - me");
    EXPECT_EQ(window->LabelReviewsToday->text(), "Reviews today: 2");
    EXPECT_EQ(window->LabelStreak->text(), "Days in a row: 2");
    EXPECT_EQ(window->LabelRecall->text(), "Remembered when due: 67% (2 of 3)");
    EXPECT_EQ(window->LabelDueNow->text(), "Due now: 1") << "three";
    EXPECT_FALSE(window->LabelNote->isVisible());
    EXPECT_EQ(Today(*window->ChartReviews), (std::vector<double>{1, 1, 0}));
    EXPECT_FALSE(window->LabelShownToday->isVisible()) << "no show mode today";
    for (int stage = 0; stage < 13; ++stage)
        EXPECT_EQ(window->ChartStages->Data().StackHeight(stage), records.StageCount(stage))
            << "stage " << stage;
    EXPECT_EQ(ForecastOfTheNextDays(*window->ChartForecast), 3) << "one, two and four";

    // The window stays open beside the study screen; F2 there or here brings it up to date.
    f.ButtonRemembered->click(); // three
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_F2);
    EXPECT_EQ(window->LabelReviewsToday->text(), "Reviews today: 3");
    EXPECT_EQ(Today(*window->ChartReviews), (std::vector<double>{1, 2, 0}));
    EXPECT_EQ(window->LabelRecall->text(), "Remembered when due: 75% (3 of 4)");
    EXPECT_EQ(window->LabelDueNow->text(), "Due now: 0");
    EXPECT_EQ(ForecastOfTheNextDays(*window->ChartForecast), 4);
}

TEST_F(ProgressWindowTest, ShowModePassesAreNoReviewsAndStandApart) {
    OpenSet({{"one", -30}, {"two", -20}, {"three", -10}});
    QKHistoryEntry yesterday = QKHistoryEntry::Before(QKAnswerKind::Remembered, records[0], Now() - 1);
    yesterday.due = true;
    yesterday.After(1, Now());
    ASSERT_TRUE(manager.History().Append(yesterday));

    // Show mode D runs through the items by itself, each pass two ticks of its timer after the first.
    TFormMain& f = StudyScreen();
    f.PopuMemuSetLearningMethodFClick();
    f.PopuMemuSetLearningMethodDClick();
    constexpr int kPasses = 15;
    for (int tick = 0; tick < 2 * kPasses + 1; ++tick)
        f.Timer1Timer();
    f.PopuMemuSetLearningMethodFClick();
    PressF2(f);

    EXPECT_EQ(window->LabelReviewsToday->text(), "Reviews today: 0");
    EXPECT_TRUE(window->LabelShownToday->isVisible());
    EXPECT_EQ(window->LabelShownToday->text(), QStringLiteral("Shown in show mode today: %1").arg(kPasses));
    EXPECT_EQ(window->LabelStreak->text(), "Days in a row: 1") << "yesterday's answer alone";
    EXPECT_EQ(window->LabelRecall->text(), "Remembered when due: 100% (1 of 1)");
    EXPECT_EQ(Today(*window->ChartReviews), (std::vector<double>{0, 0, 0}));
}

TEST_F(ProgressWindowTest, AHistoryThatCannotBeReadIsNamedAndLeftAsItIs) {
    OpenSet({{"one", -60, 0}, {"two", 3600, 4}});
    const std::string foreign = "not a history of this program";
    ASSERT_TRUE(QKWriteFileAtomically(Path("me.log"), foreign).ok());
    TFormMain& f = StudyScreen();
    f.ButtonRemembered->click();
    PressF2(f);

    EXPECT_TRUE(window->LabelNote->isVisible());
    EXPECT_TRUE(window->LabelNote->text().contains(QString::fromStdString(Path("me.log"))))
        << window->LabelNote->text().toStdString();
    EXPECT_EQ(window->ChartReviews->Data().Highest(), 1) << "this computer's own history still counts";
    EXPECT_EQ(window->ChartStages->Data().StackHeight(1) + window->ChartStages->Data().StackHeight(4), 2)
        << "the items are shown all the same";
    EXPECT_EQ(QKReadFile(Path("me.log")).bytes, foreign);
}

TEST_F(ProgressWindowTest, WithoutASetTheWindowSaysSo) {
    TFormMain& f = StudyScreen();
    prompts.shown.clear();
    PressF2(f);
    EXPECT_TRUE(prompts.shown.isEmpty()) << "said in the window, not in a message box";
    EXPECT_EQ(window->LabelNote->text(), "No file set is open.");
    EXPECT_EQ(window->ChartStages->Data().Highest(), 0);
    EXPECT_EQ(window->windowTitle(), "Progress");
}

TEST_F(ProgressWindowTest, SavePictureWritesTheChartsAsOnePng) {
    OpenSet({{"one", -60, 0}, {"two", -50, 2}});
    TFormMain& f = StudyScreen();
    f.ButtonForgot->click();
    PressF2(f);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    const QString path = folder.filePath(QStringLiteral("progress.png"));
    prompts.files = {path};
    ASSERT_TRUE(window->ButtonSavePictureClick());
    EXPECT_EQ(prompts.proposedFileNames.last(),
              folder.filePath("me-progress-" +
                              QKProgressCharts::DateOf(window->Figures().today).toString(Qt::ISODate) +
                              ".png"))
        << "beside the set, named after it and the day";
    QImage saved;
    ASSERT_TRUE(saved.load(path, "PNG"));
    EXPECT_EQ(saved.size(), window->Picture().size());
    for (const QKBarChart* chart :
         {window->ChartForecast, window->ChartStages, window->ChartReviews, window->ChartRecall})
        EXPECT_TRUE(window->PictureArea()->rect().contains(chart->geometry())) << "all four charts are in it";
    // Today's bar holds one forgotten answer and nothing else.
    const QRect today = window->ChartReviews->PaintedBars().back();
    ASSERT_FALSE(today.isEmpty());
    const QPoint middle = window->ChartReviews->mapTo(window->PictureArea(), today.center());
    EXPECT_EQ(saved.pixel(middle) & 0xFFFFFF, 0xD9534Fu);

    // A folder that is not there: told, with the name, and nothing written.
    const QString nowhere = folder.filePath(QStringLiteral("no such folder/progress.png"));
    prompts.files = {nowhere};
    prompts.shown.clear();
    EXPECT_FALSE(window->ButtonSavePictureClick());
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(prompts.shown[0].contains(nowhere)) << prompts.shown[0].toStdString();
    EXPECT_FALSE(QFile::exists(nowhere));

    prompts.files = {QString()};
    EXPECT_FALSE(window->ButtonSavePictureClick()) << "cancelled";
}
