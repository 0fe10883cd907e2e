#pragma once

#include "speech/QKSpeechStart.h"

#include <QString>

// The entry points of the speech engine's module, libqkespeak.so in the program's folder, which the program
// finds by these names once it has loaded the module. Only the module defines them.
extern "C" {
// Starts the engine for the process unless it runs already; false, with the reason, when it cannot.
bool QKEspeakStartEngine(const QString& dataFolder, QString& error);
// Makes the speech object on the engine, starting the engine first if need be.
void QKEspeakOpen(const QKSpeechOptions& options, QKSpeechStart& start);
}

inline constexpr const char* QKEspeakModuleName = "libqkespeak.so";
