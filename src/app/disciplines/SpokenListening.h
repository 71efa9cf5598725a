#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QComboBox;
class QLabel;
class QRect;
class QWidget;
class TSoundOut;
struct TDigitVoice;

// The voice the spoken numbers are said in, made the first time it is wanted. Throws TVelmoError with a
// message for the learner when espeak-ng or its Russian voice cannot be found.
const TDigitVoice& SpokenVoice();

// What the numbers page needs to be the page of spoken numbers: the pace on its set-up, and the digits
// said in a Russian voice, one a beat, while the learner sees nothing. The voice is made once, the first
// time it is wanted (SpokenVoice), and kept for the rest of the run.
class TSpokenListening : public QObject {
    Q_OBJECT
public:
    // Puts the pace box on the set-up `panel` at `field`, named by `caption`; the pace is remembered under
    // `settingKey`.
    TSpokenListening(QWidget* panel, QLabel* caption, const QRect& field, const QString& settingKey,
                     QObject* parent = nullptr);
    ~TSpokenListening() override;

    // The time from one digit to the next.
    int IntervalMs() const;
    QComboBox* PaceBox() const { return CBPace; }

    // Says `digits`, one a beat from now. Throws TVelmoError with a message for the learner when there is
    // no voice or no sound output; nothing sounds then.
    void Begin(const QString& digits);
    // The digits of which something has been played so far: heard, or being heard.
    int Heard() const;
    // Silence at once; Said is not sent.
    void Stop();

signals:
    // The last digit has been said.
    void Said();

private:
    QComboBox* CBPace = nullptr;
    std::unique_ptr<TSoundOut> FOut;
    // The output last stopped, silent.
    std::unique_ptr<TSoundOut> FStopped;
    int FDigits = 0;
    int FIntervalMs = 1000;
    int FSampleRate = 0;
    // The silence before the first digit, in samples.
    qint64 FLead = 0;
};
