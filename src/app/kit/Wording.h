#pragma once

#include <QLocale>
#include <QString>

// How the windows write counts and times in Russian, the same on every page.

// Numbers as the windows write them: decimal commas, spaces between thousands.
const QLocale& Russian();
// The Russian noun form that goes with n: Plural(n, "раз", "раза", "раз").
QString Plural(qint64 n, const char* one, const char* few, const char* many);
// "1,4 с", "12 с".
QString Seconds(qint64 ms);
// "1:05"; the minutes go past 59 rather than into hours.
QString ClockText(qint64 ms);
// "1:05,3": to the tenth, as memorisation times are compared.
QString PreciseClockText(qint64 ms);
// "1 цифра", "2 цифры", "40 цифр", "111 цифр".
QString DigitsText(qint64 n);
// "1 дата", "3 даты", "20 дат".
QString DatesText(qint64 n);
// Points counted in halves, as the learner reads them: "3", "3,5".
QString PointsText(int halfPoints);
