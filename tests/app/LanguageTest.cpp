// The interface language of a start: the Chinese module the build compiles, found beside a program file in
// the test's folder by the stored choice or by the user's language, and the texts the windows then show.

#include "clipboard/QKClipboardHearing.h"
#include "decks/QKDeckItems.h"
#include "decks/QKFileKind.h"
#include "input/LexoradDeckImport.h"
#include "input/LexoradInputManager.h"
#include "input/LexoradStageManager.h"
#include "language/QKLanguage.h"
#include "language/QKStringTable.h"
#include "progress/QKBarChart.h"
#include "progress/QKProgressCharts.h"
#include "progress/QKProgressWindow.h"
#include "support/MainFormFixture.h"
#include "widgets/QKFileDialogModel.h"
#include "widgets/QKPicture.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

namespace {

// Each pair holds one text in both languages, so a start can be checked either way. The Chinese
// button keeps the English access key in brackets at its end, as F cannot be marked inside the
// Chinese word.
const QString kForgotEnglish = QStringLiteral("&Forgot");
const QString kForgotChinese = QStringLiteral("忘记(&F)");
const QString kNoDataFilesEnglish =
    QStringLiteral("No parameters specified, please open an old user data file or create a new one.");
const QString kNoDataFilesChinese =
    QStringLiteral("启动时未指定用户数据文件，请打开已有的用户数据文件，或者新建一个。");

// The translator lives in the fixture so that a failed expectation still leaves the next test in English.
class LanguageTest : public MainFormTest {
protected:
    // Runs after a failed ASSERT too. The translators and the default locale belong to the whole
    // process, so they are put back before the base fixture takes its own things down. Removing a
    // translator that was not installed does nothing, so a test that installed none needs no case
    // of its own.
    void TearDown() override {
        QCoreApplication::removeTranslator(&qtTranslator);
        QCoreApplication::removeTranslator(&translator);
        QLocale::setDefault(userLocale);
        MainFormTest::TearDown();
    }

    // A program file in the test's folder, with the module the build made copied beside it on request.
    QString Program(bool moduleBeside) {
        // Only the path is made up; no file of that name is written. What matters is the folder it
        // points into and the name the module shares with it.
        const QString program = folder.filePath(QStringLiteral("QKLexorad"));
        if (moduleBeside) {
            // QFile::copy does not overwrite, so a second call with true in the same test would
            // fail here. It is an EXPECT because an ASSERT cannot stand in a function that returns
            // a value.
            EXPECT_TRUE(QFile::copy(QStringLiteral(QK_BUILT_CHS_MODULE),
                                    folder.filePath(QStringLiteral("QKLexorad.CHS"))));
        }
        return program;
    }

    // Tells whether a module was loaded, and installs the translator only then, so that false
    // leaves the texts in English. Windows whose Chinese texts are checked must be built after
    // this call.
    bool Start(const QString& program, const QLocale& user) {
        const bool loaded = QKLoadLanguageModule(translator, program, user);
        if (loaded)
            QCoreApplication::installTranslator(&translator);
        return loaded;
    }

    QTranslator translator;
    QTranslator qtTranslator;
    // A QLocale made without arguments copies the default at that moment. The fixture is built
    // before the test body runs, so this holds the locale from before a test changes it.
    const QLocale userLocale;
};

// One start: the first choice, whether the module is there, the user's locale, and whether the
// windows should then be Chinese.
struct StartCase {
    const char* name;
    const char* stored; // empty: no choice stored for the program
    bool moduleBeside;
    const char* user;
    bool chinese;
};

// Names the case in the test's output instead of its bytes.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class LanguageStartTest : public LanguageTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(LanguageStartTest, TheStartPicksTheLanguageOfTheWindows) {
    const StartCase& c = GetParam();
    const QString program = Program(c.moduleBeside);
    // An empty choice writes nothing at all, so these cases run with no stored choice rather than
    // with an empty one. The check below then expects an empty string back.
    if (*c.stored != '\0')
        WriteLocaleOverride(program, QString::fromLatin1(c.stored));
    ASSERT_EQ(QKStoredLanguage(program), QString::fromLatin1(c.stored));

