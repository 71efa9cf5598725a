#pragma once

#include "NumberScore.h"

#include <QList>
#include <QString>

#include <optional>

// How the number disciplines of memory sport are scored. Pure functions, so that every rule is checked
// without a clock, a voice or a window. A recall is a string as long as what was shown, in which a
// position left empty holds kBlank (NumberScore.h).

// Spoken numbers: the digits are heard once, one a second, and the score is the count of digits recalled
// right before the first one that is not (a slip at the 43rd digit scores 42). A recall that ends early
// scores the digits up to its end; a blank is a slip.
int SpokenScore(const QString& digits, const QString& typed);

// Binary digits stand in rows of 30 (kBinaryRowLength) and are scored as written numbers are, row by row:
// a row all right 30, with one error 15, with more 0; the row where the recall ends counts up to its last
// typed digit.
TNumberResult ScoreBinary(const QString& bits, const QString& typed);

// Dates: a year from 1000 to 2099 beside each event. Each year recalled right scores a point, each wrong
// one takes half a point away, a blank scores nothing, and the total is never below 0.
inline constexpr int kFirstYear = 1000;
inline constexpr int kLastYear = 2099;
struct TDatesResult {
    int Right = 0;
    int Wrong = 0;
    int Blank = 0;
    // In half points, so that a score is exact: 7 is 3,5 points.
    int HalfPoints = 0;
    double Score() const { return HalfPoints / 2.0; }
};
// `years` are the years shown, `typed` what the learner wrote beside the same events (none for a blank).
// Throws std::invalid_argument when the two lists differ in length.
TDatesResult ScoreDates(const QList<int>& years, const QList<std::optional<int>>& typed);
