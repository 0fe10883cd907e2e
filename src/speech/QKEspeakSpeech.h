#pragma once

#include "speech/QKSpeech.h"
#include "speech/QKSpeechStart.h"

#include <memory>

// The speech object on espeak-ng. The engine keeps its state in the process, so only one of these can
// exist at a time; espeak-ng's own thread does the speaking. espeak-ng and the sound libraries it brings live
// in a module of their own beside the program (libqkespeak.so, see QKEspeakModule.h), loaded when speech is
// first wanted, so that the program's start does not wait for them to load; the object is made in it.
class QKEspeakSpeech final : public QKSpeech {
public:
    // The range espeak-ng documents for its rate in words per minute.
    static constexpr int kMinimumSpeed = 80;
    static constexpr int kMaximumSpeed = 450;
    // Identifiers of espeak-ng's voice files.
    static constexpr const char* kAmericanVoice = "gmw/en-US";
    static constexpr const char* kMandarinVoice = "sit/cmn";

    // Loads the module the first time and makes the object there. A module that cannot be loaded is an engine
    // that did not start, with the reason.
    static QKSpeechStart Create(const QKSpeechOptions& options);
    // Loads the module and starts the engine for the process, as the first Create would, on any thread; what
    // fails is left for Create to try again and report.
    static void StartEngineEarly(const QString& dataFolder);

    // Inside the module, behind its entry points.
    static bool StartEngine(const QString& dataFolder, QString& error);
    static QKSpeechStart Open(const QKSpeechOptions& options);
    ~QKEspeakSpeech() override;

    void Register(const QString& siteName, const QString& applicationName) override;
    void SpeakText(const QString& text) override;
    void StopSpeaking() override;
    void SetSpeed(int wordsPerMinute) override;
    int Speed() const override { return m_speed; }
    void SetEnabled(int enabled) override;
    int Enabled() const override { return m_enabled; }
    bool IsSpeaking() const override;
    QList<QKVoice> EnglishVoices() const override;
    void SetVoice(const QString& identifier) override;
    QString Voice() const override { return m_voice; }

    class FileOutput;

private:
    explicit QKEspeakSpeech(std::unique_ptr<FileOutput> files);

    std::unique_ptr<FileOutput> m_files; // none: the sound device
    int m_speed;
    int m_enabled = 1;
    QString m_voice = QString::fromLatin1(kAmericanVoice);
};
