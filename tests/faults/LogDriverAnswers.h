// The answers the log driver appends, by their number in the sequence: the same number always gives the
// same answer, so that a test can tell from a killed driver's file exactly which answers reached it.
#pragma once

#include "AnswerLog.h"

inline TAnswer LogDriverAnswer(int n) {
    static const TLogDrill drills[] = {TLogDrill::Letters, TLogDrill::Images99, TLogDrill::Images999};
    static const TLogDirection directions[] = {TLogDirection::LetterToDigit, TLogDirection::NumberToLetters,
                                               TLogDirection::NumberToImage, TLogDirection::ImageToNumber};
    TAnswer a;
    a.Drill = drills[n % 3];
    a.Direction = directions[n % 4];
    a.Key = QString::number(n % 1000).rightJustified(3, u'0');
    a.ShownAtMs = 1717236000000 + qint64(n) * 4000;
    a.MsToFirstKey = n % 7 ? 200 + n % 1500 : -1;
    a.MsToRight = n % 5 ? 900 + n % 4000 : -1;
    a.HintShown = n % 3 == 0;
    a.AnswerShown = n % 11 == 0;
    a.Unanswered = n % 5 == 0;
    for (int i = 0; i < n % 3; ++i)
        a.Confusions << QStringLiteral("образ %1-%2").arg(n).arg(i);
    return a;
}
