/*
 * Checks how pictures are decoded, both those built into the program and those read from files of
 * several formats. Helpers draw small pictures and encode or damage them in memory; the
 * PictureFiles fixture then writes the bytes under a chosen name, which matters because the loader
 * goes by the extension. The tests of files and of the decoder look at the result they get back:
 * either a picture of the expected size and colour, or a null picture with an error that names the
 * reason.
 */
#include "widgets/QKPicture.h"

#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <thread>
#include <vector>

namespace {

std::string Str(const QString& text) {
    return text.toStdString();
}

// JPEG is lossy: a flat colour comes back within a few levels.
void ExpectColourNear(const QImage& image, QPoint at, QColor expected) {
    const QColor got = image.pixelColor(at);
    EXPECT_NEAR(got.red(), expected.red(), 8) << "at " << at.x() << "," << at.y();
    EXPECT_NEAR(got.green(), expected.green(), 8) << "at " << at.x() << "," << at.y();
    EXPECT_NEAR(got.blue(), expected.blue(), 8) << "at " << at.x() << "," << at.y();
}

// The buffer writes straight into bytes and does not own it, so bytes is declared first and
// outlives it. A failed write is reported but does not stop the test, which goes on with whatever
// was written.
QByteArray Encode(const QImage& image, const char* format, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image)) << Str(writer.errorString());
    return bytes;
}

QImage Filled(int width, int height, QColor colour, QImage::Format format = QImage::Format_RGB32) {
    QImage image(width, height, format);
    // A new QImage holds uninitialised pixels until it is filled.
    image.fill(colour);
    return image;
}

// Noise compresses badly, so the scan data is most of the file and cutting it leaves a header intact.
QByteArray NoisyJpeg() {
    QImage image(200, 150, QImage::Format_RGB32);
    // The fixed seed gives the same noise, and so the same places to cut, on every run.
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, random.generate() | 0xff000000u);
    return Encode(image, "JPEG");
}

// Qt writes no CMYK, so the fixture comes straight from libjpeg. With the Adobe marker (libjpeg's default
// for CMYK) the inks are stored inverted, as Photoshop does; without it they are stored as they are.
QByteArray CmykJpeg(int width, int height, const uchar ink[4], bool adobeMarker) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error manager has to be in place before the compressor is created, as creating it can
    // already report an error. The standard one ends the process on a fatal error, so no return
    // codes are looked at here.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output itself; out and size are only final after jpeg_finish_compress.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    // The defaults depend on the input colour space, so that is set first. They also set the Adobe
    // marker flag for CMYK, so the caller's choice must come after them or it would be
    // overwritten.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    info.write_Adobe_marker = adobeMarker;
    jpeg_start_compress(&info, TRUE);
    // One row serves for the whole picture, as every pixel has the same ink. An ink of 127 is
    // stored as 128 with the marker and as 127 without it.
    std::vector<uchar> row(static_cast<size_t>(width) * 4);
    for (int x = 0; x < width; ++x)
        for (int i = 0; i < 4; ++i)
            row[4 * x + i] = adobeMarker ? 255 - ink[i] : ink[i];
    while (info.next_scanline < info.image_height) {
        JSAMPROW pointer = row.data();
        // This call advances next_scanline, which is what ends the loop.
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    // The bytes are copied here, before the buffer they came from is freed. Destroying the
    // compressor does not free that buffer, hence the separate call to free.
    QByteArray bytes(reinterpret_cast<const char*>(out), static_cast<qsizetype>(size));
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}

// Rewrites the height and width of the first baseline frame header (FF C0 len len precision H H W W).
QByteArray WithClaimedSize(QByteArray jpeg, quint16 width, quint16 height) {
    // The length is given because the marker is two raw bytes, not text. A progressive file has
    // another frame marker, so the input must be baseline; indexOf then gives -1 and the check
    // below fails.
    const qsizetype frame = jpeg.indexOf(QByteArray("\xff\xc0", 2));
    EXPECT_GT(frame, 0);
    // Marker, length and precision take 2 + 2 + 1 bytes, so the height starts at offset 5 and the
    // width at 7, high byte first: 60000 is stored as EA 60.
    jpeg[frame + 5] = char(height >> 8);
    jpeg[frame + 6] = char(height & 0xff);
    jpeg[frame + 7] = char(width >> 8);
    jpeg[frame + 8] = char(width & 0xff);
    return jpeg;
}

