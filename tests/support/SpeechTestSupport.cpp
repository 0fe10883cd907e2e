/*
 * Judges speech by its WAV files and waits for it while events are handled. RenderDistance reads
 * samples, turns them into band spectra and aligns the two sequences; NearestVoice repeats that
 * against a fresh render for each candidate voice. The sample reader skips a 44-byte header
 * unchecked, whereas ReadWav is what checks the header.
 */
#include "support/SpeechTestSupport.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <tuple>
#include <vector>

namespace {

// Reads a little-endian number from its highest byte down: 22 56 (hex) gives 0x5622, or 22050. The
// unsigned cast stops bytes from 0x80 up from spreading their sign; the caller keeps at + width
// within the bytes.
std::uint32_t le(const QByteArray& bytes, int at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

std::vector<double> samplesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    std::vector<double> samples;
    // An odd last byte is left out. The 16-bit cast restores the sign, so FF FF becomes -1.
    for (qsizetype at = 44; at + 1 < bytes.size(); at += 2)
        samples.push_back(static_cast<std::int16_t>(le(bytes, static_cast<int>(at), 2)));
    return samples;
}

using Spectra = std::vector<std::vector<double>>;

// Log energies of 24 bands up to about 5 kHz (at espeak-ng's 22050 Hz) in windows of 512 samples, half
// overlapping: enough to tell vowels and consonants, and so accents, apart.
Spectra spectraOf(const std::vector<double>& samples) {
    // At 22050 Hz a bin is about 43 Hz wide. Band 0 covers bins 2 to 6 and the last band ends at
    // bin 121, near 5.2 kHz; bins 0 and 1, with any constant offset, are left out.
    constexpr int kWindow = 512, kHop = 256, kBands = 24, kBinsPerBand = 5, kFirstBin = 2;
    // Built at the first call only: each table of 512 x 512 entries would be costly to compute
    // again for each file.
    static const auto table = [] {
        std::vector<double> cosines(kWindow * kWindow), sines(kWindow * kWindow), hann(kWindow);
        for (int n = 0; n < kWindow; ++n) {
            hann[n] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * n / kWindow);
            for (int k = 0; k < kWindow; ++k) {
                cosines[k * kWindow + n] = std::cos(2 * std::numbers::pi * k * n / kWindow);
                sines[k * kWindow + n] = std::sin(2 * std::numbers::pi * k * n / kWindow);
            }
        }
        return std::tuple{cosines, sines, hann};
    }();
    const auto& [cosines, sines, hann] = table;
    Spectra spectra;
    std::vector<double> frame(kWindow);
    // Only full windows count: 1024 samples give three, starting at 0, 256 and 512, and fewer than
    // 512 samples give none.
    for (std::size_t at = 0; at + kWindow <= samples.size(); at += kHop) {
        for (int n = 0; n < kWindow; ++n)
            frame[n] = hann[n] * samples[at + n];
        std::vector<double> bands(kBands);
        for (int band = 0; band < kBands; ++band) {
            double energy = 0;
            for (int k = kFirstBin + band * kBinsPerBand; k < kFirstBin + (band + 1) * kBinsPerBand; ++k) {
                double re = 0, im = 0;
                for (int n = 0; n < kWindow; ++n) {
                    re += frame[n] * cosines[k * kWindow + n];
                    im += frame[n] * sines[k * kWindow + n];
                }
                energy += re * re + im * im;
            }
            // The added 1000 keeps the logarithm of silence finite, at about 6.9, and keeps faint
            // noise from counting as a large difference.
            bands[band] = std::log(energy + 1000.0);
        }
        spectra.push_back(std::move(bands));
    }
    return spectra;
}

