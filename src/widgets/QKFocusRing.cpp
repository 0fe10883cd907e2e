#include "widgets/QKFocusRing.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTimer>

namespace {

QKFocusRing* theRing = nullptr;

// The frame's place and shape come from its style: the white band outside the control and the black one
// inside it, whatever the application's style would make of a focus frame.
class QKRingStyle final : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin)
            return QKFocusRing::kBand;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        // Above the control, or the control would hide the band inside it.
        if (hint == SH_FocusFrame_AboveWidget)
            return 1;
        if (hint != SH_FocusFrame_Mask)
            return QProxyStyle::styleHint(hint, option, widget, returned);
        if (auto* mask = qstyleoption_cast<QStyleHintReturnMask*>(returned)) {
            const int band = 2 * QKFocusRing::kBand;
            const QRect all = option->rect;
            mask->region = QRegion(all).subtracted(QRegion(all.adjusted(band, band, -band, -band)));
        }
        return 1;
    }
};

} // namespace

void QKFocusRing::Start() {
    if (theRing != nullptr)
        return;
    theRing = new QKFocusRing();
    auto* style = new QKRingStyle();
    style->setParent(theRing);
    theRing->setStyle(style);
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

void QKFocusRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect all = rect();
    painter.fillRect(all, Qt::white);
    painter.fillRect(all.adjusted(kBand, kBand, -kBand, -kBand), Qt::black);
}