// GoogleTest builds a new fixture for each test, so every test has an empty folder of its own and
// file names cannot clash between tests.
class PictureFiles : public ::testing::Test {
protected:
    // The file is closed, and its bytes flushed, when it goes out of scope on return; the path
    // handed back is ready to be loaded.
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir m_dir;
};

TEST(BuiltInPicture, DecodesToItsExactSizeAndIsLightEnoughForDarkText) {
    struct Case {
        QKPictureKind kind;
        int width, height;
    };
    for (const Case& c :
         {Case{QKPictureKind::MainBackground, 790, 543}, Case{QKPictureKind::InputBackground, 487, 178},
          Case{QKPictureKind::StageBackground, 130, 242}}) {
        SCOPED_TRACE(c.width);
        const QImage image = QKBuiltInPicture(c.kind);
        ASSERT_EQ(image.width(), c.width);
        ASSERT_EQ(image.height(), c.height);
        int darkest = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
        // The darkest pixel decides, not the average: one pixel with a grey value of 190 or less
        // fails the picture.
        EXPECT_GT(darkest, 190);
    }
}

// "Reset Configuration Parameters" reads this copy from beside the program.
TEST(BuiltInPicture, DefaultBackgroundFileLiesBesideThePrograms) {
    const QString path = QCoreApplication::applicationDirPath() + "/Images/Background/bg1.jpg";
    const QKPictureResult loaded = QKLoadPicture(path);
    ASSERT_TRUE(loaded.Ok()) << Str(loaded.error);
    // The comparison is exact, with no tolerance for JPEG loss: both sides must decode to the same
    // pixels.
    EXPECT_EQ(loaded.image, QKBuiltInPicture(QKPictureKind::MainBackground));
}

// The start of the program has the study screen's picture decoded on a thread of its own while the main one
// builds the window; every thread that asks gets the whole picture.
TEST(BuiltInPicture, ThreadsAskingAtOnceEachGetTheWholePicture) {
    const QKPictureResult file =
        QKLoadPicture(QCoreApplication::applicationDirPath() + "/Images/Background/bg1.jpg");
    ASSERT_TRUE(file.Ok()) << Str(file.error);
    // Sized before any thread starts, as each thread holds a reference to its own element and
    // growing the vector would move them. The results are read only after every join.
    std::vector<QImage> asked(4);
    std::vector<std::thread> threads;
    for (QImage& image : asked)
        threads.emplace_back([&image] { image = QKBuiltInPicture(QKPictureKind::MainBackground); });
    for (std::thread& thread : threads)
        thread.join();
    for (const QImage& image : asked)
        EXPECT_EQ(image, file.image);
}

