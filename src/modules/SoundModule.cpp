// velmo-sound: the default sound output through Qt Multimedia's QAudioSink, in a module of its own so that
// Qt Multimedia and the sound server's client are loaded only when the spoken numbers are first started.
// The samples are pulled from memory as the device asks for them: the device alone decides when each is
// heard.
#include "ModuleApi.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QTimer>

#include <cstring>
#include <memory>

namespace {

void SetError(char* error, int capacity, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    const int n = std::min<int>(int(utf8.size()), capacity - 1);
    if (n < 0) return;
    std::memcpy(error, utf8.constData(), size_t(n));
    error[n] = '\0';
}

struct TSound {
    QAudioDevice Device;
    QAudioFormat Format;
    QBuffer Buffer;
    std::unique_ptr<QAudioSink> Sink;
    TVelmoSoundDone Done = nullptr;
    void* Context = nullptr;
    bool Ended = false;
};

} // namespace

extern "C" {

__attribute__((visibility("default"))) void* VelmoSoundOpen(int sampleRate, char* error, int capacity) {
    auto sound = std::make_unique<TSound>();
    sound->Device = QMediaDevices::defaultAudioOutput();
    if (sound->Device.isNull()) {
        SetError(error, capacity, QStringLiteral("Нет устройства вывода звука: числа на слух недоступны."));
        return nullptr;
    }
    sound->Format.setSampleRate(sampleRate);
    sound->Format.setChannelCount(1);
    sound->Format.setSampleFormat(QAudioFormat::Int16);
    if (!sound->Device.isFormatSupported(sound->Format)) {
        SetError(
            error, capacity,
            QStringLiteral("Устройство вывода звука «%1» не воспроизводит моно с частотой %2 Гц: числа на "
                           "слух недоступны.")
                .arg(sound->Device.description())
                .arg(sampleRate));
        return nullptr;
    }
    return sound.release();
}

__attribute__((visibility("default"))) int VelmoSoundPlay(void* handle, const short* samples, long long count,
                                                          TVelmoSoundDone done, void* context) {
    auto* sound = static_cast<TSound*>(handle);
    sound->Done = done;
    sound->Context = context;
    sound->Ended = false;
    sound->Buffer.setData(QByteArray::fromRawData(reinterpret_cast<const char*>(samples),
                                                  qsizetype(count) * qsizetype(sizeof(short))));
    sound->Buffer.open(QIODevice::ReadOnly);
    sound->Sink = std::make_unique<QAudioSink>(sound->Device, sound->Format);
    QObject::connect(
        sound->Sink.get(), &QAudioSink::stateChanged, sound->Sink.get(), [sound](QAudio::State state) {
            // Idle: the sink has played all it was given; a stop with an error: the device gave up.
            const bool ended = (state == QAudio::IdleState && sound->Buffer.atEnd()) ||
                               (state == QAudio::StoppedState && sound->Sink->error() != QAudio::NoError);
            if (ended && !sound->Ended) {
                sound->Ended = true;
                // Told once the sink is out of its own signal, as the caller may close it then; a sink closed
                // meanwhile takes the call with it.
                QTimer::singleShot(0, sound->Sink.get(), [sound] {
                    if (sound->Done) sound->Done(sound->Context);
                });
            }
        });
    sound->Sink->start(&sound->Buffer);
    return sound->Sink->error() == QAudio::NoError ? 1 : 0;
}

__attribute__((visibility("default"))) long long VelmoSoundPlayed(void* handle) {
    auto* sound = static_cast<TSound*>(handle);
    return sound->Sink ? sound->Sink->processedUSecs() * sound->Format.sampleRate() / 1'000'000 : 0;
}

__attribute__((visibility("default"))) void VelmoSoundClose(void* handle) {
    auto* sound = static_cast<TSound*>(handle);
    if (sound->Sink) {
        sound->Sink->disconnect();
        sound->Sink->stop();
    }
    delete sound;
}

} // extern "C"
