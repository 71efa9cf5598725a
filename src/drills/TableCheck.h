#pragma once

#include "TextLines.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The table check: the lines of an image table that do not follow the consonant code or the table's
// shape. Lines are split as every reader of the tables splits them (SplitTrimmed at the first TAB), so a
// line the check passes means the same to the drills and the phone encoder as it does here.

enum TTableProblemKind {
    tpEmptyLine,      // neither number nor image
    tpBadKey,         // the number is not two (three) digits
    tpNoImage,        // a number without an image
    tpNoCapitals,     // the image has no capital, so it shows no number
    tpNotCodeLetter,  // a capital that stands for no digit (a vowel, Й, Ь, Ъ)
    tpWrongCode,      // the capitals spell another number
    tpDuplicateKey,   // the number was already given on an earlier line
    tpDuplicateImage, // the image (in any letter case) was already given on an earlier line
    tpMissingKey,     // a number of the table's range that no line gives
};

struct TTableProblem {
    int Line; // from 0; -1 for a missing number
    TTableProblemKind Kind;
    QString Message;

    friend bool operator==(const TTableProblem&, const TTableProblem&) = default;
};

// A number as the table of that size writes it: exactly two (three) digits 0–9.
bool IsTableKey(QStringView key, bool twoDigit);

// The digits the image's capitals (А–Я; Ё is no capital here) stand for, left to right. A capital that
// stands for no digit is returned in `notCoded` (the first one), and the digits are then meaningless.
QString CapitalDigits(QStringView image, QChar* notCoded = nullptr);

// Every problem of the table, line by line in order, then the missing numbers in ascending order. A line
// may have several problems: a problem with its number and one with its image.
QList<TTableProblem> CheckImageTable(const QStringList& lines, bool twoDigit);
inline QList<TTableProblem> CheckImageTable(const TTextLines& table, bool twoDigit) {
    return CheckImageTable(table.Lines(), twoDigit);
}

// "Строка 5: …" for a line, the bare message for a missing number; lines counted from 1 as a learner counts.
QString ProblemText(const TTableProblem& problem);
