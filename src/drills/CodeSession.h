#pragma once

#include "CodeTable.h"
#include "DrillSession.h"
#include "Random.h"

// The letter–digit drill on page "Simple": a consonant answered with its digit, or a number answered with
// the pairs of its digits.
class TCodeSession : public TDrillSession {
public:
    // The pairs, the generator and the clock are the caller's and must outlive the session.
    TCodeSession(const TCodePairs& pairs, TRandom& random, const TClock& clock,
                 IDrillObserver* observer = nullptr);

    // Draws the next question with MakeCodeQuestion's two draws; the open one ends unanswered.
    void Next();
    // Asks the letter, with no draw: the practice modes choose the question themselves. A null letter
    // asks nothing: the open question ends and none takes its place.
    void AskLetter(QChar letter);
    // The question on screen is a letter.
    bool AskLetters() const { return Question().Direction == TDirection::LetterToDigit; }

    // The code table ("Подсказка") stays on screen across questions while it is shown, so every question
    // that comes up meanwhile counts as hinted, as does the open one when it appears.
    void SetHintVisible(bool visible);

protected:
    bool IsRight(const QString& typed) const override;
    // Only a letter question has confusions: digits that answer another letter. A number's answer is
    // built pair by pair, and every stop on the way is another number's pairs, so nothing typed there
    // tells a confusion from a slip.
    QString Confusion(const QString& typed) const override;

private:
    void Show(const QString& text, bool askLetters);

    const TCodePairs& FPairs;
    TRandom& FRandom;
    bool FHintVisible = false;
};
