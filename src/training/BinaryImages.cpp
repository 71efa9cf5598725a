/*
 * Turns binary digits into octal ones, three bits at a time; malformed input gives an empty
 * string.
 */
#include "BinaryImages.h"

QString OctalOfBits(QStringView bits) {
    if (bits.size() != 3) return {};
    int value = 0;
    for (const QChar bit : bits) {
        if (bit != u'0' && bit != u'1') return {};
        // Doubles and adds: 101 goes 1, 2, 5.
        value = value * 2 + (bit == u'1');
    }
    return QString(QChar(u'0' + value));
}

QString ImageNumberOfBits(QStringView bits) {
    if (bits.size() != kBitsPerImage) return {};
    const QString high = OctalOfBits(bits.first(3));
    const QString low = OctalOfBits(bits.sliced(3));
    return high.isEmpty() || low.isEmpty() ? QString() : high + low;
}
