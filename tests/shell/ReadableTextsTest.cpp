// Every text of the windows readable whole with the fonts the program installs: the width of each label's,
// button's and list's text (QFontMetrics::horizontalAdvance) against the room its control gives it, in both
// languages, at the screen sizes learners use, in the states that show the longest values.

#include "input/LexoradInputManager.h"
#include "input/LexoradStageManager.h"
#include "language/QKStringTable.h"
#include "shell/QKLayout.h"
#include "sync/QKProcessObjects.h"
#include "support/MainFormFixture.h"
#include "widgets/QKDialogPrompts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOption>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <functional>

namespace {

QString WithoutAccessKey(QString caption) {
    static const QRegularExpression accessKey(QStringLiteral("&(.)"));
    return caption.replace(accessKey, QStringLiteral("\\1"));
}

// How wide the text that the control shows is: a word-wrapping label's longest word, a list's widest entry.
int TextAdvance(const QWidget* control) {
    const QFontMetrics metrics(control->font());
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        if (!label->wordWrap())
            return metrics.horizontalAdvance(label->text());
        int widest = 0;
        for (const QString& word : label->text().split(u' ', Qt::SkipEmptyParts))
            widest = std::max(widest, metrics.horizontalAdvance(word));
        return widest;
    }
    if (const auto* button = qobject_cast<const QPushButton*>(control))
        return metrics.horizontalAdvance(WithoutAccessKey(button->text()));
    const auto* combo = qobject_cast<const QComboBox*>(control);
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(combo->itemText(i)));
    return widest;
}

// The width the style gives the control's text.
int TextRoom(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        // A caption that fills the contents touches the button's edges: the style's margin stays free.
        QStyleOptionButton option;
        option.initFrom(button);
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width() -
               button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
    }
    const auto* combo = qobject_cast<const QComboBox*>(control);
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    // The entry is drawn a pixel in from each side of the field.
    return combo->style()
               ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
               .width() -
           2;
}

bool HasText(const QWidget* control) {
    return qobject_cast<const QLabel*>(control) != nullptr ||
           qobject_cast<const QPushButton*>(control) != nullptr ||
           qobject_cast<const QComboBox*>(control) != nullptr;
}

bool IsAbove(const QWidget* upper, const QWidget* lower) {
    const QObjectList& stack = upper->parentWidget()->children();
    return stack.indexOf(upper) > stack.indexOf(lower);
}

// Every visible label, button and list of the window shows its whole text, lies inside the window, and
// covers no control that its place did not cover already; over a memo it is stacked above it. placeOf gives
// a control's place before its text was fitted, or an empty rectangle where the window's places have no
// overlaps at all.
void ExpectReadable(const QWidget& window, const std::function<QRect(const QWidget*)>& placeOf,
                    const std::string& where) {
    std::vector<const QWidget*> shown;
    for (const QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(&window) && child->objectName() != "Image1")
            shown.push_back(child);
    int measured = 0;
    for (const QWidget* control : shown) {
        if (!HasText(control))
            continue;
        ++measured;
        const std::string name = where + " " + control->objectName().toStdString();
        EXPECT_LE(TextAdvance(control), TextRoom(control)) << name << " cuts its text";
        EXPECT_TRUE(window.rect().contains(control->geometry())) << name << " reaches out of the window";
        for (const QWidget* other : shown) {
            if (other == control || !control->geometry().intersects(other->geometry()) ||
                placeOf(control).intersects(placeOf(other)))
                continue;
            if (qobject_cast<const QPlainTextEdit*>(other) != nullptr)
                EXPECT_TRUE(IsAbove(control, other))
                    << name << " hides under " << other->objectName().toStdString();
            else
                ADD_FAILURE() << name << " covers " << other->objectName().toStdString();
        }
    }
    EXPECT_GT(measured, 3) << where;
}

QRect NoPlace(const QWidget*) {
    return {};
}

// Starts the test's windows in English or in Chinese, with the module the build makes.
class TranslatedTest : public MainFormTest {
protected:
    void StartIn(bool chinese) {
        language = chinese ? "Chinese" : "English";
        if (chinese) {
            ASSERT_TRUE(translator.load(QStringLiteral(QK_BUILT_CHS_MODULE)));
            QCoreApplication::installTranslator(&translator);
        }
    }
    void TearDown() override {
        QCoreApplication::removeTranslator(&translator);
        MainFormTest::TearDown();
    }

    QTranslator translator;
    std::string language;
};

struct Screen {
    bool chinese;
    QSize size;
};

std::string ScreenName(const Screen& s) {
    return std::string(s.chinese ? "Chinese" : "English") + std::to_string(s.size.width()) + "x" +
           std::to_string(s.size.height());
}

void PrintTo(const Screen& s, std::ostream* os) {
    *os << ScreenName(s);
}

class StudyScreenTextsTest : public TranslatedTest, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        TranslatedTest::SetUp();
        StartIn(GetParam().chinese);
    }
};