// Dynamic time warping: the spectra of two renders aligned as well as their timing allows, the mean
// distance along the way.
double distance(const Spectra& a, const Spectra& b) {
    const double far = std::numeric_limits<double>::infinity();
    // Only two rows of the cost table are held. The infinite border with a single 0 in its corner
    // forces the alignment to start at the first spectrum of both.
    std::vector<double> previous(b.size() + 1, far), current(b.size() + 1, far);
    previous[0] = 0;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // After the first swap this row still carries the corner's 0, which would let an alignment
        // skip the start of a at no cost.
        current[0] = far;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            double squares = 0;
            for (std::size_t k = 0; k < a[i - 1].size(); ++k)
                squares += (a[i - 1][k] - b[j - 1][k]) * (a[i - 1][k] - b[j - 1][k]);
            // The cheapest way here advances in a alone, in b alone, or in both.
            current[j] = std::sqrt(squares) + std::min({previous[j], current[j - 1], previous[j - 1]});
        }
        std::swap(previous, current);
    }
    // The swap left the last row in previous. The divisor is the summed length, not the number of
    // steps: two pairs of spectra at distance 1 each give 2 / 4 = 0.5. Two empty inputs would
    // divide zero by zero, so RenderDistance turns empty ones away first.
    return previous[b.size()] / static_cast<double>(a.size() + b.size());
}

} // namespace

bool EspeakRender(const QString& voice, const QString& text, const QString& wavPath, int speed) {
    // Blocks until the process ends. A failed start or a crash gives a negative code and so counts
    // as false too.
    return QProcess::execute(QStringLiteral(QK_ESPEAK_RENDER),
                             {voice, QString::number(speed), text, wavPath}) == 0;
}

double RenderDistance(const QString& wavPath, const QStringList& references) {
    std::vector<double> joined;
    // An unreadable reference adds no samples, so the others are still compared without it.
    for (const QString& reference : references) {
        const std::vector<double> samples = samplesOf(reference);
        joined.insert(joined.end(), samples.begin(), samples.end());
    }
    const Spectra spoken = spectraOf(samplesOf(wavPath));
    const Spectra expected = spectraOf(joined);
    if (spoken.empty() || expected.empty())
        return std::numeric_limits<double>::infinity();
    return distance(spoken, expected);
}

QString NearestVoice(const QString& wavPath, const QString& text, const QStringList& voices, int speed) {
    QTemporaryDir references;
    QString nearest;
    double nearestDistance = std::numeric_limits<double>::infinity();
    for (const QString& voice : voices) {
        const QString reference = references.filePath(QStringLiteral("reference.wav"));
        // The message stands in for a voice name, so a test that expects a certain voice fails
        // with the reason in view.
        if (!EspeakRender(voice, text, reference, speed))
            return QStringLiteral("(no render of %1)").arg(voice);
        const double d = RenderDistance(wavPath, {reference});
        // On a tie the earlier voice stays. An infinite distance never passes, so a WAV file
        // without one full window leaves nearest empty.
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = voice;
        }
    }
    return nearest.isEmpty() ? QStringLiteral("(no render of %1)").arg(wavPath) : nearest;
}

WavInfo ReadWav(const QString& path) {
    QFile file(path);
    WavInfo info;
    if (!file.open(QIODevice::ReadOnly))
        return info;
    const QByteArray bytes = file.readAll();
    // The length test comes first because the reads below reach up to byte 43.
    if (bytes.size() < 44 || !bytes.startsWith("RIFF") || bytes.mid(8, 8) != "WAVEfmt " ||
        bytes.mid(36, 4) != "data")
        return info;
    const std::uint32_t dataBytes = le(bytes, 40, 4);
    // With 1000 data bytes, offset 4 must hold 1036 and the file must be 1044 bytes long. The
    // 64-bit sum cannot wrap for a huge data size.
    info.valid = le(bytes, 20, 2) == 1 && le(bytes, 22, 2) == 1 && le(bytes, 34, 2) == 16 &&
                 le(bytes, 4, 4) == 36 + dataBytes && std::int64_t{dataBytes} + 44 == bytes.size();
    // Rate and samples are filled in even when valid is false, so check valid before relying on
    // them.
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
    // A missing file has size 0, which the lower bound turns from -44 into 0.
    return std::max<std::int64_t>(0, QFileInfo(path).size() - 44);
}

bool WaitUntil(const std::function<bool()>& predicate, std::chrono::milliseconds timeout) {
    const QDeadlineTimer deadline(timeout);
    // The predicate is tested before the deadline, so one that already holds succeeds even with a
    // timeout of zero.
    while (!predicate()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents returns at once when nothing is pending; the pause keeps the loop from
        // spinning.
        QThread::msleep(5);
    }
    return true;
}

bool WaitUntilSilent(const QKSpeech& speech) {
    return WaitUntil([&] { return !speech.IsSpeaking(); });
}
