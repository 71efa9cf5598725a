// The fixed clocks of the tests that keep time: a second, and two mornings (10:00 UTC) on which the
// answers are given.
#pragma once

#include <QtGlobal>

inline constexpr qint64 kSecond = 1000;
inline constexpr qint64 kJune2024 = 1717236000000;    // 2024-06-01 10:00 UTC
inline constexpr qint64 kJanuary2026 = 1767261600000; // 2026-01-01 10:00 UTC
