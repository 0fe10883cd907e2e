// Renders one text with one espeak-ng voice into a WAV file, in a process of its own: the reference that
// tests compare the program's speech with, since the program's engine cannot be shared or started twice.
// Usage: qk_espeak_render VOICE WORDS_PER_MINUTE TEXT OUTPUT.wav

#include "speech/QKWavFile.h"

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

namespace {

QKWavFile output;

int collect(short* samples, int count, espeak_EVENT*) {
    if (samples != nullptr)
        output.Append(samples, count);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s VOICE WORDS_PER_MINUTE TEXT OUTPUT.wav\n", argv[0]);
        return 2;
    }
    espeak_ng_InitializePath(nullptr);
    if (espeak_ng_Initialize(nullptr) != ENS_OK ||
        espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 100, nullptr) != ENS_OK ||
        espeak_ng_SetVoiceByName(argv[1]) != ENS_OK ||
        !output.Open(QString::fromLocal8Bit(argv[4]), espeak_ng_GetSampleRate()))
        return 1;
    espeak_SetSynthCallback(collect);
    espeak_ng_SetParameter(espeakRATE, std::atoi(argv[2]), 0);
    const bool spoken = espeak_ng_Synthesize(argv[3], std::strlen(argv[3]) + 1, 0, POS_CHARACTER, 0,
                                             espeakCHARS_UTF8, nullptr, nullptr) == ENS_OK;
    output.Close();
    espeak_ng_Terminate();
    return spoken ? 0 : 1;
}