    // The result of the load and the texts shown are checked apart: a module could load and still
    // leave a window or the string table in English.
    EXPECT_EQ(Start(program, QLocale(QString::fromLatin1(c.user))), c.chinese);
    TFormMain& f = Form(false);
    EXPECT_EQ(f.ButtonForgot->text(), c.chinese ? kForgotChinese : kForgotEnglish);
    EXPECT_EQ(QKLoadString(QKStrNoDataFiles), c.chinese ? kNoDataFilesChinese : kNoDataFilesEnglish);

    // Messages from building the form are dropped, so the list compared below holds what
    // FormActivate alone shows. Comparing the whole list also catches a message shown twice.
    prompts.shown.clear();
    f.FormActivate();
    EXPECT_EQ(prompts.shown, QStringList{c.chinese ? kNoDataFilesChinese : kNoDataFilesEnglish});
    // The language choice starts at the language of the interface, told by the label's translation.
    f.PopupMenuChangeLocale->trigger();
    EXPECT_EQ(f.ComboBoxSetLocale->currentText(), c.chinese ? "简体中文" : "American English");
}

// The stored choice goes first and the user's language second. With ENU stored no module fits it,
// so zh_CN still leads to the CHS module and Chinese, while en_US finds none and stays English. In
// the last case both ways lead to CHS, but the file is absent. The names become test names, so
// they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Starts, LanguageStartTest,
    ::testing::Values(StartCase{"StoredChineseForAnEnglishUser", "CHS", true, "en_US", true},
                      StartCase{"StoredEnglishHasNoModule", "ENU", true, "en_US", false},
                      StartCase{"StoredEnglishThenTheChineseUsersModule", "ENU", true, "zh_CN", true},
                      StartCase{"NothingStoredForAChineseUser", "", true, "zh_CN", true},
                      StartCase{"NothingStoredForAnEnglishUser", "", true, "en_US", false},
                      StartCase{"NoModuleBesideTheProgram", "CHS", false, "zh_CN", false}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// Every text a window shows, by the name of the object that shows it.
QMap<QString, QString> TextsOf(const QWidget& window) {
    // Keys look like "ButtonForgot.text". A map keeps them sorted, so the keys of two languages
    // can be compared as lists.
    QMap<QString, QString> texts;
    const auto keep = [&texts](const QObject* object, const char* what, const QString& text) {
        // Objects without a name cannot be matched between two languages and are left out. Empty
        // texts are left out too, so a text that is lost in one language shows up as a missing
        // key.
        if (!object->objectName().isEmpty() && !text.isEmpty())
            texts.insert(object->objectName() + '.' + what, text);
    };
    keep(&window, "windowTitle", window.windowTitle());
    // The search goes through all levels of children. Menus are widgets and are found here; the
    // kinds tested below do not overlap, so the order of the branches does not matter.
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        keep(widget, "toolTip", widget->toolTip());
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            keep(button, "text", button->text());
        else if (const auto* label = qobject_cast<const QLabel*>(widget))
            keep(label, "text", label->text());
        else if (const auto* memo = qobject_cast<const QPlainTextEdit*>(widget))
            keep(memo, "text", memo->toPlainText());
        else if (const auto* menu = qobject_cast<const QMenu*>(widget))
            keep(menu, "title", menu->title());
    }
    // Actions are not widgets, so the loop above does not meet them.
    for (const QAction* action : window.findChildren<QAction*>()) {
        keep(action, "text", action->text());
        keep(action, "statusTip", action->statusTip());
    }
    return texts;
}

// The windows beside the main one, built together for one language. They are given the main
// window's address, so an object of this type must be gone before that window is.
struct Windows {
    explicit Windows(TFormMain& main, QKPrompts& prompts)
        : input(prompts, &main), stages(prompts, &main), progress(prompts, &main), decks(prompts, &main, {}) {
    }
    // The main window's keys stay as they are; the others get their window's name and a slash in
    // front, so objects of the same name in two windows do not overwrite each other.
    QMap<QString, QString> Texts(const TFormMain& main) const {
        QMap<QString, QString> texts = TextsOf(main);
        for (const QWidget* window :
             {static_cast<const QWidget*>(&input), static_cast<const QWidget*>(&stages),
              static_cast<const QWidget*>(&progress), static_cast<const QWidget*>(&decks)})
            for (const auto [key, text] : TextsOf(*window).asKeyValueRange())
                texts.insert(window->objectName() + '/' + key, text);
        return texts;
    }
    TFormInputManager input;
    TFormStageManager stages;
    QKProgressWindow progress;
    TFormDeckImport decks;
};

