#pragma once

#include "speech/QKSpeech.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <functional>

// What a WAV file written by the speech object holds, read back from its bytes.
struct WavInfo {
    bool valid = false; // a 16-bit mono PCM file whose header sizes match its length
    int sampleRate = 0;
    std::int64_t samples = 0;
    double Seconds() const { return sampleRate > 0 ? double(samples) / sampleRate : 0.0; }
};

WavInfo ReadWav(const QString& path);
// The n-th utterance's file in a speech folder ("000001.wav" for 1).
QString UtterancePath(const QString& folder, int number);
// How many utterance files the folder holds.
int UtteranceCount(const QString& folder);
// Bytes of samples written so far, header not counted.
std::int64_t RenderedBytes(const QString& path);

// Waits, handling events, until the predicate holds; false when the generous timeout ran out first.
bool WaitUntil(const std::function<bool()>& predicate,
               std::chrono::milliseconds timeout = std::chrono::seconds(60));
bool WaitUntilSilent(const QKSpeech& speech);

// espeak-ng's own render of the text with one voice, made in a process of its own.
bool EspeakRender(const QString& voice, const QString& text, const QString& wavPath, int speed = 150);
// How far the WAV file sounds from the references played one after the other. Renders of one text by one
// voice never match sample for sample (the engine carries its pitch from one utterance into the next), so
// they are compared as sequences of short spectra, aligned in time: the mean distance of the spectra along
// the alignment, near 0 for the same speech.
double RenderDistance(const QString& wavPath, const QStringList& references);
// Of these espeak-ng voices, the one whose own render of the text sounds nearest to the WAV file.
QString NearestVoice(const QString& wavPath, const QString& text, const QStringList& voices, int speed = 150);

// A sentence of about three seconds at the start speed.
inline const char* const kSentence =
    "The weather was fine, so we walked along the river until the sun went down.";
