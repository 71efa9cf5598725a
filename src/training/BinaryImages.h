#pragma once

#include <QString>
#include <QStringView>

// Binary digits read as images: three digits make one octal digit 0–7, and two such groups (six binary
// digits) a number 00–77, whose image the 00–99 table gives. A row of 30 binary digits is five images.
inline constexpr int kBitsPerImage = 6;

// The octal digit of three binary digits, '0'–'7'; empty when `bits` is not three of '0' and '1'.
QString OctalOfBits(QStringView bits);
// The number 00–77 of six binary digits, as the 00–99 table keys it; empty when `bits` is not six of '0'
// and '1'.
QString ImageNumberOfBits(QStringView bits);
