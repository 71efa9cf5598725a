#pragma once

#include "TextLines.h"

#include <QString>

struct TPhoneImages {
    // One entry per kept group, each followed by a space.
    QString Text;
    // The table of the last kept group (the window's FImages follows it); null when no group was kept.
    const TTextLines* LastTable = nullptr;
};

// Turns a phone number into image words: groups of one to three digits between separators, digits in
// parentheses skipped, a lone digit widened to two with a leading "0", longer groups dropped. Each group is
// looked up in images99 (two digits) or images999 (three); a group without a key stands for itself.
// Never fails: with empty tables every group shows its own digits.
TPhoneImages PhoneToImages(const QString& number, const TTextLines& images99, const TTextLines& images999);

// How many digits of the number outside parentheses PhoneToImages leaves without an image: those of
// groups of four digits or more, and of a group still open when the number ends right after a ")". Digits
// in parentheses are not counted: they are skipped on purpose.
qsizetype DigitsWithoutImages(const QString& number);
