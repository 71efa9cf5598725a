#include "Fsrs.h"

#include "Days.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr double kMinStability = 0.001;

int Grade(TRating rating) {
    return static_cast<int>(rating);
}

double ClampDifficulty(double difficulty) {
    return std::clamp(difficulty, 1.0, 10.0);
}

} // namespace

TFsrsScheduler::TFsrsScheduler(TFsrsParams params, TDraw draw)
    : FParams(std::move(params)), FDraw(std::move(draw)) {
    if (!(FParams.DesiredRetention > 0 && FParams.DesiredRetention < 1))
        throw std::invalid_argument("FSRS: desired retention must lie strictly between 0 and 1");
    if (FParams.MaximumInterval < 1) throw std::invalid_argument("FSRS: maximum interval below one day");
    // The decay is -w20; zero or a rising curve would make the forgetting curve meaningless.
    if (!(FParams.W[20] > 0)) throw std::invalid_argument("FSRS: w20 must be positive");
    const auto positive = [](std::chrono::minutes step) { return step.count() > 0; };
    if (!std::all_of(FParams.LearningSteps.begin(), FParams.LearningSteps.end(), positive) ||
        !std::all_of(FParams.RelearningSteps.begin(), FParams.RelearningSteps.end(), positive))
        throw std::invalid_argument("FSRS: a learning step must be longer than zero");
    if (FParams.Fuzz && !FDraw) throw std::invalid_argument("FSRS: fuzz needs a random source");
    FDecay = -FParams.W[20];
    // Chosen so that the recall after `stability` days is exactly 90%, whatever the decay.
    FFactor = std::pow(0.9, 1.0 / FDecay) - 1.0;
}

double TFsrsScheduler::Recall(qint64 days, double stability) const {
    return std::pow(1.0 + FFactor * static_cast<double>(days) / stability, FDecay);
}

double TFsrsScheduler::Retrievability(const TFsrsCard& card, qint64 nowMs) const {
    if (card.State == TFsrsState::New) return 0;
    // A clock set back before the last review counts as no time passed, not as negative time.
    return Recall(std::max<qint64>(0, (nowMs - card.LastReviewMs) / kDayMs), card.Stability);
}

int TFsrsScheduler::Interval(double stability) const {
    const double days =
        std::round(stability / FFactor * (std::pow(FParams.DesiredRetention, 1.0 / FDecay) - 1.0));
    // Clamped as a double first: a huge stability must not overflow the conversion to int.
    return static_cast<int>(std::clamp(days, 1.0, static_cast<double>(FParams.MaximumInterval)));
}

double TFsrsScheduler::InitialStability(TRating rating) const {
    return std::max(FParams.W[Grade(rating) - 1], kMinStability);
}

// Unclamped: mean reversion pulls towards the raw value for Easy even when it lies outside 1..10.
double TFsrsScheduler::InitialDifficulty(int grade) const {
    const auto& w = FParams.W;
    return w[4] - std::exp(w[5] * (grade - 1)) + 1;
}

double TFsrsScheduler::NextDifficulty(double difficulty, TRating rating) const {
    const auto& w = FParams.W;
    const double delta = -w[6] * (Grade(rating) - 3);
    // The step shrinks as the difficulty nears 10, so that it approaches the top without overshooting.
    const double damped = difficulty + (10 - difficulty) * delta / 9;
    return ClampDifficulty(w[7] * InitialDifficulty(4) + (1 - w[7]) * damped);
}

double TFsrsScheduler::SameDayStability(double stability, TRating rating) const {
    const auto& w = FParams.W;
    double factor = std::exp(w[17] * (Grade(rating) - 3 + w[18])) * std::pow(stability, -w[19]);
    // A correct answer on the same day never lowers what the learner already holds.
    if (rating >= TRating::Good) factor = std::max(factor, 1.0);
    return std::max(stability * factor, kMinStability);
}

