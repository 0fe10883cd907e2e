// The floor of the start-up benchmark: an empty Qt window of the main window's design size, on the same Qt
// and platform as the program, doing nothing once it is on screen.
#include "shell/QKLayout.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty window"));
    window.resize(QKDesignWidth, QKDesignHeight);
    window.show();
    return QApplication::exec();
}
