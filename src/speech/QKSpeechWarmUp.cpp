/*
 * Pins the calling thread to a copy of its locale, then starts the engine thread, and joins it
 * before restoring the locale.
 */
#include "speech/QKSpeechWarmUp.h"

#include "speech/QKEspeakSpeech.h"

QKSpeechWarmUp::QKSpeechWarmUp(const QString& dataFolder)
    : m_held(duplocale(LC_GLOBAL_LOCALE)), m_before(uselocale(m_held)),
      m_thread([dataFolder] { QKEspeakSpeech::StartEngineEarly(dataFolder); }) {}

QKSpeechWarmUp::~QKSpeechWarmUp() {
    Wait();
}

void QKSpeechWarmUp::Wait() {
    if (!m_thread.joinable())
        return;
    m_thread.join();
    uselocale(m_before);
    // Freed only once this thread no longer uses it.
    if (m_held != nullptr)
        freelocale(m_held);
}
