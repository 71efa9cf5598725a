#pragma once

#include "ImageDrill.h"

#include <QString>

// The interval field of page "Test99": a QLineEdit with an input mask, read at fixed character positions
// of its text: 4–5 and 10–11 ("от 05 до 07"), or 4–6 and 11–13 ("от 005 до 007"), counting from 1.
// What Qt 6.4 does with such a mask, tried on a real QLineEdit:
// - Qt takes the character after the FIRST ';' as the blank, so a mask ending in ";1;_" would make '1'
//   the blank and show an empty field as "от 11 до 11". The mask therefore ends in ";_" alone; Qt always
//   keeps the literal characters, so nothing else is needed for that.
// - In Qt '9' is a required digit and '0' an optional one (hasAcceptableInput() is false for a blank '9'
//   position and true for a blank '0'). Either way the learner can blank a bound with Delete or
//   Backspace; optional digits keep such a field acceptable, so "от __ до 40" is a valid interval.
// - Cyrillic "от" and "до" are not mask characters in Qt, so they stay literals like the spaces.
// - text() DROPS blank positions: "от __ до 40" on screen gives text() "от  до 40", nine characters, so
//   the bounds move. displayText() keeps every position and shows blanks as '_': "от __ до 40".
// The field is therefore always read through its displayText(), where a blank reads as a space.

QString IntervalMask(bool twoDigit);        // "от 00\ до 00;_" / "от 000\ до 000;_"
QString IntervalInitialText(bool twoDigit); // "от 00 до 99" / "от 000 до 999"
int IntervalWidth(bool twoDigit);           // 119 / 139

// Each bound is read as a decimal number: leading spaces (blanks included) are skipped, reading stops at
// the first character that is not a digit, and no digit at all gives 0. The result is DrillInterval's, so
// when hi is not greater than lo it is the whole range 0..99 / 0..999.
TInterval ReadInterval(const QString& displayText, bool twoDigit);
