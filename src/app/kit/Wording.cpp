/*
 * Turns counts and durations into Russian text with integer arithmetic, except Seconds, which
 * rounds through the locale.
 */
#include "Wording.h"

const QLocale& Russian() {
    static const QLocale locale(QLocale::Russian, QLocale::Russia);
    return locale;
}

QString Plural(qint64 n, const char* one, const char* few, const char* many) {
    // The last two digits are tested first: 111 leaves 11 and takes `many` though it ends in 1,
    // while 21 takes `one`.
    const qint64 tens = n % 100, units = n % 10;
    if (tens >= 11 && tens <= 14) return QString::fromUtf8(many);
    if (units == 1) return QString::fromUtf8(one);
    if (units >= 2 && units <= 4) return QString::fromUtf8(few);
    return QString::fromUtf8(many);
}

QString Seconds(qint64 ms) {
    const double s = double(ms) / 1000;
    return Russian().toString(s, 'f', s < 10 ? 1 : 0) + QStringLiteral(" с");
}

QString ClockText(qint64 ms) {
    const qint64 seconds = ms / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString PreciseClockText(qint64 ms) {
    // Tenths are cut off, not rounded: 65399 ms gives "1:05,3".
    return QStringLiteral("%1,%2").arg(ClockText(ms)).arg(ms % 1000 / 100);
}

QString DigitsText(qint64 n) {
    return QStringLiteral("%1 %2").arg(n).arg(Plural(n, "цифра", "цифры", "цифр"));
}

QString DatesText(qint64 n) {
    return QStringLiteral("%1 %2").arg(n).arg(Plural(n, "дата", "даты", "дат"));
}

QString PointsText(int halfPoints) {
    // An odd count adds the half: 7 gives 3 and ",5".
    return QString::number(halfPoints / 2) + (halfPoints % 2 ? QStringLiteral(",5") : QString());
}
