#pragma once

#include <QtGlobal>

#include <array>
#include <chrono>
#include <functional>
#include <vector>

// The spaced-repetition scheduler (FSRS-6): after each answer the learner rates how well an item was
// recalled, and the item's memory model (stability in days, difficulty 1..10) decides when it is asked
// again. Pure arithmetic over plain timestamps (milliseconds since the epoch, UTC), so that the answer
// log can replay any history and the tests never look at a clock.

enum class TRating { Again = 1, Hard, Good, Easy };

enum class TFsrsState { New, Learning, Review, Relearning };

struct TFsrsParams {
    std::array<double, 21> W{0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194,
                             0.001,  1.8722, 0.1666, 0.796,  1.4835, 0.0614, 0.2629,
                             1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
    // The chance of recall at which a review falls due; strictly between 0 and 1.
    double DesiredRetention = 0.9;
    // Longest interval in days, at least 1.
    int MaximumInterval = 36500;
    std::vector<std::chrono::minutes> LearningSteps{std::chrono::minutes(1), std::chrono::minutes(10)};
    // Empty: a forgotten item goes straight back to review, at its new, shorter interval.
    std::vector<std::chrono::minutes> RelearningSteps{std::chrono::minutes(10)};
    // Spreads intervals of three days and more by up to 5% (at least a day) either way, so that items
    // learned together do not keep falling due on the same day. Needs the scheduler's random source.
    bool Fuzz = false;
};

struct TFsrsCard {
    TFsrsState State = TFsrsState::New;
    // Index into the learning or relearning steps; 0 in the other states.
    int Step = 0;
    // Days until the chance of recall falls to 90%; 0 while New.
    double Stability = 0;
    // 1 (easy) .. 10 (hard); 0 while New.
    double Difficulty = 0;
    qint64 DueMs = 0;
    qint64 LastReviewMs = 0;
    int Reps = 0;
    // Times the item was forgotten after it had reached review.
    int Lapses = 0;
};

class TFsrsScheduler {
public:
    // A uniform integer in 0..n−1 (the application passes its own generator, tests a fixed one).
    using TDraw = std::function<int(int n)>;

    // Throws std::invalid_argument for parameters the formulas cannot work with, and when fuzz is asked
    // for without a random source.
    explicit TFsrsScheduler(TFsrsParams params = {}, TDraw draw = {});

    const TFsrsParams& Params() const { return FParams; }

    // The card after one answer rated `rating` at `nowMs`. Only whole days since the last review count:
    // a review on the same day (less than 24 hours after the last) uses the short-term formula, whatever
    // the card's state. Throws std::invalid_argument for a rating outside Again..Easy.
    TFsrsCard Review(const TFsrsCard& card, TRating rating, qint64 nowMs) const;

    // The chance that the learner still recalls the item at `nowMs`, counted in whole days since the last
    // review; 0 for a card never reviewed. Lower means more overdue.
    double Retrievability(const TFsrsCard& card, qint64 nowMs) const;

    // Days until an item of this stability falls to the desired retention, within 1..MaximumInterval,
    // without fuzz.
    int Interval(double stability) const;

private:
    double Recall(qint64 days, double stability) const;
    double InitialStability(TRating rating) const;
    double InitialDifficulty(int grade) const;
    double NextDifficulty(double difficulty, TRating rating) const;
    double SameDayStability(double stability, TRating rating) const;
    double LaterDayStability(const TFsrsCard& card, TRating rating, double recall) const;
    void MoveThroughSteps(TFsrsCard& card, const std::vector<std::chrono::minutes>& steps, TRating rating,
                          qint64 nowMs) const;
    void Graduate(TFsrsCard& card, qint64 nowMs) const;
    int Fuzzed(int days) const;

    TFsrsParams FParams;
    TDraw FDraw;
    double FDecay;
    double FFactor;
};
