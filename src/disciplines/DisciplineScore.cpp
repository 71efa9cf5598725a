#include "DisciplineScore.h"

#include <algorithm>
#include <stdexcept>

int SpokenScore(const QString& digits, const QString& typed) {
    return ScoreSpoken(digits, typed).Score;
}

TNumberResult ScoreBinary(const QString& bits, const QString& typed) {
    return ScoreNumbers(bits, typed, kBinaryRowLength);
}

TDatesResult ScoreDates(const QList<int>& years, const QList<std::optional<int>>& typed) {
    if (years.size() != typed.size())
        throw std::invalid_argument("ScoreDates: a recall must hold one answer for each date shown");
    TDatesResult result;
    for (qsizetype i = 0; i < years.size(); ++i) {
        if (!typed[i])
            ++result.Blank;
        else if (*typed[i] == years[i])
            ++result.Right;
        else
            ++result.Wrong;
    }
    result.HalfPoints = std::max(0, 2 * result.Right - result.Wrong);
    return result;
}
