#include "support/SpeechTestSupport.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>

namespace {

std::uint32_t le(const QByteArray& bytes, int at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

} // namespace

WavInfo ReadWav(const QString& path) {
    QFile file(path);
    WavInfo info;
    if (!file.open(QIODevice::ReadOnly))
        return info;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 44 || !bytes.startsWith("RIFF") || bytes.mid(8, 8) != "WAVEfmt " ||
        bytes.mid(36, 4) != "data")
        return info;
    const std::uint32_t dataBytes = le(bytes, 40, 4);
    info.valid = le(bytes, 20, 2) == 1 && le(bytes, 22, 2) == 1 && le(bytes, 34, 2) == 16 &&
                 le(bytes, 4, 4) == 36 + dataBytes && std::int64_t{dataBytes} + 44 == bytes.size();
    info.sampleRate = static_cast<int>(le(bytes, 24, 4));
    info.samples = dataBytes / 2;
    return info;
}

QString UtterancePath(const QString& folder, int number) {
    return QDir(folder).filePath(QStringLiteral("%1.wav").arg(number, 6, 10, QLatin1Char('0')));
}

int UtteranceCount(const QString& folder) {
    return static_cast<int>(QDir(folder).entryList({QStringLiteral("*.wav")}, QDir::Files).size());
}

std::int64_t RenderedBytes(const QString& path) {
    return std::max<std::int64_t>(0, QFileInfo(path).size() - 44);
}

bool WaitUntil(const std::function<bool()>& predicate, std::chrono::milliseconds timeout) {
    const QDeadlineTimer deadline(timeout);
    while (!predicate()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

bool WaitUntilSilent(const QKSpeech& speech) {
    return WaitUntil([&] { return !speech.IsSpeaking(); });
}
