#pragma once

#include <QString>

// A number whose digits run 0123456789 0123…, long enough for any case of a sheet or a recall.
inline QString Digits(int count) {
    QString digits;
    for (int i = 0; i < count; ++i)
        digits += QChar(u'0' + i % 10);
    return digits;
}
