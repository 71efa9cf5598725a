#pragma once

#include "Random.h"
#include "TextLines.h"

#include <QString>

// The two image tables ("99.txt": 00–99, "999.txt": 000–999; lines of key, TAB, image, TAB) and the
// number–image drill over an interval of their lines: a number is answered with its image, an image with
// its number, in any letter case.

// "99.txt" / "999.txt".
QString ImageTableFile(bool twoDigit);

// Empties `table` and loads the table file of that size from `folder` if the file exists; a missing file
// leaves the table empty. Throws TVelmoError when an existing file cannot be read.
void LoadImageTableFile(TTextLines& table, const QString& folder, bool twoDigit);
// Replaces the table file of that size in `folder` by `table`. Throws TVelmoError when the save did not
// happen; the old file is then untouched.
void SaveImageTableFile(const TTextLines& table, const QString& folder, bool twoDigit);

// "Цифры и образы 0-99" / "Цифры и образы 000-999".
QString EditorCaption(bool twoDigit);
// "Цифры и образы 00-99" / "Цифры и образы 000-999".
QString DrillCaption(bool twoDigit);

// The interval field is a QLineEdit with an input mask; the drill reads the bounds at fixed character
// positions of its text: 4–5 and 10–11 ("от 05 до 07"), or 4–6 and 11–13 ("от 005 до 007"), counting
// from 1. What Qt 6.4 does with such a mask, tried on a real QLineEdit:
// - Qt takes the character after the FIRST ';' as the blank, so a mask ending in ";1;_" would make '1'
//   the blank and show an empty field as "от 11 до 11". The mask therefore ends in ";_" alone; Qt always
//   keeps the literal characters, so nothing else is needed for that.
// - In Qt '9' is a required digit and '0' an optional one (hasAcceptableInput() is false for a blank '9'
//   position and true for a blank '0'). Either way the learner can blank a bound with Delete or
//   Backspace; optional digits keep such a field acceptable, so "от __ до 40" is a valid interval.
// - Cyrillic "от" and "до" are not mask characters in Qt, so they stay literals like the spaces.
// - text() DROPS blank positions: "от __ до 40" on screen gives text() "от  до 40", nine characters, so
//   the bounds move. displayText() keeps every position and shows blanks as '_': "от __ до 40".
// The window therefore passes displayText() to ReadInterval and MakeImageQuestion, which read the blank
// '_' as a space.
QString IntervalMask(bool twoDigit);        // "от 00\ до 00;_" / "от 000\ до 000;_"
QString IntervalInitialText(bool twoDigit); // "от 00 до 99" / "от 000 до 999"
int IntervalWidth(bool twoDigit);           // 119 / 139

struct TInterval {
    int Lo;
    int Hi;
};

// Each bound is read as a decimal number: leading spaces (blanks included) are skipped, reading stops at
// the first character that is not a digit, and no digit at all gives 0. When hi is not greater than lo the
// whole range 0..99 / 0..999 is used instead.
TInterval ReadInterval(const QString& intervalText, bool twoDigit);

struct TImageQuestion {
    bool Valid = false;
    // True: the question is an image, answered with its number. Drawn even when no question comes of it.
    bool AskLetters = false;
    QString Question;
    // The other field of the line (the window shows it on F2).
    QString Answer;
};

// Draws a question from the interval's lines: first whether to ask an image (Next(99) > 49; never when
// numbersOnly), then the line among lo..hi. Positions past the table's last line are never drawn; an
// empty table or an interval wholly past its end gives no question (Valid false). Without showCase the
// question is shown in capitals.
TImageQuestion MakeImageQuestion(const TTextLines& table, const QString& intervalText, bool twoDigit,
                                 bool numbersOnly, bool showCase, TRandom& random);

// The expected answer to a question: the whole table is searched, not only the interval, and the first
// line whose image (for an image question) or key (for a number) equals the question in lower case gives
// its key or its lower-case image. Empty when no line matches.
QString ExpectedImageAnswer(const TTextLines& table, const QString& question, bool askLetters);

// The answer, trimmed and in lower case, is not empty and equals the expected answer.
bool IsImageAnswerRight(const TTextLines& table, const QString& question, bool askLetters,
                        const QString& answer);
