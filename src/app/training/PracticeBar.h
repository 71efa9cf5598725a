#pragma once

#include "Clock.h"
#include "PracticeItems.h"

#include <QObject>
#include <QRect>

#include <functional>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QTimer;
class QWidget;
class TTrainingLog;

// How a drill page chooses its questions. Uniform is the drill's own random draw over the interval, and
// what a page does until the learner picks another mode.
enum class TPracticeMode { Uniform, Review, Slow, Confusions, Sprint };

// The practice modes of one drill page ("Simple", "Test99"): a combo box in the page's free area, a line
// saying what the mode has left (or the sprint's countdown), and in "Медленные" the target time. The
// page asks Next where it would draw a question; the modes that choose their own questions ask them
// through the page's hooks.
class TPracticeBar : public QObject {
    Q_OBJECT
public:
    struct TPlacement {
        QRect Mode;
        QRect Status;
        QRect Target;
    };
    struct THooks {
        // The drill now on the page, and the lines of its interval (the letter drill: 0..999).
        std::function<TLogDrill()> Drill;
        std::function<std::pair<int, int>()> Interval;
        // The items the interval asks, in order.
        std::function<QList<TPracticeItem>()> Items;
        // Ends the question on screen, unanswered when it is open, before the mode chooses the next.
        std::function<void()> Leave;
        // Puts the item's question on screen; null: nothing to ask, the question goes.
        std::function<void(const TPracticeItem*)> Ask;
        // The page's own "next question": the mode's choice or, for Uniform and Sprint, its draw.
        std::function<void()> NextQuestion;
        // The answer box, closed while a finished sprint's result is on screen.
        QLineEdit* Answer = nullptr;
    };

    // `suffix` tells the controls of the two pages apart: "CBMode" + suffix, "LabelMode" + suffix,
    // "SpinTarget" + suffix. The log and the clock must outlive the bar.
    TPracticeBar(QWidget* page, const QString& suffix, const TPlacement& placement, TTrainingLog& log,
                 const TClock& clock, THooks hooks, QObject* parent = nullptr);

    TPracticeMode Mode() const;
    // Where the page draws its next question: true when the mode put one on screen (or found none to
    // ask); false leaves the draw to the page.
    bool Next();
    // The question on screen was answered right.
    void Right();
    // The learner left the page: a sprint under way ends without a result.
    void Stop();

    QComboBox* CBMode;
    QLabel* LabelMode;
    QDoubleSpinBox* SpinTarget;

    // "Медленные" by default: a second and a half is where an image stops coming at once.
    static constexpr double kDefaultTargetSeconds = 2.0;
    // "Путаница": how many of the most frequent pairs a round asks.
    static constexpr int kConfusionPairs = 5;

private:
    void ModeChange();
    void StartSprint();
    void SprintTick();
    void EndSprint();
    void AskChosen(const QList<TPracticeItem>& items, int index);
    int IndexOf(const QList<TPracticeItem>& items, const TCardId& card) const;
    void SetStatus(const QString& text);
    bool eventFilter(QObject* watched, QEvent* event) override;

    TTrainingLog& FLog;
    const TClock& FClock;
    THooks FHooks;
    QRect FStatusRect;
    // Where the mode and the target are remembered: "practice/<page>/".
    QString FSettingsKey;
    // The card asked last, not asked again at once while another is waiting.
    std::optional<TCardId> FLast;
    // "Путаница": the round's cards, asked in turn.
    QList<TCardId> FRound;
    int FRoundAt = 0;
    // "Спринт": the round under way, or finished and on screen.
    TSprint FSprint;
    qint64 FSprintStartMs = 0;
    bool FSprintRunning = false;
    bool FSprintOver = false;
    QTimer* FTicker;
};
