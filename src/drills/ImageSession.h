#pragma once

#include "DrillSession.h"
#include "ImageDrill.h"
#include "Random.h"
#include "TextLines.h"

// The number–image drill on page "Test99": over an interval of one image table, a key answered with its
// image or an image answered with its key.
class TImageSession : public TDrillSession {
public:
    // The generator and the clock are the caller's and must outlive the session.
    TImageSession(TRandom& random, const TClock& clock, IDrillObserver* observer = nullptr);

    // The table to drill from now on, kept by reference (the window reloads it in place); the open
    // question ends unanswered, and nothing is asked until Next.
    void UseTable(const TTextLines& table, bool twoDigit);
    // Draws the next question with MakeImageQuestion's draws; the open one ends unanswered. A draw that
    // finds no line asks nothing: the question's text is empty and no record is opened. An image question
    // shown in the table's own letter case counts as hinted, since the capitals are the code's consonants.
    void Next(TInterval interval, bool numbersOnly, bool showCase);
    // Asks the line at `position` the given way round, with no draw: the practice modes choose the
    // question themselves. The open one ends unanswered.
    void Ask(int position, TDirection direction, bool showCase);
    // The question is an image, answered with a number (drawn even when no line was found).
    bool AskLetters() const { return Question().Direction == TDirection::ImageToNumber; }

protected:
    bool IsRight(const QString& typed) const override;
    // Another line's image typed for a number, or another line's key typed for an image.
    QString Confusion(const QString& typed) const override;

private:
    void Show(const TImageQuestion& drawn, bool showCase);

    TRandom& FRandom;
    const TTextLines* FTable = nullptr;
    bool FTwoDigit = true;
};
