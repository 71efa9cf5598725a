#include "TextCoding.h"

#include "Cp1251.h"
#include "VelmoError.h"

#include <optional>

namespace {

const char kBom[] = "\xEF\xBB\xBF";

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// The text of strictly valid UTF-8, or nothing. `sawWide` tells whether any byte was beyond ASCII.
std::optional<QString> DecodeUtf8(QByteArrayView bytes, bool& sawWide) {
    QString out;
    out.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    sawWide = false;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            out.append(QChar(char16_t(b)));
            ++i;
            continue;
        }
        sawWide = true;
        int length = 0;
        char32_t code = 0;
        char32_t least = 0;
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2, code = b & 0x1F, least = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3, code = b & 0x0F, least = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4, code = b & 0x07, least = 0x10000;
        } else {
            return std::nullopt;
        }
        if (i + length > n) return std::nullopt;
        for (int k = 1; k < length; ++k) {
            if (!IsContinuation(p[i + k])) return std::nullopt;
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
        if (code >= 0x10000) {
            code -= 0x10000;
            out.append(QChar(char16_t(0xD800 + (code >> 10))));
            out.append(QChar(char16_t(0xDC00 + (code & 0x3FF))));
        } else {
            out.append(QChar(char16_t(code)));
        }
        i += length;
    }
    return out;
}

qsizetype FirstLoneSurrogate(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (text[i].isSurrogate()) return i;
    }
    return -1;
}

} // namespace

QByteArrayView Utf8Bom() {
    return QByteArrayView(kBom, 3);
}

TFileText DecodeFileText(QByteArrayView bytes) {
    const bool bom = bytes.startsWith(Utf8Bom());
    bool sawWide = false;
    std::optional<QString> text = DecodeUtf8(bom ? bytes.sliced(3) : bytes, sawWide);
    if (text && (bom || sawWide)) return {std::move(*text), {TTextEncoding::Utf8, bom}};
    // ASCII alone reads the same in both.
    if (text) return {std::move(*text), {}};
    return {DecodeCp1251(bytes), {}};
}

qsizetype FirstUnencodable(QStringView text, TTextEncoding encoding) {
    return encoding == TTextEncoding::Utf8 ? FirstLoneSurrogate(text) : FirstNonCp1251(text);
}

QByteArray EncodeText(QStringView text, TTextEncoding encoding) {
    if (encoding == TTextEncoding::Cp1251) return EncodeCp1251(text);
    const qsizetype bad = FirstLoneSurrogate(text);
    if (bad >= 0)
        throw TVelmoError(
            QStringLiteral("Символ U+%1 нельзя записать в файл: это половина суррогатной пары без второй.")
                .arg(QString::number(text[bad].unicode(), 16).toUpper()));
    return text.toUtf8();
}

QString EncodingName(TTextEncoding encoding) {
    return encoding == TTextEncoding::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1251");
}