class WindowTextsTest : public TranslatedTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        TranslatedTest::SetUp();
        StartIn(GetParam());
    }
};

TEST_P(StudyScreenTextsTest, EveryTextShowsWhole) {
    OpenSet({{"apple", -60, 12}});
    TFormMain& f = Form(false);
    f.resize(GetParam().size);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ASSERT_EQ(f.Scales().horizontal, GetParam().size.width() / 798.0);
    const auto placeOf = [&f](const QWidget* control) {
        for (const QKDesignRow& row : QKDesignGeometry)
            if (control->objectName() == row.control)
                return QKScaledRect(row, f.Scales());
        return QRect();
    };
    const auto check = [&](const char* state) {
        QCoreApplication::processEvents(); // the room that changed texts ask for
        ExpectReadable(f, placeOf, ScreenName(GetParam()) + " " + state + ":");
    };

    f.DisplayItem();
    ASSERT_EQ(f.LabelNextStage->text(), "12");
    check("stage 12");
    records[0].stage = -5;
    f.DisplayItem();
    ASSERT_EQ(f.LabelNextStage->text(), "-5");
    check("stage -5");
    f.MemoWord->setPlainText("apple");
    f.ButtonSearchClick();
    ASSERT_EQ(f.ButtonSearch->text(), QKLoadString(QKStrContinue));
    check("search result");
    f.PopupMenuChangeLocale->trigger();
    check("language choice");
    f.hide();
}

TEST_P(WindowTextsTest, TheInputWindowAndTheStageEditorShowEveryTextWhole) {
    OpenSet({{"apple", -60}});
    TFormInputManager input(prompts);
    input.ShowFromMain();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&input));
    ASSERT_EQ(input.ComboBox1->count(), 13);
    QCoreApplication::processEvents();
    ExpectReadable(input, NoPlace, language + " input window:");
    input.hide();

    TFormStageManager editor(prompts);
    editor.ShowFromMain();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    ExpectReadable(editor, NoPlace, language + " stage editor:");
    EXPECT_EQ(editor.height(), 242) << "the row of buttons makes room sideways only";
}

// The window manager shows the title with the program's name added, beside the window's icon and three
// buttons, none narrower than the title's text is high, in the desktop's bold font.
void ExpectWholeTitle(const QWidget& window, int width) {
    QString title = window.windowTitle();
    const QString program = QApplication::applicationDisplayName();
    if (!title.endsWith(program))
        title += QStringLiteral(" \u2014 ") + program;
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    EXPECT_GE(width, metrics.horizontalAdvance(title) + 4 * metrics.height()) << title.toStdString();
}

TEST_P(WindowTextsTest, TheWindowsAndDialogsAreAsWideAsTheirTitles) {
    QApplication::setApplicationDisplayName(QString::fromLatin1(QKApplicationTitle));
    OpenSet({{"apple", -60}});
    TFormInputManager input(prompts);
    TFormStageManager editor(prompts);
    for (QKSecondaryForm* window : std::initializer_list<QKSecondaryForm*>{&input, &editor}) {
        window->ShowFromMain();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        ExpectWholeTitle(*window, window->width());
        window->hide();
    }

    QKDialogPrompts dialogs;
    // Each dialog is measured as it is shown, then closed as Escape closes it.
    const auto measured = [](const std::function<void()>& ask) {
        int width = 0;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            ExpectWholeTitle(*dialog, dialog->width());
            width = dialog->width();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        ask();
        EXPECT_GT(width, 0);
    };
    for (const auto& [caption, prompt] :
         {std::pair{QKStrSpeedCaption, QKStrSpeedPrompt}, std::pair{QKStrIdleCaption, QKStrIdlePrompt}})
        measured([&] { dialogs.InputText(nullptr, QKLoadString(caption), QKLoadString(prompt)); });
    measured(
        [&] { dialogs.Confirm(nullptr, QKLoadString(QKStrConfirmation), QKLoadString(QKStrAreYouSure)); });
    measured([&] { dialogs.Message(nullptr, QStringLiteral("OK")); });
    measured([&] { dialogs.Error(nullptr, QKLoadString(QKStrConfirmation), QStringLiteral("No")); });
    measured([&] {
        dialogs.AskAfterFailedSave(nullptr, QString::fromLatin1(QKApplicationTitle), QStringLiteral("No"));
    });
}

INSTANTIATE_TEST_SUITE_P(BothLanguagesThreeScreens, StudyScreenTextsTest,
                         ::testing::Values(Screen{false, {798, 570}}, Screen{false, {1280, 1024}},
                                           Screen{false, {1920, 1080}}, Screen{true, {798, 570}},
                                           Screen{true, {1280, 1024}}, Screen{true, {1920, 1080}}),
                         [](const auto& info) { return ScreenName(info.param); });

INSTANTIATE_TEST_SUITE_P(BothLanguages, WindowTextsTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Chinese" : "English"); });

} // namespace
