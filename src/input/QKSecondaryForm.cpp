#include "input/QKSecondaryForm.h"

#include "store/QKConvertError.h"
#include "sync/QKProcessObjects.h"
#include "widgets/QKAccessibility.h"
#include "widgets/QKPrompts.h"
#include "widgets/QKTextFit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHideEvent>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

QKSecondaryForm::QKSecondaryForm(QKPrompts& prompts, QWidget* mainWindow, bool hidesMain, QSize designClient,
                                 QSize minimumClient)
    : QWidget(nullptr), m_prompts(prompts), m_mainWindow(mainWindow), m_hidesMain(hidesMain),
      m_designClient(designClient), m_minimumClient(minimumClient) {
    QKReadWindowsAsFrames();
    // The main window alone decides when the program ends; an open secondary window does not keep it
    // running.
    setAttribute(Qt::WA_QuitOnClose, false);
    setMinimumSize(minimumClient);
    resize(designClient);
}

QKSecondaryForm::~QKSecondaryForm() = default;

void QKSecondaryForm::ShowFromMain() {
    if (!m_placed) {
        m_placed = true;
        QScreen* screen = m_mainWindow != nullptr ? m_mainWindow->screen() : QGuiApplication::primaryScreen();
        if (screen != nullptr) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    show();
    raise();
    activateWindow();
    if (m_hidesMain && m_mainWindow != nullptr)
        m_mainWindow->hide();
}

void QKSecondaryForm::Place(QWidget* control, const QRect& designRect, Qt::Edges anchors) {
    m_anchored.push_back({control, designRect, anchors});
    control->setGeometry(designRect);
    ApplyAnchors();
}

void QKSecondaryForm::DescribeHelpButton(QPushButton* button) {
    const QString what = tr("Explains how this window is used");
    button->setToolTip(what);
    button->setAccessibleDescription(what);
}

void QKSecondaryForm::ShowConversionError(const QKConvertError& error) {
    m_prompts.Error(this, QString::fromLatin1(QKApplicationTitle), error.Message());
}

bool QKSecondaryForm::OwnsWindow(const QWidget* window) const {
    for (const QWidget* w = window; w != nullptr; w = w->parentWidget())
        if (w == this)
            return true;
    return false;
}

bool QKSecondaryForm::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowActivate: {
        // An activation asked for while the window was shown can arrive after a caller has hidden it again.
        if (!isVisible())
            break;
        const LeftFor leftFor = m_leftFor;
        m_leftFor = LeftFor::StillActive;
        if (leftFor == LeftFor::Hidden || leftFor == LeftFor::ProgramWindow)
            FormActivate();
        break;
    }
    case QEvent::LayoutRequest:
    case QEvent::WindowTitleChange:
        // A control whose text changed asks its window for room, and so does a longer title.
        ApplyAnchors();
        break;
    case QEvent::WindowDeactivate: {
        // The toolkit names the window that takes over before it tells this one that it lost the focus.
        const QWidget* next = QApplication::activeWindow();
        if (!isVisible())
            m_leftFor = LeftFor::Hidden;
        else if (next == nullptr)
            m_leftFor = LeftFor::OtherProgram;
        else if (OwnsWindow(next))
            m_leftFor = LeftFor::OwnWindow;
        else
            m_leftFor = LeftFor::ProgramWindow;
        break;
    }
    default:
        break;
    }
    return QWidget::event(event);
}

void QKSecondaryForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A minimised window gets a hide event from the window system too, but it is still in use.
    if (event->spontaneous())
        return;
    m_leftFor = LeftFor::Hidden;
    if (m_mainWindow != nullptr) {
        m_mainWindow->show();
        m_mainWindow->raise();
        m_mainWindow->activateWindow();
    }
    emit hiddenToMain();
}

void QKSecondaryForm::closeEvent(QCloseEvent* event) {
    // Closing the window only hides it, so that its contents are still there when it is shown again.
    event->ignore();
    hide();
}

void QKSecondaryForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ApplyAnchors();
}

void QKSecondaryForm::ApplyAnchors() {
    std::vector<const Anchored*> entries;
    std::vector<QKPlacedControl> places;
    for (const Anchored& entry : m_anchored) {
        if (entry.control == nullptr)
            continue;
        entries.push_back(&entry);
        places.push_back({entry.control, entry.designRect});
    }
    const std::vector<QRect> fitted = QKFittedPlaces(places);
    // The controls that stay at their left edge while the window shrinks keep it from getting narrower than
    // they reach, grown to their texts; and the window is never too narrow for its title.
    int minimumWidth = std::max(m_minimumClient.width(), QKTitleWidth(this));
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!entries[i]->anchors.testFlag(Qt::RightEdge))
            minimumWidth = std::max(minimumWidth, fitted[i].right() + 1);
    if (this->minimumWidth() != minimumWidth)
        setMinimumWidth(minimumWidth);

    const int dw = width() - m_designClient.width();
    const int dh = height() - m_designClient.height();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Anchored& entry = *entries[i];
        QRect r = fitted[i];
        if (entry.anchors.testFlag(Qt::RightEdge)) {
            if (entry.anchors.testFlag(Qt::LeftEdge))
                r.setWidth(r.width() + dw);
            else
                r.translate(dw, 0);
        }
        if (entry.anchors.testFlag(Qt::BottomEdge)) {
            if (entry.anchors.testFlag(Qt::TopEdge))
                r.setHeight(r.height() + dh);
            else
                r.translate(0, dh);
        }
        entry.control->setGeometry(r);
    }
}
