#include "speech/QKEspeakModule.h"

#include "speech/QKEspeakSpeech.h"

// The module is built with hidden symbols; these two are what it shows.
extern "C" __attribute__((visibility("default"))) bool QKEspeakStartEngine(const QString& dataFolder,
                                                                           QString& error) {
    return QKEspeakSpeech::StartEngine(dataFolder, error);
}

extern "C" __attribute__((visibility("default"))) void QKEspeakOpen(const QKSpeechOptions& options,
                                                                    QKSpeechStart& start) {
    start = QKEspeakSpeech::Open(options);
}
