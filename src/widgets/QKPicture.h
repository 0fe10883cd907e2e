#pragma once

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>

// A decoded picture, or the reason why there is none. A failure carries no partial picture, so the caller
// keeps what it showed before.
struct QKPictureResult {
    QImage image;
    QString error;

    bool Ok() const { return !image.isNull(); }
};

// Decodes a JPEG held in memory with libjpeg: colour, grayscale and CMYK pictures. Damaged or truncated data
// and pictures too large to hold give an error text beginning "JPEG error: ", never a crash.
QKPictureResult QKDecodeJpeg(const QByteArray& bytes);

// The extensions of the pictures that QKLoadPicture reads: JPEG, and whatever Qt's image readers read here
// (BMP, ICO, PNG, GIF, ...).
QStringList QKPictureExtensions();
// Loads a picture file, choosing the reader by the file's extension in any letter case: .jpg and .jpeg
// through QKDecodeJpeg, the others through the Qt reader of that format alone. Metafiles (.emf, .wmf) cannot
// be shown here and fail like a file that cannot be opened; any other extension is refused before the file
// is touched. The error texts are in the interface language.
QKPictureResult QKLoadPicture(const QString& path);

enum class QKPictureKind {
    MainBackground,  // 790 x 543, the study screen
    InputBackground, // 487 x 178, the input window
    StageBackground, // 130 x 242, the stage editor
};

// A picture compiled into the program, decoded through the same path as a learner's JPEG file, once a run.
// Safe to call from any thread.
QImage QKBuiltInPicture(QKPictureKind which);

// A picture stretched over the whole widget. It lies behind the other controls of its window and lets every
// mouse click, including the one that opens the window's context menu, through to the window.
class QKStretchedImage final : public QWidget {
    Q_OBJECT

public:
    explicit QKStretchedImage(QWidget* parent = nullptr);

    void SetImage(const QImage& image);
    const QImage& Image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
    // A picture larger than the widget, scaled down to it once, so that repainting a small region does not
    // scale it again.
    QPixmap m_scaled;
};