TEST_F(LanguageTest, EveryTextOfTheWindowsIsChineseAndKeepsItsAccessKey) {
    QMap<QString, QString> english;
    {
        // The English texts are read first, while no translator is installed. The temporary
        // Windows ends with its statement, before the reset destroys the main window it points to,
        // and the block keeps the reference from being used afterwards.
        TFormMain& f = Form(false);
        english = Windows(f, prompts).Texts(f);
        form.reset();
    }
    const QString program = Program(true);
    // The user is English, so Chinese can come from the stored choice alone.
    WriteLocaleOverride(program, QStringLiteral("CHS"));
    ASSERT_TRUE(Start(program, QLocale(QStringLiteral("en_US"))));
    TFormMain& f = Form(false);
    const QMap<QString, QString> chinese = Windows(f, prompts).Texts(f);

    // Fails for a text that is empty in one language only, since TextsOf keeps no key for it.
    ASSERT_EQ(chinese.keys(), english.keys());
    // Without a lower bound the loop below would pass on an empty map.
    ASSERT_GT(english.size(), 60) << "the windows' texts were not found";
    const QRegularExpression latinLetter(QStringLiteral("[A-Za-z]"));
    const QRegularExpression hanCharacter(QStringLiteral("\\p{Han}"));
    const QRegularExpression accessKey(QStringLiteral("&([^&])"));
    for (const auto [key, text] : english.asKeyValueRange()) {
        // Numbers, dates and the program's name are the same in every language.
        if (!text.contains(latinLetter) || text == "QK Lexorad")
            continue;
        const QString translated = chinese.value(key);
        EXPECT_TRUE(translated.contains(hanCharacter))
            << key.toStdString() << ": " << translated.toStdString();
        // For "&Forgot" the match captures F, so the Chinese must end in "(&F)". A small letter,
        // as in "E&xit", is expected as a capital: "(&X)". Nothing may follow the closing bracket.
        const QRegularExpressionMatch letter = accessKey.match(text);
        if (letter.hasMatch()) {
            EXPECT_TRUE(translated.endsWith("(&" + letter.captured(1).toUpper() + ')'))
                << key.toStdString() << ": " << translated.toStdString();
        } else {
            // A key that only the Chinese text has would be a shortcut the English window does not
            // offer.
            EXPECT_FALSE(translated.contains(accessKey))
                << key.toStdString() << ": " << translated.toStdString();
        }
    }
}

TEST_F(LanguageTest, TheProgressPicturesAreChineseToTheirDates) {
    // The set has to be open before ShowFor, which takes the records and the manager from the
    // fixture. Its one item is the 1 that the label counts as due.
    OpenSet({{"apple", -60}});
    const QString program = Program(true);
    WriteLocaleOverride(program, QStringLiteral("CHS"));
    ASSERT_TRUE(Start(program, QLocale(QStringLiteral("en_US"))));
    TFormMain& f = Form(false);
    QKProgressWindow progress(prompts, &f);
    progress.ShowFor(records, manager);

    EXPECT_EQ(progress.windowTitle(), "学习进度 - me");
    EXPECT_EQ(progress.LabelDueNow->text(), "已到期：1");
    const QRegularExpression hanCharacter(QStringLiteral("\\p{Han}"));
    for (const QKBarChart* chart :
         {progress.ChartForecast, progress.ChartStages, progress.ChartReviews, progress.ChartRecall}) {
        // Titles and series names are checked for Chinese characters only, so their wording can
        // change without touching this test.
        EXPECT_TRUE(chart->Data().title.contains(hanCharacter)) << chart->Data().title.toStdString();
        for (const QKBarChartData::Series& series : chart->Data().series)
            EXPECT_TRUE(series.name.contains(hanCharacter)) << series.name.toStdString();
    }
    // The exact word is expected here, and for the last day of the reviews only the form, such as
    // 3月7日 or 12月31日, so the result does not depend on the day the test runs.
    EXPECT_EQ(progress.ChartForecast->Data().categories[0], "现在");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{1,2}月\\d{1,2}日$"))
                    .match(progress.ChartReviews->Data().categories.back())
                    .hasMatch())
        << progress.ChartReviews->Data().categories.back().toStdString();
    progress.close();
}

