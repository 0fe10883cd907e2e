/*
 * Polls the speech object until it falls silent, letting a short event loop run for each pause.
 */
#include "speech/QKSpeechWait.h"

#include "speech/QKSpeech.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <thread>

void QKWaitForSpeechEnd(const QKSpeech* speech, std::chrono::milliseconds pause) {
    if (speech == nullptr)
        return;
    while (speech->IsSpeaking()) {
        // An event loop needs the application object; without one the thread plainly sleeps.
        if (QCoreApplication::instance() == nullptr) {
            std::this_thread::sleep_for(pause);
            continue;
        }
        QEventLoop loop;
        QTimer::singleShot(pause, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
}
