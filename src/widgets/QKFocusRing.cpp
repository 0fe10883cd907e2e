#include "widgets/QKFocusRing.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QTimer>

namespace {

QKFocusRing* theRing = nullptr;

} // namespace

void QKFocusRing::Start() {
    if (theRing != nullptr)
        return;
    theRing = new QKFocusRing();
    theRing->setAttribute(Qt::WA_TransparentForMouseEvents);
    qApp->installEventFilter(theRing);
    QObject::connect(qApp, &QApplication::focusChanged, theRing, [] { theRing->Follow(); });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
        delete theRing;
        theRing = nullptr;
    });
}

QWidget* QKFocusRing::Around() {
    return theRing != nullptr && theRing->widget() != nullptr && theRing->isVisible() ? theRing->widget()
                                                                                      : nullptr;
}

bool QKFocusRing::eventFilter(QObject* watched, QEvent* event) {
    // A click ends the keyboard's turn in its window (the toolkit itself never does), and the toolkit marks
    // a window as reached by keyboard only after the key has been delivered; the ring looks again right
    // after either.
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType())
        static_cast<QWidget*>(watched)->window()->setAttribute(Qt::WA_KeyboardFocusChange, false);
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress ||
        event->type() == QEvent::Shortcut)
        QTimer::singleShot(0, this, &QKFocusRing::Follow);
    // The frame's own following of its control; the whole program's events pass here too.
    return watched == widget() && QFocusFrame::eventFilter(watched, event);
}

void QKFocusRing::Follow() {
    QWidget* focused = QApplication::focusWidget();
    QWidget* window = focused != nullptr ? focused->window() : nullptr;
    const bool shown = focused != nullptr && focused != window && focused->isVisible() &&
                       !window->windowFlags().testFlag(Qt::Popup) &&
                       window->testAttribute(Qt::WA_KeyboardFocusChange);
    QWidget* target = shown ? focused : nullptr;
    if (widget() != target)
        setWidget(target);
}

void QKFocusRing::resizeEvent(QResizeEvent* event) {
    QFocusFrame::resizeEvent(event);
    // The style's mask keeps only the margin outside the control; the black band inside it is the ring's
    // too.
    const int band = 2 * kBand;
    setMask(QRegion(rect()).subtracted(QRegion(rect().adjusted(band, band, -band, -band))));
}

void QKFocusRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect all = rect();
    painter.fillRect(all, Qt::white);
    painter.fillRect(all.adjusted(kBand, kBand, -kBand, -kBand), Qt::black);
}
