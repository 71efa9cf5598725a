#pragma once

// The functions the program's modules export, by name, with C linkage so that the program finds them by
// that name (Modules.h). Each module is built from one source that includes this header; the program
// declares the same types here to call them. Text crosses as UTF-8, samples as 16-bit mono.

#ifdef __cplusplus
extern "C" {
#endif

// velmo-phone (libphonenumber): `number` (digits, a leading "+" allowed) formatted as written in its
// country, read as a number of `region` (ISO 3166 code) when it has no country code, into `out`. Returns
// the length written, or -1 when the number cannot be parsed or `out` is too small.
typedef int (*TVelmoFormatPhone)(const char* number, const char* region, char* out, int capacity);

// velmo-voice (espeak-ng): says the ten digits in `voice`, handing each one's samples to `take` as they
// come. Returns the sample rate; 0 when espeak-ng cannot start, -1 when it has no such voice, -2 - d when
// it could not say the digit d.
typedef void (*TVelmoTakeSamples)(void* context, int digit, const short* samples, int count);
typedef int (*TVelmoSayDigits)(const char* voice, TVelmoTakeSamples take, void* context);

// velmo-sound (Qt Multimedia): the default sound output. Open gives a handle, or null with a message for
// the learner in `error`; Play starts the samples (kept by the caller until Close) and calls `done` once,
// when they have all been played or the device gave up; Played is the samples handed to the device so far;
// Close silences the output at once, without calling `done`, and frees it.
typedef void (*TVelmoSoundDone)(void* context);
typedef void* (*TVelmoSoundOpen)(int sampleRate, char* error, int capacity);
typedef int (*TVelmoSoundPlay)(void* sound, const short* samples, long long count, TVelmoSoundDone done,
                               void* context);
typedef long long (*TVelmoSoundPlayed)(void* sound);
typedef void (*TVelmoSoundClose)(void* sound);

#ifdef __cplusplus
}
#endif
