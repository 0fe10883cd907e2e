#include "widgets/QKPicture.h"

#include <QContextMenuEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Left half red, right half blue: after stretching, each side of the widget keeps its colour.
QImage RedBlue(QSize size = QSize(2, 1)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width() / 2; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

// Smaller pictures are stretched as they are drawn, larger ones scaled down to a copy first.
TEST(StretchedImage, CoversTheWholeWidgetAtEverySize) {
    for (const QSize pictureSize : {QSize(2, 1), QSize(400, 350)})
        for (const QSize size : {QSize(200, 100), QSize(333, 41), QSize(60, 300), QSize(500, 400)}) {
            SCOPED_TRACE(pictureSize.width());
            SCOPED_TRACE(size.width());
            QKStretchedImage picture;
            picture.SetImage(RedBlue(pictureSize));
            picture.resize(size);
            const QImage shot = picture.grab().toImage();
            ASSERT_EQ(shot.size(), size);
            const int bottom = size.height() - 1;
            EXPECT_EQ(shot.pixelColor(0, 0), QColor(Qt::red));
            EXPECT_EQ(shot.pixelColor(0, bottom), QColor(Qt::red));
            EXPECT_EQ(shot.pixelColor(size.width() - 1, 0), QColor(Qt::blue));
            EXPECT_EQ(shot.pixelColor(size.width() - 1, bottom), QColor(Qt::blue));
        }
}

TEST(StretchedImage, NewImageReplacesTheOneShownAtTheSameSize) {
    QKStretchedImage picture;
    picture.resize(50, 50);
    picture.SetImage(RedBlue());
    (void)picture.grab();
    QImage green(3, 3, QImage::Format_RGB32);
    green.fill(Qt::green);
    picture.SetImage(green);
    EXPECT_EQ(picture.grab().toImage().pixelColor(2, 2), QColor(Qt::green));
    EXPECT_EQ(picture.Image(), green);
}

class CountedWindow : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// Under a picture that hides it wholly the window is not painted at all; where the picture lets it show
// through, or there is none, the window's green background is there.
TEST(StretchedImage, TheWindowIsPaintedOnlyWhereThePictureCanShowIt) {
    QImage halfClear(2, 1, QImage::Format_ARGB32);
    halfClear.fill(Qt::transparent);
    halfClear.setPixel(1, 0, qRgba(0, 0, 255, 255));
    const struct {
        const char* name;
        QImage image;
        bool windowPainted;
        QColor left;
    } cases[] = {{"opaque", RedBlue(), false, Qt::red},
                 {"half transparent", halfClear, true, Qt::green},
                 {"none", QImage(), true, Qt::green}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CountedWindow window;
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, Qt::green);
        window.setPalette(palette);
        window.resize(200, 100);
        auto* picture = new QKStretchedImage(&window);
        picture->setGeometry(window.rect());
        picture->SetImage(c.image);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(0);
        EXPECT_EQ(window.paints > 0, c.windowPainted);
        const QImage shot = window.grab().toImage();
        EXPECT_EQ(shot.pixelColor(10, 50), c.left);
    }
}

class WindowWithMenu : public QWidget {
public:
    int menus = 0;
    int presses = 0;

protected:
    void contextMenuEvent(QContextMenuEvent*) override { ++menus; }
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// The picture lies over the whole window: Qt must route the mouse to the window itself, not through the
// picture, so that clicks, the context menu, cursor and status tips all belong to the window.
TEST(StretchedImage, ClicksAndTheContextMenuReachTheWindowBehind) {
    WindowWithMenu window;
    window.resize(200, 100);
    auto* picture = new QKStretchedImage(&window);
    picture->setGeometry(window.rect());
    picture->SetImage(RedBlue());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, QPoint(150, 50));
    EXPECT_EQ(window.presses, 2);
    EXPECT_EQ(window.menus, 1);
    EXPECT_EQ(window.childAt(150, 50), nullptr);
    EXPECT_FALSE(picture->hasFocus());
}

} // namespace
