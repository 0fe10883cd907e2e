/*
 * Opens the guide twice, then a file that does not exist, and judges each step by the plain text
 * of the one window.
 */
#include "widgets/QKGuideWindow.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Help needs neither a browser nor a launcher: the guide opens in a window of the program's own.
TEST(GuideWindow, ShowsTheGuideItselfAndOnlyOnce) {
    const QString guide = QStringLiteral(QK_OPERATION_GUIDE);
    QKGuideWindow& window = QKGuideWindow::Open(guide);
    EXPECT_TRUE(window.isVisible());
    const QString text = window.toPlainText();
    EXPECT_TRUE(text.contains(QLatin1String("Getting started"))) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("中文说明")));
    EXPECT_TRUE(window.openExternalLinks());
    EXPECT_EQ(&QKGuideWindow::Open(guide), &window) << "F1 again raises the window that is open";

    const QTemporaryDir empty;
    QKGuideWindow::Open(empty.filePath("missing.html"));
    // The text is read through the reference from the first call, so an Open that made a second
    // window would fail here.
    EXPECT_TRUE(window.toPlainText().contains(QLatin1String("missing.html"))) << "a missing guide is named";
    window.close();
    // Deletions put off until an event loop runs are carried out here, before the test ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
