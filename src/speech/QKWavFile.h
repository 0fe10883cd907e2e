#pragma once

#include <QString>
#include <cstdint>
#include <cstdio>

// A 16-bit mono PCM WAV file that grows as samples arrive; the sizes in its header are right once it is
// closed.
class QKWavFile final {
public:
    QKWavFile() = default;
    QKWavFile(const QKWavFile&) = delete;
    QKWavFile& operator=(const QKWavFile&) = delete;
    ~QKWavFile();

    bool Open(const QString& path, int sampleRate);
    bool IsOpen() const { return m_file != nullptr; }
    // Flushed at once, so that a reader sees the file grow while it is rendered.
    void Append(const std::int16_t* samples, int count);
    void Close();

    static constexpr int kHeaderBytes = 44;

private:
    std::FILE* m_file = nullptr;
    int m_sampleRate = 0;
    std::uint32_t m_dataBytes = 0;
};
