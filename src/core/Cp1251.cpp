#include "Cp1251.h"

#include "VelmoError.h"

#include <QList>

#include <array>

namespace {

// Bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F and 0x00..0x7F are ASCII.
constexpr std::array<char16_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
};

// -1 when the character has no byte in the code page.
int ToByte(char16_t u) {
    if (u < 0x80) return u;
    if (u >= 0x0410 && u <= 0x044F) return u - 0x0410 + 0xC0;
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == u) return int(0x80 + i);
    return -1;
}

} // namespace

QString DecodeCp1251(QByteArrayView bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        char16_t u = b;
        if (b >= 0xC0)
            u = char16_t(0x0410 + (b - 0xC0));
        else if (b >= 0x80)
            u = kHigh[b - 0x80];
        *dst++ = QChar(u);
    }
    return out;
}

bool IsCp1251Char(QChar c) {
    return ToByte(c.unicode()) >= 0;
}

qsizetype FirstNonCp1251(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!IsCp1251Char(text[i])) return i;
    return -1;
}

QByteArray EncodeCp1251(QStringView text) {
    QByteArray out(text.size(), Qt::Uninitialized);
    char* dst = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = ToByte(text[i].unicode());
        if (b < 0) {
            // Name the whole character, also when it lies outside the basic plane (emoji and the like).
            const QString shown = text[i].isHighSurrogate() && i + 1 < text.size()
                                      ? text.sliced(i, 2).toString()
                                      : QString(text[i]);
            const uint code = shown.toUcs4().value(0);
            throw TVelmoError(
                QStringLiteral("Символ «%1» (U+%2) нельзя записать в файл: в кодировке 1251 его нет.")
                    .arg(shown, QString::number(code, 16).toUpper().rightJustified(4, u'0')));
        }
        *dst++ = char(b);
    }
    return out;
}
