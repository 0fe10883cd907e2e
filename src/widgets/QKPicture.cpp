#include "widgets/QKPicture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>
#include <csetjmp>
#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>
#include <map>
#include <mutex>

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("QKPicture", text);
}

// A picture of more pixels than this is refused before any memory is taken for it (256 MiB as 32-bit
// pixels), so that a header claiming 65000 x 65000 cannot exhaust the machine.
constexpr unsigned long long kMaxJpegPixels = 1ULL << 26;

struct JpegErrors {
    jpeg_error_mgr pub; // first, so that libjpeg's pointer to it is also a pointer to the whole
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg must not return after an error and must not see a C++ exception pass through its frames, so the
// error returns to the setjmp of the step that called it.
[[noreturn]] void OnJpegError(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    errors->pub.format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// libjpeg treats missing or undecodable scan data as a warning and fills the rest of the picture with
// grey. A learner is better served by an error than by a half-grey background; harmless irregularities
// (stray bytes between markers, an unusual JFIF version) still decode.
void OnJpegMessage(j_common_ptr info, int level) {
    if (level >= 0)
        return;
    switch (info->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_MUST_RESYNC:
    case JWRN_HUFF_BAD_CODE:
        OnJpegError(info);
    default:
        break;
    }
}

// Rows come out of libjpeg straight in the memory layout of QImage::Format_RGB32.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr J_COLOR_SPACE kRgb32Space = JCS_EXT_BGRX;
#else
constexpr J_COLOR_SPACE kRgb32Space = JCS_EXT_XRGB;
#endif

struct JpegDecoder {
    jpeg_decompress_struct info{};
    JpegErrors errors{};

    JpegDecoder() {
        info.err = jpeg_std_error(&errors.pub);
        errors.pub.error_exit = OnJpegError;
        errors.pub.emit_message = OnJpegMessage;
    }
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;
    // Safe after an error at any step, and before jpeg_create_decompress (the struct is zeroed).
    ~JpegDecoder() { jpeg_destroy_decompress(&info); }

    QString Error() const { return tr("JPEG error: ") + QString::fromLocal8Bit(errors.message); }
};

// The two steps below hold nothing with a destructor, so a longjmp back into them skips no clean-up.

bool StartJpeg(JpegDecoder& decoder, const QByteArray& bytes) {
    jpeg_decompress_struct& info = decoder.info;
    if (setjmp(decoder.errors.jump))
        return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (static_cast<unsigned long long>(info.image_width) * info.image_height > kMaxJpegPixels) {
        std::snprintf(decoder.errors.message, sizeof decoder.errors.message,
                      "Picture of %u x %u pixels is too large", info.image_width, info.image_height);
        return false;
    }
    // CMYK is converted by hand below; everything else libjpeg turns into RGB itself.
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : kRgb32Space;
    jpeg_start_decompress(&info);
    return true;
}

bool ReadJpegRows(JpegDecoder& decoder, QImage& image) {
    jpeg_decompress_struct& info = decoder.info;
    if (setjmp(decoder.errors.jump))
        return false;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

// A CMYK row has the byte width of an RGB32 row, so it is converted where it lies. Files written with an
// Adobe marker (Photoshop's and nearly all others) store the inks inverted.
void ConvertCmykRows(QImage& image, bool inverted) {
    for (int y = 0; y < image.height(); ++y) {
        uchar* bytes = image.scanLine(y);
        auto* pixels = reinterpret_cast<QRgb*>(bytes);
        for (int x = 0; x < image.width(); ++x) {
            const uchar* ink = bytes + 4 * x;
            int c = ink[0], m = ink[1], yellow = ink[2], k = ink[3];
            if (!inverted) {
                c = 255 - c;
                m = 255 - m;
                yellow = 255 - yellow;
                k = 255 - k;
            }
            pixels[x] = qRgb(c * k / 255, m * k / 255, yellow * k / 255);
        }
    }
}

QKPictureResult Failure(const QString& error) {
    return {QImage(), error};
}

QString CannotOpen(const QString& path, const QString& reason) {
    return tr("Cannot open file \"%1\": %2").arg(QDir::toNativeSeparators(path), reason);
}

// Only the reader that the extension names: a PNG renamed to .bmp is no bitmap.
QKPictureResult ReadWithQt(QByteArray bytes, const char* format, const QString& invalid) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull())
        return Failure(invalid);
    return {image, QString()};
}

} // namespace

