#pragma once

#include <chrono>

class QKSpeech;

// Returns once the speech object has finished speaking, asking it right away and then after each pause.
// Meanwhile windows are still painted and timers run, but the learner's keys and clicks wait until the end.
// Without a speech object there is nothing to wait for.
void QKWaitForSpeechEnd(const QKSpeech* speech,
                        std::chrono::milliseconds pause = std::chrono::milliseconds(500));
