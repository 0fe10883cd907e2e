#pragma once

#include "speech/QKSpeech.h"

#include <QString>
#include <memory>

struct QKSpeechOptions {
    // Empty: speak through the sound device. Otherwise each utterance is written to this folder as a
    // numbered WAV file instead, for tests and for machines without sound.
    QString outputFolder;
    // The folder that holds espeak-ng-data; empty: the engine looks in its usual places. Read only by the
    // first start in a process, since the engine is never started twice.
    QString dataFolder;
    // The identifier of the learner's English voice; empty, or a voice the engine lacks: American English.
    QString voice;

    // The output folder comes from QKLEXORAD_SPEECH_DIR.
    static QKSpeechOptions FromEnvironment();
};

struct QKSpeechStart {
    enum class Outcome {
        Started,
        // The engine itself did not start (its data is missing or damaged).
        EngineFailed,
        // The engine started but no speech object could be made on it.
        ObjectFailed,
    };

    Outcome outcome = Outcome::EngineFailed;
    // Set only when started.
    std::unique_ptr<QKSpeech> speech;
    // Why it failed, in words fit for a message box.
    QString error;
};

// Starts the engine for the run and sets it up: enabled, speed 150, and the welcome text spoken.
QKSpeechStart QKStartSpeech(const QKSpeechOptions& options = QKSpeechOptions::FromEnvironment());
