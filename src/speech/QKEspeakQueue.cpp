#include "speech/QKEspeakQueue.h"

#include <algorithm>
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

QKEspeakQueue::QKEspeakQueue(std::function<void(std::uintptr_t)> refused) : m_refused(std::move(refused)) {}

void QKEspeakQueue::Add(std::vector<Part> parts) {
    const std::lock_guard lock(m_mutex);
    for (Part& part : parts)
        m_waiting.push_back(std::move(part));
    HandOver();
}

void QKEspeakQueue::Ended(std::uintptr_t part) {
    const std::lock_guard lock(m_mutex);
    const auto found = Held(part);
    if (found == m_held.end())
        return;
    // The engine ends its texts in order: a notice that never came is taken as given.
    m_held.erase(m_held.begin(), found + 1);
    HandOver();
}

std::uintptr_t QKEspeakQueue::UtteranceOf(std::uintptr_t part) const {
    const std::lock_guard lock(m_mutex);
    const auto found = Held(part);
    return found == m_held.end() ? 0 : found->utterance;
}

bool QKEspeakQueue::Waits(std::uintptr_t utterance) const {
    const std::lock_guard lock(m_mutex);
    return std::any_of(m_waiting.begin(), m_waiting.end(),
                       [&](const Part& part) { return part.utterance == utterance; });
}

void QKEspeakQueue::Clear() {
    const std::lock_guard lock(m_mutex);
    m_waiting.clear();
    m_held.clear();
}

bool QKEspeakQueue::SpeakingOrWaiting() {
    const std::lock_guard lock(m_mutex);
    // Asked under the lock: a part handed over meanwhile would make the engine busy, not quiet.
    if (espeak_IsPlaying() != 0)
        return true;
    if (m_waiting.empty())
        return false;
    m_held.clear();
    HandOver();
    return true;
}

void QKEspeakQueue::SetSpeed(int wordsPerMinute) {
    const std::lock_guard lock(m_mutex);
    m_speed = wordsPerMinute;
}

std::deque<QKEspeakQueue::InEngine>::const_iterator QKEspeakQueue::Held(std::uintptr_t part) const {
    return std::find_if(m_held.begin(), m_held.end(),
                        [&](const InEngine& held) { return held.part == part; });
}

void QKEspeakQueue::HandOver() {
    while (!m_waiting.empty()) {
        const Part& next = m_waiting.front();
        if (next.voice != m_loadedVoice) {
            if (!m_held.empty())
                return;
            // A voice the engine lacks leaves the one loaded, which still reads the text.
            if (espeak_ng_SetVoiceByName(next.voice.toUtf8().constData()) == ENS_OK)
                m_loadedVoice = next.voice;
        }
        // Some espeak-ng versions put the parameters back to those of a cancelled text when it is stopped,
        // which would lose a speed set while it was speaking; giving the speed with every text keeps it.
        espeak_ng_SetParameter(espeakRATE, m_speed, 0);
        const std::uintptr_t part = m_nextPart++;
        const espeak_ng_STATUS queued =
            espeak_ng_Synthesize(next.utf8.constData(), static_cast<std::size_t>(next.utf8.size()) + 1, 0,
                                 POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, reinterpret_cast<void*>(part));
        const std::uintptr_t utterance = next.utterance;
        m_waiting.pop_front();
        if (queued == ENS_OK) {
            m_held.push_back({part, utterance});
            continue;
        }
        std::erase_if(m_waiting, [&](const Part& waiting) { return waiting.utterance == utterance; });
        m_refused(utterance);
    }
}
