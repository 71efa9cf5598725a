#include "IntervalText.h"

#include <QStringView>

namespace {

// The mask's blank character: what displayText() shows in an empty digit position.
constexpr char16_t kBlank = u'_';

int ReadBound(QStringView field) {
    qsizetype i = 0;
    while (i < field.size() && (field[i] == u' ' || field[i] == kBlank))
        ++i;
    int value = 0;
    for (; i < field.size() && field[i] >= u'0' && field[i] <= u'9'; ++i)
        value = value * 10 + (field[i].unicode() - u'0');
    return value;
}

} // namespace

QString IntervalMask(bool twoDigit) {
    return twoDigit ? u"от 00\\ до 00;_"_qs : u"от 000\\ до 000;_"_qs;
}

QString IntervalInitialText(bool twoDigit) {
    return twoDigit ? u"от 00 до 99"_qs : u"от 000 до 999"_qs;
}

int IntervalWidth(bool twoDigit) {
    return twoDigit ? 119 : 139;
}

TInterval ReadInterval(const QString& displayText, bool twoDigit) {
    const int digits = twoDigit ? 2 : 3;
    // "от " comes before the lower bound and " до " between the bounds.
    const QStringView text(displayText);
    const int lo = ReadBound(text.mid(3, digits));
    const int hi = ReadBound(text.mid(3 + digits + 4, digits));
    return DrillInterval({lo, hi}, twoDigit);
}
