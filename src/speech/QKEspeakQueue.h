#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

// Hands texts to espeak-ng in the order they were asked for, each in its own voice. The engine loads a voice
// at once, not in turn with the texts queued before it; so a text in a voice other than the one loaded waits
// until the engine has told the end of every text it holds, and a text of several voices reaches it one part
// at a time, the next part from the engine's own notice that the one before has ended. Texts in the loaded
// voice go to the engine at once, as they always did. Safe to call from the engine's threads.
class QKEspeakQueue final {
public:
    struct Part {
        std::uintptr_t utterance; // what the file output knows the whole text by
        QString voice;
        QByteArray utf8;
    };

    // refused is told of an utterance the engine would not take, whose waiting parts are dropped.
    explicit QKEspeakQueue(std::function<void(std::uintptr_t utterance)> refused);

    // The parts of one utterance, behind those that wait; what may go to the engine goes at once.
    void Add(std::vector<Part> parts);
    // The engine's end-of-message notice for a part, which the engine gets as its user data.
    void Ended(std::uintptr_t part);
    // The utterance of a part the engine holds; 0 for a part that was cleared.
    std::uintptr_t UtteranceOf(std::uintptr_t part) const;
    // Whether parts of the utterance still wait for the engine.
    bool Waits(std::uintptr_t utterance) const;
    // Drops the waiting parts and forgets those in the engine; the caller then cancels the engine.
    void Clear();
    // True while there is something to speak: the engine plays, or parts wait. An engine that has gone
    // quiet without a notice (with no sound device it sends none) ends the parts it held here.
    bool SpeakingOrWaiting();
    void SetSpeed(int wordsPerMinute);

private:
    struct InEngine {
        std::uintptr_t part;
        std::uintptr_t utterance;
    };

    // Hands the waiting parts to the engine that may go now; under the lock.
    void HandOver();
    std::deque<InEngine>::const_iterator Held(std::uintptr_t part) const;

    mutable std::mutex m_mutex;
    const std::function<void(std::uintptr_t)> m_refused;
    std::deque<Part> m_waiting;
    std::deque<InEngine> m_held; // in the engine, in its order
    QString m_loadedVoice;
    int m_speed = 150;
    std::uintptr_t m_nextPart = 1;
};
