/*
 * Creates the speech object on the engine, then gives a new one its registration, settings and
 * welcome before handing it to the caller.
 */
#include "speech/QKSpeechStart.h"

#include "speech/QKEspeakSpeech.h"

#include <QtGlobal>

QKSpeechOptions QKSpeechOptions::FromEnvironment() {
    QKSpeechOptions options;
    options.outputFolder = qEnvironmentVariable("QKLEXORAD_SPEECH_DIR");
    return options;
}

QKSpeechStart QKStartSpeech(const QKSpeechOptions& options) {
    QKSpeechStart start = QKEspeakSpeech::Create(options);
    // A start that failed skips the setup and goes back to the caller just as Create returned it.
    if (start.speech) {
        start.speech->Register(QStringLiteral("QK Lexorad"), QStringLiteral("QKLexorad Version 2.0.0"));
        start.speech->SetEnabled(1);
        start.speech->SetSpeed(150);
        start.speech->Speak("Welcome to QK Lexorad program! ");
    }
    return start;
}
