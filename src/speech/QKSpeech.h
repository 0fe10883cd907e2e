#pragma once

#include <QList>
#include <QString>
#include <string_view>

// One voice the learner can choose: the engine's identifier, which is what is stored, and its name.
struct QKVoice {
    QString identifier;
    QString name;
    bool operator==(const QKVoice&) const = default;
};

// The program's one speech object. Speaking runs in the background; every member returns at once and is
// called from the user-interface thread only. Windows hold it through this interface so that their tests
// can hand them a recording stand-in.
class QKSpeech {
public:
    QKSpeech() = default;
    QKSpeech(const QKSpeech&) = delete;
    QKSpeech& operator=(const QKSpeech&) = delete;
    // Inline, so that the engine's module, which holds an implementation, needs nothing of the program.
    virtual ~QKSpeech() = default;

    // Kept for the start-up sequence; the engines in use need no announcement.
    virtual void Register(const QString& siteName, const QString& applicationName) = 0;

    // Study texts arrive as code-page bytes, as the files hold them.
    void Speak(std::string_view codePageText);
    // Text that is already Qt text (the clipboard's).
    virtual void SpeakText(const QString& text) = 0;
    // Silences the speech in progress and drops what was waiting to be spoken.
    virtual void StopSpeaking() = 0;

    // Words per minute, clamped to what the engine accepts; the value held is what Speed() returns.
    virtual void SetSpeed(int wordsPerMinute) = 0;
    virtual int Speed() const = 0;

    // While 0, speaking does nothing.
    virtual void SetEnabled(int enabled) = 0;
    virtual int Enabled() const = 0;

    virtual bool IsSpeaking() const = 0;

    // The English voices the engine has. A text is spoken with the chosen one, each run of Chinese characters
    // in it with a Mandarin voice whatever the choice, in order, as one utterance.
    virtual QList<QKVoice> EnglishVoices() const = 0;
    // A voice that is not among the English ones leaves the choice as it was.
    virtual void SetVoice(const QString& identifier) = 0;
    virtual QString Voice() const = 0;
};
