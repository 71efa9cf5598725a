#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// What the drill sessions say about the questions they ask: which drill, which way round, and how the
// learner fared. An answer log plugs in as an IDrillObserver.

enum class TDrill { Letters, Images99, Images999 };

enum class TDirection {
    LetterToDigit,   // a consonant, answered with its digit
    NumberToLetters, // a number, answered with the consonant pairs of its digits
    NumberToImage,   // a table's key, answered with its image
    ImageToNumber,   // a table's image, answered with its key
};

enum class TOutcome { Right, NotYet };

// A question as its session holds it.
struct TDrillQuestion {
    TDirection Direction = TDirection::LetterToDigit;
    // As shown on screen; empty when the draw found no line to ask.
    QString Text;
    // The item asked: the letter or the number of the letter drill, the line's key of an image drill
    // ("34", "034") whichever way round it is asked.
    QString Key;
    // The answer that goes with it: the letter's digit or the number's pairs; for an image drill the other
    // field of the line asked, which is what F2 shows (when two lines share an image, the check accepts
    // the first one's key instead).
    QString Answer;
    // When it came up: the session clock's time of day (milliseconds since the epoch, UTC).
    qint64 ShownAtMs = 0;
    // Of an image drill, the image of the line asked as the table has it; empty for the letter drill.
    QString Image;
};

// One question, from the moment it came up to its end: answered right, or left when the learner moved
// on (the next question, "Перезапустить", another table or interval from the menu, or leaving the page).
struct TQuestionRecord {
    TDrill Drill = TDrill::Letters;
    TDirection Direction = TDirection::LetterToDigit;
    QString Key;
    // When it came up: the time of day in milliseconds since the epoch (UTC).
    qint64 ShownAtMs = 0;
    // From then to the first change that left something in the answer box; -1 when nothing was typed.
    // Both durations are measured on the session clock's steady reading.
    qint64 MsToFirstKey = -1;
    // From then to the right answer; -1 when the question was left unanswered.
    qint64 MsToRight = -1;
    // The hint or the answer was on screen while the question was open, so before any right answer.
    bool HintShown = false;
    bool AnswerShown = false;
    bool Unanswered = false;
    // Complete wrong answers that are another item's right answer, in the order they were given, as the
    // check compared them (an image drill's answers trimmed and in lower case). See TDrillSession::Check.
    QStringList Confusions;
    // TDrillQuestion::Image: a card whose image the learner changes later starts over.
    QString Image;
};

class IDrillObserver {
public:
    virtual ~IDrillObserver() = default;
    // Called once for every question that was asked, when it ends.
    virtual void QuestionEnded(const TQuestionRecord& record) = 0;
};
