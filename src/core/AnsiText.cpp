#include "AnsiText.h"

#include "Cp1251.h"

namespace {

// Upper/lower pairs of code page 1251 outside the contiguous А–я block.
constexpr char16_t kPairs[][2] = {
    {0x0402, 0x0452}, {0x0403, 0x0453}, {0x0409, 0x0459}, {0x040A, 0x045A}, {0x040C, 0x045C},
    {0x040B, 0x045B}, {0x040F, 0x045F}, {0x040E, 0x045E}, {0x0408, 0x0458}, {0x0490, 0x0491},
    {0x0401, 0x0451}, {0x0404, 0x0454}, {0x0407, 0x0457}, {0x0406, 0x0456}, {0x0405, 0x0455},
};

} // namespace

QChar AnsiUpperChar(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80) return u >= u'a' && u <= u'z' ? QChar(u - 32) : c;
    if (u >= 0x0430 && u <= 0x044F) return QChar(u - 32);
    if (u >= 0x0410 && u <= 0x042F) return c;
    for (const auto& p : kPairs)
        if (p[1] == u) return QChar(p[0]);
    return IsCp1251Char(c) ? c : c.toUpper();
}

QChar AnsiLowerChar(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80) return u >= u'A' && u <= u'Z' ? QChar(u + 32) : c;
    if (u >= 0x0410 && u <= 0x042F) return QChar(u + 32);
    if (u >= 0x0430 && u <= 0x044F) return c;
    for (const auto& p : kPairs)
        if (p[0] == u) return QChar(p[1]);
    return IsCp1251Char(c) ? c : c.toLower();
}

QString AnsiUpperCase(QStringView text) {
    QString out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = AnsiUpperChar(text[i]);
    return out;
}

QString AnsiLowerCase(QStringView text) {
    QString out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = AnsiLowerChar(text[i]);
    return out;
}

QStringView TrimCtlView(QStringView text) {
    qsizetype first = 0, last = text.size();
    while (first < last && IsCtlOrSpace(text[first]))
        ++first;
    while (last > first && IsCtlOrSpace(text[last - 1]))
        --last;
    return text.sliced(first, last - first);
}

QString TrimCtl(QStringView text) {
    return TrimCtlView(text).toString();
}
