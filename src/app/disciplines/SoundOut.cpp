#include "SoundOut.h"

#include "VelmoError.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

namespace {

std::function<std::unique_ptr<TSoundOut>()> gMaker;

// The default device through a QAudioSink that pulls the stream from memory.
class TSinkOut : public TSoundOut {
public:
    void Play(const QList<qint16>& samples, int sampleRate) override {
        Stop();
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            throw TVelmoError(QStringLiteral("Нет устройства вывода звука: числа на слух недоступны."));
        QAudioFormat format;
        format.setSampleRate(sampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format))
            throw TVelmoError(QStringLiteral("Устройство вывода звука «%1» не воспроизводит моно с частотой "
                                             "%2 Гц: числа на слух недоступны.")
                                  .arg(device.description())
                                  .arg(sampleRate));
        FRate = sampleRate;
        FData = QByteArray(reinterpret_cast<const char*>(samples.constData()),
                           samples.size() * qsizetype(sizeof(qint16)));
        FBuffer.setData(FData);
        FBuffer.open(QIODevice::ReadOnly);
        FSink = std::make_unique<QAudioSink>(device, format);
        connect(FSink.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
            // Idle: the sink has played all it was given; a stop with an error: the device gave up.
            const bool ended = (state == QAudio::IdleState && FBuffer.atEnd()) ||
                               (state == QAudio::StoppedState && FSink->error() != QAudio::NoError);
            if (ended && !FDone) {
                FDone = true;
                emit Finished();
            }
        });
        FDone = false;
        FSink->start(&FBuffer);
        if (FSink->error() != QAudio::NoError) {
            FSink.reset();
            throw TVelmoError(QStringLiteral("Устройство вывода звука «%1» не открылось: числа на слух "
                                             "недоступны.")
                                  .arg(device.description()));
        }
    }

    qint64 PlayedSamples() const override { return FSink ? FSink->processedUSecs() * FRate / 1'000'000 : 0; }

    void Stop() override {
        FDone = true;
        if (FSink) {
            FSink->disconnect(this);
            FSink->stop();
            FSink.reset();
        }
        FBuffer.close();
    }

    ~TSinkOut() override { Stop(); }

private:
    QByteArray FData;
    QBuffer FBuffer;
    std::unique_ptr<QAudioSink> FSink;
    int FRate = 0;
    bool FDone = true;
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
