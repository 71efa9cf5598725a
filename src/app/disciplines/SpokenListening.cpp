#include "SpokenListening.h"

#include "DigitVoice.h"
#include "SetUpForm.h"
#include "Settings.h"
#include "SoundOut.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

// One digit a second, as competitions say them; quicker and slower for practice.
constexpr int kPaces[] = {1000, 500, 2000};

} // namespace

const TDigitVoice& SpokenVoice() {
    // Made once: espeak-ng takes a noticeable moment to say ten digits, and says them a little differently
    // each time. A failure is not kept, so that a voice installed meanwhile is found on the next try.
    static std::optional<TDigitVoice> voice;
    if (!voice) voice = SynthesiseDigits();
    return *voice;
}

TSpokenListening::TSpokenListening(QWidget* panel, QLabel* caption, const QRect& field,
                                   const QString& settingKey, QObject* parent)
    : QObject(parent) {
    CBPace = new QComboBox(panel);
    CBPace->setObjectName("CBPace");
    CBPace->addItems({QStringLiteral("1 цифра в секунду"), QStringLiteral("2 цифры в секунду"),
                      QStringLiteral("1 цифра в 2 секунды")});
    CBPace->setFont(SetUpFieldFont());
    CBPace->setGeometry(field);
    caption->setBuddy(CBPace);
    CBPace->setCurrentIndex(SettingInt(settingKey, 0, 0, CBPace->count() - 1));
    connect(CBPace, &QComboBox::currentIndexChanged, this,
            [settingKey](int index) { KeepSetting(settingKey, index); });
}

TSpokenListening::~TSpokenListening() {
    if (FOut) FOut->Stop();
}

int TSpokenListening::IntervalMs() const {
    return kPaces[std::clamp(CBPace->currentIndex(), 0, int(std::size(kPaces)) - 1)];
}

void TSpokenListening::Begin(const QString& digits) {
    Stop();
    FStopped.reset();
    const TDigitVoice& voice = SpokenVoice();
    FIntervalMs = IntervalMs();
    FSampleRate = voice.SampleRate;
    FDigits = int(digits.size());
    const TPlayedStream stream = StreamToPlay(voice, digits, FIntervalMs);
    FLead = stream.Lead;
    std::unique_ptr<TSoundOut> out = MakeSoundOut();
    connect(out.get(), &TSoundOut::Finished, this, &TSpokenListening::Said);
    out->Play(stream.Samples, FSampleRate);
    FOut = std::move(out);
}

int TSpokenListening::Heard() const {
    if (!FOut) return 0;
    const qint64 played = FOut->PlayedSamples();
    int heard = 0;
    while (heard < FDigits && FLead + DigitStart(heard, FIntervalMs, FSampleRate) < played)
        ++heard;
    return heard;
}

void TSpokenListening::Stop() {
    if (!FOut) return;
    FOut->Stop();
    // Stop may come from a slot of the output's own Finished, so the output is kept until the next Begin.
    FStopped = std::move(FOut);
}
