#pragma once

#include <QList>
#include <QString>

// The sheet of a long number to memorise: its rows, its groups and how a recall of it is scored. Pure
// functions over strings of digits, so that every rule is checked without a clock or a window.
//
// The digits stand in rows of 40, as on competition sheets; the last row may be shorter. A recall is a
// string of the same length in which a position the learner left empty holds kBlank.

inline constexpr int kNumberRowLength = 40;
// Binary digits stand in rows of 30, as on competition sheets of binary digits.
inline constexpr int kBinaryRowLength = 30;
inline constexpr QChar kBlank = u' ';

// One group of digits, the unit that becomes one image.
struct TNumberGroup {
    // Position of its first digit in the whole number, from 0.
    int Start = 0;
    QString Digits;
    int End() const { return Start + int(Digits.size()); }
    // Two digits take their image from the 00–99 table, three from the 000–999 table; a row of a single
    // digit leaves a group of one, which has no image.
    bool HasImage() const { return Digits.size() >= 2; }
    bool TwoDigit() const { return Digits.size() == 2; }
};

// The groups of `digits` in groups of `grouping` (2 or 3), row by row: a group never runs across the end
// of a row, so that it is seen, and recalled, in one place. Where a row does not divide evenly, its last
// groups take the other size, so that every group still has an image: by 3, a row of 40 is twelve groups
// of three and two of two; by 2, an odd row ends in a group of three.
QList<TNumberGroup> NumberGroups(const QString& digits, int grouping);
// The groups of binary digits: six to an image (BinaryImages.h), five to a row of 30. A shorter last row
// ends in a group of what is left, which has no image when it is not six.
QList<TNumberGroup> BinaryGroups(const QString& bits);

enum class TDigitMark : quint8 {
    Right,
    Wrong,    // a digit typed, not the one drawn
    Blank,    // left empty, before the last position the learner typed
    NotTyped, // after the last position the learner typed: the recall ended before it
};

struct TNumberRow {
    int Start = 0;
    QString Digits;
    QString Typed;
    QList<TDigitMark> Marks;
    // Wrong and blank positions.
    int Errors = 0;
    // The recall ended inside this row: only its typed part counts.
    bool Partial = false;
    int Score = 0;
};

struct TNumberResult {
    QList<TNumberRow> Rows;
    // Digits recalled in their place.
    int Right = 0;
    // The first position not recalled right (wrong, blank or not typed), from 0; -1 when every one is.
    int FirstError = -1;
    // One past the last position the learner typed: what counts as typed. 0 when nothing was.
    int TypedTo = 0;
    int Score = 0;
};

// Compares a recall with the digits and scores it row by row. A row that is typed to its end scores its
// length when it is all right, half of that rounded up with one error, 0 with more; blanks are errors.
// In the row where the recall ends before the row does (the last position typed lies inside it), only
// the digits up to that position count, by the same rule. Rows after it score 0. A recall shorter than
// the digits is read as left empty after its end. Rows are `rowLength` long (binary digits stand in rows
// of 30).
TNumberResult ScoreNumbers(const QString& digits, const QString& typed, int rowLength = kNumberRowLength);
// Spoken numbers are heard once, so they are scored by the first slip: the count of digits recalled right
// before the first one that is not (a slip at the 43rd digit scores 42); a blank is a slip, and a recall
// that ends early scores the digits up to its end. Each row scores its share of that count, so that the
// rows add up to the score. The marks are those of ScoreNumbers.
TNumberResult ScoreSpoken(const QString& digits, const QString& typed);