TEST_F(LanguageTest, ADeckIsRefusedAndCountedInChinese) {
    const QString program = Program(true);
    ASSERT_TRUE(Start(program, QLocale(QStringLiteral("zh_CN"))));
    const QString picture = folder.filePath(QStringLiteral("photo.png"));
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is given because the bytes contain zeros: taken as a C string they would end
    // after the first eight. The file is closed before it is looked at, so that all 16 bytes are
    // in it.
    file.write("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    file.close();
    // The message names the file without its folder, though the full path is passed in.
    EXPECT_EQ(QKNotImportable(picture, QKRecogniseFile(picture)),
              "photo.png 是一张 PNG 图片，不是 Anki 卡组包、KVTML 单词表或文本文件；没有导入任何内容。");
    // The text does not follow the order of the values: the third, 1, is told last, after the 3
    // skipped notes, and the final 0 gets no part of its own.
    EXPECT_EQ(QKDeckResultText({40, 2, 1, 3, 0}),
              "已添加条目：40；已存在：2；跳过的笔记：3（未启用：3）；已暂停、作为新条目导入的卡片：1。");
}

TEST_F(LanguageTest, TheClipboardReaderTellsWhatItCannotHearInChinese) {
    ASSERT_TRUE(Start(Program(true), QLocale(QStringLiteral("zh_CN"))));
    // The note is asked for directly, so the test does not need a desktop with this limit.
    EXPECT_EQ(QKClipboardHearing::FocusOnlyNote(),
              QStringLiteral("在此桌面上，“朗读剪贴板”只能听到 QK Lexorad 为活动窗口时复制的内容。"));
}

TEST_F(LanguageTest, TheInputWindowAsksAndWarnsInChinese) {
    OpenSet({});
    const QString program = Program(true);
    ASSERT_TRUE(Start(program, QLocale(QStringLiteral("zh_CN"))));
    // Installing a translator does not change the default locale, so it is set as well; TearDown
    // puts it back.
    QLocale::setDefault(QLocale(QStringLiteral("zh_CN")));
    TFormMain& f = Form(false);
    TFormInputManager input(prompts, &f);

    const QString gbk = folder.filePath(QStringLiteral("gbk.txt"));
    QFile file(gbk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xB0\xA1\tq\ta\r\n");
    file.close();
    prompts.shown.clear();
    // The file and the encoding are laid ready before the click, which asks for both.
    prompts.files = {gbk};
    prompts.chosenEncodings = {QStringLiteral("GBK")};
    input.ButtonOpenFileClick();
    EXPECT_EQ(prompts.shown,
              QStringList{QStringLiteral("gbk.txt 的第 1 行不是 UTF-8 文本。请选择该文件所用的编码：")});
    EXPECT_EQ(prompts.proposedEncodings, QStringList{QStringLiteral("GBK")})
        << "the legacy encoding of China";
    EXPECT_EQ(input.Memo1->toPlainText(), QStringLiteral("啊\tq\ta"));

    QStringList lines;
    // Makes 4326 good lines, w1 to w4326, so the bad line appended below is number 4327, large
    // enough for the message to need a thousands separator. Its fifth field, 2x, is the one
    // refused.
    for (int i = 1; i < 4327; ++i)
        lines << QStringLiteral("w%1\tq\ta").arg(i);
    input.Memo1->setPlainText(lines.join(u'\n') + QStringLiteral("\nbad\tq\ta\t\t2x"));
    input.EditWordsLimitation->setText(QStringLiteral("0"));
    prompts.shown.clear();
    input.ButtonSaveFileClick();
    EXPECT_EQ(prompts.shown, QStringList{QStringLiteral("QK Lexorad: 第 4,327 行：“2x”不是有效的整数值")});
}

TEST_F(LanguageTest, QtsOwnTextsComeInTheLanguageOfTheModule) {
    // Asked before Start, while the module's translator is still empty: Qt's catalogue must not
    // load on its own and mix two languages.
    ASSERT_FALSE(QKLoadQtCatalogue(qtTranslator, translator)) << "no module, so English all through";
    ASSERT_TRUE(Start(Program(true), QLocale(QStringLiteral("zh_CN"))));
    ASSERT_TRUE(QKLoadQtCatalogue(qtTranslator, translator));
    // Loading does not install. This comes before the message box and the file dialog are built,
    // so they are made with the Chinese texts.
    QCoreApplication::installTranslator(&qtTranslator);

    QMessageBox box(QMessageBox::Warning, QStringLiteral("QK Lexorad"), QStringLiteral("?"),
                    QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("是(&Y)"));
    EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("否(&N)"));

    QFileDialog dialog;
    // A dialog of the platform would not have Qt's own labels, which are looked up by object name
    // below.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const QRegularExpression hanCharacter(QStringLiteral("\\p{Han}"));
    for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
        const auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_TRUE(label->text().contains(hanCharacter)) << name << ": " << label->text().toStdString();
    }
}