TEST_F(PictureFiles, LoadsJpegFilesOfEveryKindQtWrites) {
    const QColor rose(200, 40, 90), grey(120, 120, 120);
    struct Case {
        const char* name;
        QImage image;
        bool progressive;
        QColor expected;
    };
    const Case cases[] = {
        {"photo.jpg", Filled(64, 48, rose), false, rose},
        {"PHOTO.JPEG", Filled(64, 48, rose), true, rose},
        {"gray.jpeg", Filled(30, 70, grey, QImage::Format_Grayscale8), false, grey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QKPictureResult loaded = QKLoadPicture(Write(c.name, Encode(c.image, "JPEG", c.progressive)));
        ASSERT_TRUE(loaded.Ok()) << Str(loaded.error);
        EXPECT_TRUE(loaded.error.isEmpty());
        EXPECT_EQ(loaded.image.size(), c.image.size());
        ExpectColourNear(loaded.image, QPoint(c.image.width() / 2, c.image.height() / 2), c.expected);
    }
}

TEST(DecodeJpeg, CmykWithAndWithoutAdobeMarkerGivesTheSameColour) {
    // Without black, each colour is 255 minus its ink: red 255 - 0, green 255 - 127 = 128, blue
    // 255 - 255 = 0.
    const uchar orangeInk[4] = {0, 127, 255, 0}; // C M Y K
    for (const bool adobe : {true, false}) {
        SCOPED_TRACE(adobe);
        const QKPictureResult decoded = QKDecodeJpeg(CmykJpeg(24, 16, orangeInk, adobe));
        ASSERT_TRUE(decoded.Ok()) << Str(decoded.error);
        EXPECT_EQ(decoded.image.size(), QSize(24, 16));
        ExpectColourNear(decoded.image, QPoint(12, 8), QColor(255, 128, 0));
    }
}

TEST_F(PictureFiles, DamagedJpegGivesAnErrorAndNoPicture) {
    const QByteArray noisy = NoisyJpeg();
    QByteArray random(4000, 0);
    QRandomGenerator generator(11);
    for (char& byte : random)
        byte = char(generator.bounded(256));
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason;
    };
    // Write is called for every case, so the null array of empty.jpg makes a file of no bytes. The
    // huge case holds a 16 x 16 picture but claims 3.6 billion pixels, about 14 GB at four bytes
    // each, and has to be refused for that claim.
    const Case cases[] = {
        {"cut-in-scan.jpg", noisy.left(noisy.size() / 2), "Premature end of JPEG file"},
        {"cut-in-header.jpg", noisy.left(40), "Premature end"},
        {"random.jpg", random, "Not a JPEG file"},
        {"empty.jpg", QByteArray(), "Empty input file"},
        {"huge.jpg", WithClaimedSize(Encode(Filled(16, 16, Qt::red), "JPEG"), 60000, 60000), "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QKPictureResult loaded = QKLoadPicture(Write(c.name, c.bytes));
        // A half decoded picture must not come back either, though half of the scan was there to
        // read.
        EXPECT_TRUE(loaded.image.isNull());
        EXPECT_TRUE(loaded.error.startsWith("JPEG error: ")) << Str(loaded.error);
        EXPECT_TRUE(loaded.error.contains(c.reason)) << Str(loaded.error);
    }
}

TEST_F(PictureFiles, BitmapsIconsAndEveryOtherFormatOfQtLoadThroughQt) {
    const QColor teal(0, 128, 128);
    for (const char* format : {"BMP", "ICO", "PNG", "PPM"}) {
        SCOPED_TRACE(format);
        const QImage image = Filled(32, 20, teal);
        const QKPictureResult loaded =
            QKLoadPicture(Write(QString("picture.") + QString(format).toLower(), Encode(image, format)));
        ASSERT_TRUE(loaded.Ok()) << Str(loaded.error);
        EXPECT_EQ(loaded.image.size(), image.size());
        // These formats lose nothing, so the colour must match exactly.
        EXPECT_EQ(loaded.image.pixelColor(5, 5), teal);
    }
}

TEST_F(PictureFiles, RefusedFilesNameTheirReason) {
    const QByteArray png = Encode(Filled(8, 8, Qt::blue), "PNG");
    QDir(m_dir.path()).mkdir("folder.jpg");
    struct Case {
        const char* name;
        QByteArray content; // null: the file is not created
        QString error;      // %1 is the file's path
    };
    // The extension is judged first: a missing .emf gets the metafile message, and a PNG without
    // an extension is refused. Where the extension is known, the content must fit it, so a PNG
    // named .bmp is not valid.
    const Case cases[] = {
        {"drawing.emf", "EMF", "Cannot open file \"%1\": Windows metafiles cannot be shown on this system"},
        {"drawing.WMF", "WMF", "Cannot open file \"%1\": Windows metafiles cannot be shown on this system"},
        {"notes.xyz", "text", "Unknown picture file extension (.xyz)"},
        {"notes.txt", "text", "Unknown picture file extension (.txt)"},
        {"noextension", png, "Unknown picture file extension (.)"},
        {"missing.jpg", QByteArray(), "Cannot open file \"%1\": No such file or directory"},
        {"missing.emf", QByteArray(),
         "Cannot open file \"%1\": Windows metafiles cannot be shown on this system"},
        {"folder.jpg", QByteArray(), "Cannot open file \"%1\": It is a folder, not a file"},
        {"png-inside.bmp", png, "Bitmap image is not valid"},
        {"text-inside.ico", "not an icon", "Icon image is not valid"},
        {"text-inside.png", "not a picture", "PNG image is not valid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Null and empty differ here: only a null array leaves the file out, for the missing files
        // and for the folder made above.
        const QString path = c.content.isNull() ? m_dir.filePath(c.name) : Write(c.name, c.content);
        const QKPictureResult loaded = QKLoadPicture(path);
        EXPECT_TRUE(loaded.image.isNull());
        // Only texts with a place for the path go through arg, which warns when there is nothing
        // to replace.
        const QString expected = c.error.contains("%1") ? c.error.arg(path) : c.error;
        EXPECT_EQ(Str(loaded.error), Str(expected));
    }
}

} // namespace
