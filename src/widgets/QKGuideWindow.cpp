/*
 * Keeps at most one guide window: Open makes it when there is none, points it at the guide and
 * brings it to the front.
 */
#include "widgets/QKGuideWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QUrl>
#include <algorithm>

QKGuideWindow::QKGuideWindow() {
    setAttribute(Qt::WA_DeleteOnClose);
    setOpenExternalLinks(true);
    setReadOnly(true);
    setWindowTitle(QApplication::translate("QKGuideWindow", "QK Lexorad Operation Guide"));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        // On a free area of 1920 x 1080 this gives 900 x 810; on one 1000 wide, the width is 750.
        resize(std::min(900, room.width() * 3 / 4), room.height() * 3 / 4);
    }
}

QKGuideWindow& QKGuideWindow::Open(const QString& path) {
    // Closing deletes the window, and the QPointer then becomes null, so the next call makes a new
    // one instead of using a dangling pointer.
    static QPointer<QKGuideWindow> window;
    if (window.isNull())
        window = new QKGuideWindow;
    const QUrl source = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    if (window->source() != source)
        window->setSource(source);
    if (!QFileInfo::exists(path))
        window->setHtml(QApplication::translate("QKGuideWindow", "<p>The operation guide %1 is missing.</p>")
                            .arg(path.toHtmlEscaped()));
    window->show();
    window->raise();
    window->activateWindow();
    return *window;
}
