/*
 * Writes sound samples to a WAV file as they arrive. Open puts down a header that announces no
 * samples, Append adds them behind it low byte first and counts their bytes, and Close goes back
 * to the start to write the header again with the final count. The sample rate and byte count kept
 * between these calls are what Close builds that header from.
 */
#include "speech/QKWavFile.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace {

void put16(unsigned char* at, std::uint32_t value) {
    at[0] = static_cast<unsigned char>(value & 0xFF);
    at[1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

void put32(unsigned char* at, std::uint32_t value) {
    put16(at, value & 0xFFFF);
    put16(at + 2, value >> 16);
}

std::array<unsigned char, QKWavFile::kHeaderBytes> header(int sampleRate, std::uint32_t dataBytes) {
    std::array<unsigned char, QKWavFile::kHeaderBytes> h{};
    const auto text = [&](int at, const char* four) {
        for (int i = 0; i < 4; ++i)
            h[at + i] = static_cast<unsigned char>(four[i]);
    };
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    text(0, "RIFF");
    // This size leaves out the 8 bytes before "WAVE": 44 - 8 = 36, plus the samples.
    put32(&h[4], 36 + dataBytes);
    text(8, "WAVE");
    text(12, "fmt ");
    put32(&h[16], 16);
    put16(&h[20], 1); // PCM
    put16(&h[22], 1); // mono
    put32(&h[24], rate);
    // Bytes per second: one channel of 2 bytes a sample, so 22050 Hz gives 44100.
    put32(&h[28], rate * 2);
    put16(&h[32], 2);
    put16(&h[34], 16);
    text(36, "data");
    put32(&h[40], dataBytes);
    return h;
}

} // namespace

QKWavFile::~QKWavFile() {
    Close();
}

bool QKWavFile::Open(const QString& path, int sampleRate) {
    // A file still open is completed first, so that its handle and final header are not lost.
    Close();
    m_file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (m_file == nullptr)
        return false;
    m_sampleRate = sampleRate;
    m_dataBytes = 0;
    const auto h = header(sampleRate, 0);
    std::fwrite(h.data(), 1, h.size(), m_file);
    std::fflush(m_file);
    return true;
}

void QKWavFile::Append(const std::int16_t* samples, int count) {
    if (m_file == nullptr || count <= 0)
        return;
    // The header's sizes are 32-bit; samples beyond that would make the file unreadable.
    const std::uint32_t room = (std::numeric_limits<std::uint32_t>::max() - 36 - m_dataBytes) / 2;
    // What does not fit is dropped: with nothing written yet, room is (4294967295 - 36) / 2 =
    // 2147483629 samples.
    const std::uint32_t kept = std::min<std::uint32_t>(static_cast<std::uint32_t>(count), room);
    std::vector<unsigned char> bytes(std::size_t{kept} * 2);
    for (std::uint32_t i = 0; i < kept; ++i)
        put16(&bytes[std::size_t{i} * 2], static_cast<std::uint16_t>(samples[i]));
    std::fwrite(bytes.data(), 1, bytes.size(), m_file);
    m_dataBytes += kept * 2;
    std::fflush(m_file);
}

void QKWavFile::Close() {
    if (m_file == nullptr)
        return;
    const auto h = header(m_sampleRate, m_dataBytes);
    std::fseek(m_file, 0, SEEK_SET);
    std::fwrite(h.data(), 1, h.size(), m_file);
    std::fclose(m_file);
    m_file = nullptr;
}
