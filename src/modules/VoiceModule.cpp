// velmo-voice: the ten digits said by espeak-ng, in a module of its own so that the synthesiser and its
// audio libraries are loaded only when the spoken numbers are first started.
#include "ModuleApi.h"

#include <espeak-ng/speak_lib.h>

#include <mutex>

namespace {

// espeak-ng keeps one synthesiser for the whole process; it is set up once and used under this lock.
std::mutex gSpeakLock;
TVelmoTakeSamples gTake = nullptr;
void* gContext = nullptr;
int gDigit = 0;

int Collect(short* samples, int count, espeak_EVENT*) {
    if (gTake && samples && count > 0) gTake(gContext, gDigit, samples, count);
    return 0; // go on
}

int SampleRate() {
    static const int rate = [] {
        const int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (r > 0) espeak_SetSynthCallback(Collect);
        return r;
    }();
    return rate;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int VelmoSayDigits(const char* voice,
                                                                     TVelmoTakeSamples take, void* context) {
    const std::lock_guard lock(gSpeakLock);
    const int rate = SampleRate();
    if (rate <= 0) return 0;
    if (espeak_SetVoiceByName(voice) != EE_OK) return -1;
    for (int digit = 0; digit < 10; ++digit) {
        gTake = take;
        gContext = context;
        gDigit = digit;
        const char text[2] = {char('0' + digit), '\0'};
        const espeak_ERROR said =
            espeak_Synth(text, sizeof text, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
        gTake = nullptr;
        if (said != EE_OK) return -2 - digit;
    }
    return rate;
}
