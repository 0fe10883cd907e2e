#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

// Windows need an application object; without a display of its own a test draws off screen. Date-time text
// is read and written under one known locale unless a test sets another.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
