// The floor of the start-up benchmark: an empty Qt window on the same Qt and platform as the program, of the
// size the program's main window opens at (without a border, over the screen's work area), doing nothing
// once it is on screen. A window of another size would paint and send another number of pixels.
#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty window"));
    window.setWindowFlag(Qt::FramelessWindowHint, true);
    window.setGeometry(QApplication::primaryScreen()->availableGeometry());
    window.show();
    return QApplication::exec();
}