QKPictureResult QKDecodeJpeg(const QByteArray& bytes) {
    JpegDecoder decoder;
    if (!StartJpeg(decoder, bytes))
        return Failure(decoder.Error());
    const jpeg_decompress_struct& info = decoder.info;
    QImage image(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                 QImage::Format_RGB32);
    if (image.isNull())
        return Failure(tr("JPEG error: Not enough memory for a picture of %1 x %2 pixels")
                           .arg(info.output_width)
                           .arg(info.output_height));
    if (!ReadJpegRows(decoder, image))
        return Failure(decoder.Error());
    if (info.out_color_space == JCS_CMYK)
        ConvertCmykRows(image, info.saw_Adobe_marker);
    return {image, QString()};
}

QStringList QKPictureExtensions() {
    QStringList extensions{QStringLiteral("jpg"), QStringLiteral("jpeg")};
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        if (!extensions.contains(QString::fromLatin1(format)))
            extensions << QString::fromLatin1(format);
    return extensions;
}

QKPictureResult QKLoadPicture(const QString& path) {
    const QString extension = QFileInfo(path).suffix().toLower();
    const bool jpeg = extension == QLatin1String("jpg") || extension == QLatin1String("jpeg");
    const bool bitmap = extension == QLatin1String("bmp");
    const bool icon = extension == QLatin1String("ico");
    const bool metafile = extension == QLatin1String("emf") || extension == QLatin1String("wmf");
    if (!metafile && !QKPictureExtensions().contains(extension))
        return Failure(tr("Unknown picture file extension (.%1)").arg(extension));
    if (metafile)
        return Failure(CannotOpen(path, tr("Windows metafiles cannot be shown on this system")));

    if (QFileInfo(path).isDir())
        return Failure(CannotOpen(path, tr("It is a folder, not a file")));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure(CannotOpen(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Failure(CannotOpen(path, file.errorString()));

    if (jpeg)
        return QKDecodeJpeg(bytes);
    if (bitmap)
        return ReadWithQt(bytes, "BMP", tr("Bitmap image is not valid"));
    if (icon)
        return ReadWithQt(bytes, "ICO", tr("Icon image is not valid"));
    return ReadWithQt(bytes, extension.toLatin1().constData(),
                      tr("%1 image is not valid").arg(extension.toUpper()));
}

// Resources of a static library are registered by hand; the macro only works outside any namespace.
static void QKRegisterPictures() {
    Q_INIT_RESOURCE(qk_pictures);
}

QImage QKBuiltInPicture(QKPictureKind which) {
    static const bool registered = (QKRegisterPictures(), true);
    Q_UNUSED(registered);
    // Each is decoded once a run, on whichever thread asks first: the start of the program has the study
    // screen's decoded beside the loading of the set.
    static std::mutex mutex;
    static std::map<QKPictureKind, QImage> decoded;
    const std::lock_guard lock(mutex);
    const auto known = decoded.find(which);
    if (known != decoded.end())
        return known->second;
    const char* name = "main-background.jpg";
    switch (which) {
    case QKPictureKind::MainBackground:
        break;
    case QKPictureKind::InputBackground:
        name = "input-background.jpg";
        break;
    case QKPictureKind::StageBackground:
        name = "stage-background.jpg";
        break;
    }
    QFile file(QStringLiteral(":/pictures/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    return decoded[which] = QKDecodeJpeg(file.readAll()).image;
}

QKStretchedImage::QKStretchedImage(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void QKStretchedImage::SetImage(const QImage& image) {
    m_image = image;
    m_scaled = QPixmap();
    // A picture without transparency covers every pixel of the widget, so the window need not fill its
    // background under it first: a whole screen filled on every full paint, and never seen.
    setAttribute(Qt::WA_OpaquePaintEvent, !image.isNull() && !image.hasAlphaChannel());
    update();
}

void QKStretchedImage::paintEvent(QPaintEvent* event) {
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setClipRegion(event->region());
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // A picture no larger than the widget is stretched as it is drawn, filtered as a scaled copy would be:
    // filling a copy the size of the window with fresh memory costs the first paint more than the filtering.
    if (m_image.width() <= pixels.width() && m_image.height() <= pixels.height()) {
        m_scaled = QPixmap();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), m_image);
        return;
    }
    // A larger one is scaled down once, each pixel of the copy the average of those it stands for.
    if (m_scaled.size() != pixels) {
        m_scaled =
            QPixmap::fromImage(m_image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        m_scaled.setDevicePixelRatio(ratio);
    }
    painter.drawPixmap(QPoint(0, 0), m_scaled);
}
