#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Code page 1251 is the format of every table and list file. The codec is ours rather than ICU's so that
// all 256 byte values survive a load/save round trip (0x98, which Windows leaves undefined, maps to
// U+0098) and so that a character the code page cannot hold is reported, never replaced.

QString DecodeCp1251(QByteArrayView bytes);

// Throws TVelmoError naming the first character that code page 1251 cannot hold.
QByteArray EncodeCp1251(QStringView text);

bool IsCp1251Char(QChar c);
// Index of the first character that code page 1251 cannot hold, or -1.
qsizetype FirstNonCp1251(QStringView text);
