#pragma once

#include <QWidget>

// The program's own windows as a screen reader meets them.

// Makes each of the program's own top-level windows read as a frame named after its title (a plain widget
// reads as an unnamed filler) that lists only the controls it shows, and each announcement as a
// notification. Called by each such window and announcement before it is first read; once is enough for all.
void QKReadWindowsAsFrames();

// A notification that a screen reader speaks as it appears, so that the learner hears what changed on the
// window without the focus moving and the keys of the study going elsewhere. It takes no room on the
// screen: sighted learners see nothing of it.
class QKAnnouncement final : public QWidget {
    Q_OBJECT

public:
    explicit QKAnnouncement(QWidget* window);

    // Shows the text anew, so that a reader speaks it even when it is the text before.
    void Announce(const QString& text);
};
