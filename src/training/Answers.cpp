/*
 * Tells answers with no input or help from the rest, and finds a moment's calendar day in a zone.
 */
#include "AnswerLog.h"

#include "Days.h"

#include <QDateTime>

bool IsGlance(const TAnswer& answer) {
    return answer.MsToFirstKey < 0 && answer.MsToRight < 0 && !answer.HintShown && !answer.AnswerShown &&
           answer.Confusions.isEmpty();
}

qint64 LocalDay(qint64 ms, const QTimeZone& zone) {
    return QDateTime::fromMSecsSinceEpoch(ms, zone).date().toJulianDay() - kJulianDay1970;
}
