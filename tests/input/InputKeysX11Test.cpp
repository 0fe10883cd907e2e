// Runs under an X server of its own: the learner's keys and clicks come from another process, as real input
// does, so focus, shortcuts and mnemonics are those of a real window.
#include "InputWindowsFixture.h"
#include "input/LexoradInputManager.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>

namespace {

constexpr int kPatience = 30000; // ms; a wait for a condition, not a limit on how fast it must be

bool Xdotool(const QStringList& arguments) {
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

bool ClickAt(const QWidget* widget) {
    const QPoint at = widget->mapToGlobal(widget->rect().center());
    return Xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
}

using InputWindowKeys = InputWindowsTest;

TEST_F(InputWindowKeys, TypedLinesGoIntoTheMemoAndAltSSavesThem) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    mainWindow.show();
    TFormInputManager form(prompts, &mainWindow);
    form.ShowFromMain();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == form.Memo1; }, kPatience));

    ASSERT_TRUE(Xdotool({QStringLiteral("type"), QStringLiteral("pear\tfruit\tgreen")}));
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    ASSERT_TRUE(Xdotool({QStringLiteral("type"), QStringLiteral("plum\tfruit\tpurple")}));
    const QString typed = QStringLiteral("pear\tfruit\tgreen\nplum\tfruit\tpurple");
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.Memo1->toPlainText() == typed; }, kPatience))
        << form.Memo1->toPlainText().toStdString();

    // Ctrl+A selects the memo even from the words limit.
    ASSERT_TRUE(ClickAt(form.EditWordsLimitation));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.EditWordsLimitation->hasFocus(); }, kPatience));
    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.Memo1->hasFocus(); }, kPatience));
    EXPECT_EQ(form.Memo1->textCursor().selectedText(),
              QString(typed).replace(u'\n', QChar::ParagraphSeparator));

    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("alt+s")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return records.Count() == 2; }, kPatience));
    EXPECT_EQ(form.EditInputedCount->text(), QStringLiteral("2"));
    EXPECT_EQ(RecordsOnDisk(), 2U);
    EXPECT_TRUE(form.Memo1->toPlainText().isEmpty());

    ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("alt+x")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.isVisible() && mainWindow.isVisible(); }, kPatience));
}

} // namespace
