#pragma once

#include <QtGlobal>

// The log counts time in milliseconds since 1970 and days as whole days since then; QDate counts Julian days.
inline constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;
inline constexpr qint64 kJulianDay1970 = 2440588;
