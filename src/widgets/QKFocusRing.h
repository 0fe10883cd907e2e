#pragma once

#include <QFocusFrame>

// A ring around the control that has the keyboard's focus, in every window of the program: two pixels of
// white just outside the control and two of black just inside, so that it stands out on the dark panes and
// the light buttons alike, at any scale. It shows when the focus came by keyboard (Tab, an access key) or
// moved on from there, and hides at a click, so that a learner with the mouse sees nothing new.
class QKFocusRing final : public QFocusFrame {
public:
    QKFocusRing();

    // Follows the focus in the whole program from now on.
    static void Start();

    // The control around which the ring is drawn now; none while it is hidden.
    static QWidget* Around();

    // The ring's width in each colour, in the device-independent pixels that the screen's scale multiplies.
    static constexpr int kBand = 2;

protected:
    void paintEvent(QPaintEvent* event) override;
};
