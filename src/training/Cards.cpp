/*
 * Replays graded answers into FSRS cards kept by item and looks them up. Add settles the image
 * first, then the schedule, then the latest answer; Card applies the same image rule without
 * changing the deck.
 */
#include "Cards.h"

#include "AnsiText.h"

TCardDeck::TCardDeck(const TFsrsParams& params) : FScheduler(params) {}

TRating TCardDeck::Grade(const TAnswer& answer) {
    const bool right = answer.MsToRight >= 0 && !answer.Unanswered;
    return right && !answer.HintShown && !answer.AnswerShown ? TRating::Good : TRating::Again;
}

QString TCardDeck::ImageKey(const QString& image) {
    return image.isNull() ? QString() : AnsiLowerCase(TrimCtl(image));
}

void TCardDeck::Add(const TAnswer& answer, qint64 day) {
    TCardState& card = FCards[TCardId{answer.Drill, answer.Direction, answer.Key}];
    const QString image = ImageKey(answer.Image);
    if (!image.isNull()) {
        // The reset clears ReviewDay too, so the first answer for a new image moves the schedule
        // even if the old card was reviewed that day.
        if (!card.Image.isNull() && card.Image != image) card = TCardState();
        card.Image = image;
    }
    const TRating rating = Grade(answer);
    if (day != card.ReviewDay) {
        card.Fsrs = FScheduler.Review(card.Fsrs, rating, answer.ShownAtMs);
        card.ReviewDay = day;
    }
    card.LastMs = answer.ShownAtMs;
    card.LastDay = day;
    card.LastGood = rating == TRating::Good;
}

TCardState TCardDeck::Card(const TCardId& id, const QString& image) const {
    const auto found = FCards.constFind(id);
    if (found == FCards.cend()) return TCardState();
    const QString key = ImageKey(image);
    // A null on either side counts as unknown, not as a changed image.
    if (!key.isNull() && !found->Image.isNull() && found->Image != key) return TCardState();
    return *found;
}
