// The study screen as assistive technology and the keyboard alone meet it: Qt's accessible interfaces of
// the window under the offscreen platform (roles, names, relations, and the notification that tells a reader
// the new question when the shown item changes), the tab order, where the focus is after an answer, and the
// ring that shows it. The offscreen platform has no accessibility bus, so the events themselves are heard on
// the real bus by screen_reader_atspi.

#include "support/MainFormFixture.h"
#include "widgets/QKAccessibility.h"
#include "widgets/QKFocusRing.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

QAccessibleInterface* Of(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

std::vector<QObject*> Related(QObject* object, QAccessible::Relation relation) {
    std::vector<QObject*> related;
    for (const auto& [other, kind] : Of(object)->relations(relation))
        related.push_back(other->object());
    return related;
}

class AccessibilityTest : public MainFormTest {
protected:
    TFormMain& ShownForm() {
        OpenSet({{"apple", -40}, {"banana", -30}, {"cherry", -20}, {"date", -10}});
        TFormMain& f = Form(false);
        f.show();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        f.DisplayItem();
        QCoreApplication::processEvents();
        return f;
    }
};

TEST_F(AccessibilityTest, TheWindowIsANamedFrameWithNamedPanesAndCaptionedFigures) {
    TFormMain& f = ShownForm();
    QAccessibleInterface* window = Of(&f);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("QK Lexorad"));

    const struct {
        QPlainTextEdit* pane;
        QLabel* caption;
        const char* name;
        const char* description;
    } panes[] = {{f.MemoWord, f.LabelSpelling, "Spelling", "Spelling Memo"},
                 {f.MemoQuestion, f.LabelQuestion, "Question", "Question Memo"},
                 {f.MemoAnswer, f.LabelMeaning, "Meaning", "Meaning Memo"}};
    for (const auto& p : panes) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(Of(p.pane)->role(), QAccessible::EditableText);
        EXPECT_EQ(Of(p.pane)->text(QAccessible::Name), QString::fromLatin1(p.name));
        EXPECT_EQ(Of(p.pane)->text(QAccessible::Description), QString::fromLatin1(p.description));
        EXPECT_EQ(Related(p.pane, QAccessible::Label), std::vector<QObject*>{p.caption});
    }
    for (const auto& [caption, figure] :
         {std::pair{f.LabelTotal, f.LabelTotalRecords}, std::pair{f.LabelCurrent, f.LabelItemID},
          std::pair{f.LabelLearned, f.LabelLearnedRecords},
          std::pair{f.LabelSLeft[12], f.LabelStageRecords[12]},
          std::pair{f.LabelRecentStage, f.LabelNextStage}, std::pair{f.LabelRecentTime, f.LabelNextTime}}) {
        EXPECT_EQ(Related(figure, QAccessible::Label), std::vector<QObject*>{caption})
            << figure->objectName().toStdString() << " has no caption";
    }

    // The language choice is in the tree only while it is shown.
    const auto listed = [&](QObject* control) { return window->indexOfChild(Of(control)) >= 0; };
    EXPECT_FALSE(listed(f.ComboBoxSetLocale));
    EXPECT_FALSE(listed(f.LabelSetLocale));
    EXPECT_TRUE(listed(f.MemoQuestion));
    f.PopupMenuChangeLocale->trigger();
    EXPECT_TRUE(listed(f.ComboBoxSetLocale));
    for (int i = 0; i < window->childCount(); ++i)
        EXPECT_EQ(window->indexOfChild(window->child(i)), i);
}

TEST_F(AccessibilityTest, AnAnswerTellsTheNewQuestionWhereTheFocusStays) {
    QKFocusRing::Start();
    TFormMain& f = ShownForm();
    // What a reader is told: the notification that appears on the window.
    const auto told = [&f] {
        auto* announcement = f.findChild<QKAnnouncement*>();
        EXPECT_EQ(Of(announcement)->role(), QAccessible::Notification);
        return announcement->isVisible() ? Of(announcement)->text(QAccessible::Name) : QString();
    };
    ASSERT_EQ(f.MemoQuestion->toPlainText(), QStringLiteral("question of apple"));

    // By access key: the button pressed takes the focus and keeps it, shown by the ring, and the reader is
    // told the next question there.
    QTest::keyClick(&f, Qt::Key_R, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.MemoQuestion->toPlainText() == "question of banana"; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f.ButtonRemembered);
    EXPECT_EQ(QKFocusRing::Around(), f.ButtonRemembered);
    EXPECT_EQ(told(), QStringLiteral("Question: question of banana"));
    // The ring: two pixels of white just outside the button, two of black just inside, along its edges.
    const QImage shown = f.grab().toImage();
    const QRect button = f.ButtonRemembered->geometry();
    const QPoint middleOfTop(button.center().x(), button.top());
    for (const auto& [dy, colour] : {std::pair{-2, Qt::white}, std::pair{-1, Qt::white},
                                     std::pair{0, Qt::black}, std::pair{1, Qt::black}})
        EXPECT_EQ(shown.pixelColor(middleOfTop + QPoint(0, dy)), QColor(colour)) << dy;

    // By Tab and Space: the focus stays on the button, and the next Tab goes on from it.
    f.ButtonForgot->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f.ButtonRemembered);
    QTest::keyClick(f.ButtonRemembered, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.MemoQuestion->toPlainText() == "question of cherry"; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f.ButtonRemembered);
    EXPECT_EQ(told(), QStringLiteral("Question: question of cherry"));
    QTest::keyClick(f.ButtonRemembered, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.ButtonGoodRemembered);

    // A click moves no ring into view for a learner with the mouse.
    QTest::mouseClick(f.ButtonRemembered, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.MemoQuestion->toPlainText() == "question of date"; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(QKFocusRing::Around(), nullptr);
}

TEST_F(AccessibilityTest, TabReachesThePanesAndGoesOnFromThem) {
    TFormMain& f = ShownForm();
    f.setFocus();
    std::vector<QWidget*> reached;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.push_back(QApplication::focusWidget());
    }
    const std::vector<QWidget*> expected = {f.MemoWord,     f.MemoQuestion,  f.MemoAnswer,
                                            f.ButtonSearch, f.ButtonReWrite, f.ButtonSave};
    EXPECT_EQ(reached, expected);
    // Tab took no character into a pane.
    EXPECT_EQ(f.MemoQuestion->toPlainText(), QStringLiteral("question of apple"));
}

} // namespace
