#pragma once

#include <QList>
#include <QObject>

#include <functional>
#include <memory>

// Where the spoken numbers sound: an output that plays a stream of 16-bit mono samples from start to end
// and says how far it has got. The stream is laid out by sample count beforehand (DigitVoice.h), so the
// output alone decides when each sample is heard.
class TSoundOut : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts playing `samples` at `sampleRate` samples a second. Throws TVelmoError with a message for the
    // learner when there is no device, or none that plays such samples.
    virtual void Play(const QList<qint16>& samples, int sampleRate) = 0;
    // Samples handed to the device so far.
    virtual qint64 PlayedSamples() const = 0;
    // Silence at once; Finished is not sent.
    virtual void Stop() = 0;

signals:
    // The last sample has been played, or the device gave up half way.
    void Finished();
};

// The output the spoken numbers play through: the computer's default sound output (MakeDeviceSoundOut),
// or what the test seam makes.
std::unique_ptr<TSoundOut> MakeSoundOut();
// The computer's default sound output, through Qt Multimedia in the module velmo-sound (Modules.h).
std::unique_ptr<TSoundOut> MakeDeviceSoundOut();

// Test seam: while set, MakeSoundOut makes its outputs with `maker`.
void SetSoundOutMaker(std::function<std::unique_ptr<TSoundOut>()> maker);
