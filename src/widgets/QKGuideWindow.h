#pragma once

#include <QTextBrowser>

// The operation guide in a window of the program's own, so that Help never depends on a browser or a
// launcher being there. Links out of the guide go to the desktop's browser; links inside it stay here.
class QKGuideWindow final : public QTextBrowser {
    Q_OBJECT

public:
    // The one guide window of the program, opened on that HTML file (or raised if it is open already).
    static QKGuideWindow& Open(const QString& path);

private:
    QKGuideWindow();
};
