/*
 * Plays a block of samples through functions looked up by name in a separate module, and chooses
 * which kind of output callers receive. A single process-wide maker, when set, replaces the device
 * output. Every playback opens its own handle, which Stop releases; Play and the destructor both
 * go through Stop.
 */
#include "SoundOut.h"

#include "ModuleApi.h"
#include "Modules.h"
#include "VelmoError.h"

namespace {

std::function<std::unique_ptr<TSoundOut>()> gMaker;

// The default device, through the module velmo-sound (Qt Multimedia's QAudioSink), opened the first time
// a stream is played.
class TSinkOut : public TSoundOut {
public:
    void Play(const QList<qint16>& samples, int sampleRate) override {
        Stop();
        const auto open = ModuleFunction<TVelmoSoundOpen>("velmo-sound", "VelmoSoundOpen");
        const auto play = ModuleFunction<TVelmoSoundPlay>("velmo-sound", "VelmoSoundPlay");
        // Stored before the sound is opened, because Stop and PlayedSamples call these pointers
        // whenever FSound is set.
        FPlayed = ModuleFunction<TVelmoSoundPlayed>("velmo-sound", "VelmoSoundPlayed");
        FClose = ModuleFunction<TVelmoSoundClose>("velmo-sound", "VelmoSoundClose");
        char error[512] = {};
        FSound = open(sampleRate, error, int(sizeof error));
        if (!FSound) throw TVelmoError(QString::fromUtf8(error));
        // The device reads the samples from here while it plays.
        FSamples = samples;
        if (!play(FSound, FSamples.constData(), FSamples.size(), &TSinkOut::Done, this)) {
            // Closes the handle that was opened but did not start, so PlayedSamples reads 0 after
            // the throw.
            Stop();
            throw TVelmoError(
                QStringLiteral("Устройство вывода звука не открылось: числа на слух недоступны."));
        }
    }

    qint64 PlayedSamples() const override { return FSound ? FPlayed(FSound) : 0; }

    void Stop() override {
        if (FSound) FClose(FSound);
        // Nulling the handle makes a repeated Stop do nothing.
        FSound = nullptr;
    }

    ~TSinkOut() override { Stop(); }

private:
    // The module takes a plain function pointer, so the object travels as the context given to
    // play.
    static void Done(void* context) { emit static_cast<TSinkOut*>(context)->Finished(); }

    QList<qint16> FSamples;
    void* FSound = nullptr;
    TVelmoSoundPlayed FPlayed = nullptr;
    TVelmoSoundClose FClose = nullptr;
};

} // namespace

std::unique_ptr<TSoundOut> MakeSoundOut() {
    return gMaker ? gMaker() : MakeDeviceSoundOut();
}

std::unique_ptr<TSoundOut> MakeDeviceSoundOut() {
    return std::make_unique<TSinkOut>();
}

void SetSoundOutMaker(std::function<std::unique_ptr<TSoundOut>()> maker) {
    gMaker = std::move(maker);
}
