#pragma once

#include <QString>
#include <clocale>
#include <thread>

// Starts the speech engine on a thread of its own while the program opens its set and builds its windows,
// so that the first screen waits neither for the engine's module to load nor for its voices to be read.
// espeak-ng switches the process's character classes (LC_CTYPE) while it starts, and the engine's start puts
// the learner's back; meanwhile the thread that made this object keeps a copy of the locale it had, so that
// what it reads and converts in the learner's code page is not read in the engine's. Made and waited for on
// one thread, before the first speech object is made.
class QKSpeechWarmUp final {
public:
    explicit QKSpeechWarmUp(const QString& dataFolder);
    ~QKSpeechWarmUp();
    QKSpeechWarmUp(const QKSpeechWarmUp&) = delete;
    QKSpeechWarmUp& operator=(const QKSpeechWarmUp&) = delete;

    // Until the engine has started or failed to; the locale is the process's again from then on.
    void Wait();

private:
    locale_t m_held;
    locale_t m_before;
    std::thread m_thread;
};