double TFsrsScheduler::LaterDayStability(const TFsrsCard& card, TRating rating, double recall) const {
    const auto& w = FParams.W;
    const double s = card.Stability;
    const double d = card.Difficulty;
    if (rating == TRating::Again) {
        const double forgotten =
            w[11] * std::pow(d, -w[12]) * (std::pow(s + 1, w[13]) - 1) * std::exp(w[14] * (1 - recall));
        // Forgetting never leaves the item more stable than a same-day Again would.
        return std::max(std::min(forgotten, s / std::exp(w[17] * w[18])), kMinStability);
    }
    const double hard = rating == TRating::Hard ? w[15] : 1.0;
    const double easy = rating == TRating::Easy ? w[16] : 1.0;
    const double growth =
        std::exp(w[8]) * (11 - d) * std::pow(s, -w[9]) * (std::exp(w[10] * (1 - recall)) - 1) * hard * easy;
    return std::max(s * (1 + growth), kMinStability);
}

TFsrsCard TFsrsScheduler::Review(const TFsrsCard& card, TRating rating, qint64 nowMs) const {
    if (rating < TRating::Again || rating > TRating::Easy)
        throw std::invalid_argument("FSRS: rating outside Again..Easy");
    TFsrsCard next = card;
    if (card.State == TFsrsState::New) {
        next.Stability = InitialStability(rating);
        next.Difficulty = ClampDifficulty(InitialDifficulty(Grade(rating)));
        next.State = TFsrsState::Learning;
        next.Step = 0;
    } else {
        const qint64 days = (nowMs - card.LastReviewMs) / kDayMs;
        next.Stability = days < 1 ? SameDayStability(card.Stability, rating)
                                  : LaterDayStability(card, rating, Recall(days, card.Stability));
        next.Difficulty = NextDifficulty(card.Difficulty, rating);
    }
    next.LastReviewMs = nowMs;
    ++next.Reps;

    switch (next.State) {
    case TFsrsState::New:
    case TFsrsState::Learning:
        MoveThroughSteps(next, FParams.LearningSteps, rating, nowMs);
        break;
    case TFsrsState::Relearning:
        MoveThroughSteps(next, FParams.RelearningSteps, rating, nowMs);
        break;
    case TFsrsState::Review:
        if (rating == TRating::Again) {
            ++next.Lapses;
            next.State = TFsrsState::Relearning;
            next.Step = 0;
            MoveThroughSteps(next, FParams.RelearningSteps, rating, nowMs);
        } else {
            Graduate(next, nowMs);
        }
        break;
    }
    return next;
}

void TFsrsScheduler::MoveThroughSteps(TFsrsCard& card, const std::vector<std::chrono::minutes>& steps,
                                      TRating rating, qint64 nowMs) const {
    if (steps.empty() || rating == TRating::Easy) return Graduate(card, nowMs);
    using std::chrono::milliseconds;
    const int last = static_cast<int>(steps.size()) - 1;
    // A card stored before the steps were shortened continues from the last step there is.
    const int step = std::clamp(card.Step, 0, last);
    milliseconds wait{};
    switch (rating) {
    case TRating::Again:
        card.Step = 0;
        wait = steps[0];
        break;
    case TRating::Hard:
        card.Step = step;
        if (step > 0)
            wait = steps[step];
        else if (last == 0)
            wait = milliseconds(steps[0]) * 3 / 2;
        else
            wait = (milliseconds(steps[0]) + milliseconds(steps[1])) / 2;
        break;
    case TRating::Good:
        if (step == last) return Graduate(card, nowMs);
        card.Step = step + 1;
        wait = steps[card.Step];
        break;
    case TRating::Easy:
        break;
    }
    card.DueMs = nowMs + wait.count();
}

void TFsrsScheduler::Graduate(TFsrsCard& card, qint64 nowMs) const {
    card.State = TFsrsState::Review;
    card.Step = 0;
    card.DueMs = nowMs + qint64(Fuzzed(Interval(card.Stability))) * kDayMs;
}

int TFsrsScheduler::Fuzzed(int days) const {
    // A day's shift would change a shorter interval too much for the spread to be worth it.
    if (!FParams.Fuzz || days < 3) return days;
    const int spread = std::max(1, static_cast<int>(std::lround(days * 0.05)));
    const int lo = days - spread;
    const int hi = std::min(days + spread, FParams.MaximumInterval);
    return std::clamp(lo + FDraw(hi - lo + 1), lo, hi);
}
