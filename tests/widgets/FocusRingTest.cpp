// The ring that shows the keyboard's focus, across windows that come and go.

#include "widgets/QKFocusRing.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Two buttons in a window of their own, the first with the focus, the window active.
struct TwoButtons {
    explicit TwoButtons(QWidget* window)
        : first(new QPushButton("one", window)), second(new QPushButton("two", window)) {
        second->move(0, 40);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        first->setFocus();
    }
    QPushButton* first;
    QPushButton* second;
};

// The ring is drawn in the window of its control; a dialog that goes while the ring is in it takes that ring
// along, and the next window reached by keyboard still shows its focus.
TEST(FocusRing, OutlivesTheDialogsItWasDrawnIn) {
    QKFocusRing::Start();
    QWidget main;
    main.resize(200, 100);
    TwoButtons mainButtons(&main);
    for (int round = 0; round < 2; ++round) {
        auto dialog = std::make_unique<QDialog>(&main);
        TwoButtons dialogButtons(dialog.get());
        // The mark the toolkit sets on a window reached by keyboard; offscreen, the keys a test sends are
        // not the keyboard's.
        dialog->setAttribute(Qt::WA_KeyboardFocusChange);
        dialogButtons.second->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QKFocusRing::Around() == dialogButtons.second; }))
            << "round " << round;
        dialog.reset();

        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        main.setAttribute(Qt::WA_KeyboardFocusChange);
        mainButtons.second->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QKFocusRing::Around() == mainButtons.second; }))
            << "round " << round;
    }
}

} // namespace
