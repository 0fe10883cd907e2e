#include "widgets/QKFocusRing.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTimer>

namespace {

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

// Follows the focus for the whole program. The ring it draws lives in the window of its control and goes
// with that window (a dialog closed and deleted takes it along); a new one is made when one is needed again.
class QKRingKeeper final : public QObject {
public:
    explicit QKRingKeeper(QObject* parent) : QObject(parent) {}
    ~QKRingKeeper() override { delete m_ring; }

    QWidget* Around() const {
        return m_ring != nullptr && m_ring->widget() != nullptr && m_ring->isVisible() ? m_ring->widget()
                                                                                       : nullptr;
    }

    void Follow() {
        QWidget* focused = QApplication::focusWidget();
        QWidget* window = focused != nullptr ? focused->window() : nullptr;
        const bool shown = focused != nullptr && focused != window && focused->isVisible() &&
                           !window->windowFlags().testFlag(Qt::Popup) &&
                           window->testAttribute(Qt::WA_KeyboardFocusChange);
        QWidget* target = shown ? focused : nullptr;
        if (target != nullptr && m_ring == nullptr)
            m_ring = new QKFocusRing();
        if (m_ring != nullptr && m_ring->widget() != target)
            m_ring->setWidget(target);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A click ends the keyboard's turn in its window (the toolkit itself never does), and the toolkit
        // marks a window as reached by keyboard only after the key has been delivered; the ring looks again
        // right after either.
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType())
            static_cast<QWidget*>(watched)->window()->setAttribute(Qt::WA_KeyboardFocusChange, false);
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress ||
            event->type() == QEvent::Shortcut)
            QTimer::singleShot(0, this, &QKRingKeeper::Follow);
        return false;
    }

private:
    QPointer<QKFocusRing> m_ring;
};

QPointer<QKRingKeeper> theKeeper;

} // namespace

QKFocusRing::QKFocusRing() {
    auto* style = new QKRingStyle();
    style->setParent(this);
    setStyle(style);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void QKFocusRing::Start() {
    if (theKeeper != nullptr)
        return;
    theKeeper = new QKRingKeeper(qApp);
    qApp->installEventFilter(theKeeper);
    QObject::connect(qApp, &QApplication::focusChanged, theKeeper, &QKRingKeeper::Follow);
}

QWidget* QKFocusRing::Around() {
    return theKeeper != nullptr ? theKeeper->Around() : nullptr;
}

void QKFocusRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect all = rect();
    painter.fillRect(all, Qt::white);
    painter.fillRect(all.adjusted(kBand, kBand, -kBand, -kBand), Qt::black);
}