// Texts that come from elsewhere than the string table (the machine's locale, espeak-ng, Qt's file model, the
// picture readers) read in the learner's language too.
TEST_F(LanguageTest, DatesTypesVoicesAndPictureErrorsFollowTheInterfaceLanguage) {
    ASSERT_TRUE(Start(Program(true), QLocale(QStringLiteral("zh_CN"))));
    // Start brings the texts only; this call moves the default locale to the module's language, as
    // the next line checks.
    QKUseLanguageLocale(translator);
    EXPECT_EQ(QLocale().language(), QLocale::Chinese);
    EXPECT_EQ(TFormMain::VoiceName(QStringLiteral("English (Caribbean)")), QStringLiteral("英语（加勒比）"));
    EXPECT_EQ(TFormMain::VoiceName(QStringLiteral("Klingon")), QStringLiteral("Klingon"))
        << "unknown: as it is";
    const QRegularExpression han(QStringLiteral("\\p{Han}"));
    const QRegularExpression latinLetter(QStringLiteral("[A-Za-z]"));
    // The test makes no such file, since only the error text is wanted.
    EXPECT_TRUE(QKLoadPicture(QStringLiteral("notes.xyz")).error.contains(han));

    const QTemporaryDir files;
    ASSERT_TRUE(QDir(files.path()).mkdir(QStringLiteral("sub")));
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(QK_SOURCE_DIR "/doc/study-screen.png"), files.filePath("study.png")));
    // The model is declared before the proxy that reads it, so it is destroyed after it.
    QFileSystemModel model;
    QKFileDialogModel listed;
    listed.setSourceModel(&model);
    const QModelIndex root = listed.mapFromSource(model.setRootPath(files.path()));
    // QFileSystemModel reads a folder in the background, so the rows arrive later. Two are
    // expected: the folder sub and the picture.
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed.rowCount(root) == 2; }));
    for (int row = 0; row < 2; ++row) {
        const QString name = listed.index(row, 0, root).data().toString();
        // Columns 2 and 3 are the type and the date of Qt's file model. The folder and the picture
        // give two different types to check.
        const QString type = listed.index(row, 2, root).data().toString();
        const QString date = listed.index(row, 3, root).data().toString();
        EXPECT_TRUE(type.contains(han)) << name.toStdString() << ": " << type.toStdString();
        EXPECT_FALSE(date.contains(latinLetter)) << name.toStdString() << ": " << date.toStdString();
        // The expected date is built from the model's own time with a locale named outright, so it
        // would not go wrong together with the default locale.
        EXPECT_EQ(date, QLocale(QLocale::Chinese, QLocale::China)
                            .toString(model.lastModified(listed.mapToSource(listed.index(row, 0, root))),
                                      QLocale::ShortFormat));
    }
}

} // namespace
