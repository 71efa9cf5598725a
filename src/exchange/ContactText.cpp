#include "ContactText.h"

#include "Cp1251.h"

#include <QStringDecoder>

#include <optional>

namespace {

bool IsCp1251Name(const QByteArray& name) {
    return name == "windows-1251" || name == "cp1251" || name == "win-1251" || name == "win1251" ||
           name == "x-cp1251" || name == "cp-1251" || name == "1251";
}

// UTF-16 written without a byte-order mark, told by its zero bytes: every separator, digit and line end
// of a contacts file is a character below 256, and in UTF-16 its other byte is zero, always on the same
// side. Neither UTF-8 text nor code page 1251 holds zero bytes.
std::optional<QStringConverter::Encoding> UnmarkedUtf16(QByteArrayView bytes) {
    qsizetype even = 0, odd = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\0') ++(i % 2 ? odd : even);
    // A few characters of the form U+xx00 ("Ā", "Ѐ") put a zero on the other side.
    if (odd > 0 && even * 16 < odd) return QStringConverter::Utf16LE;
    if (even > 0 && odd * 16 < even) return QStringConverter::Utf16BE;
    return std::nullopt;
}

QByteArray Utf16ToUtf8(QByteArrayView bytes, QStringConverter::Encoding encoding) {
    QStringDecoder decoder(encoding);
    const QString text = decoder.decode(bytes);
    return text.toUtf8();
}

} // namespace

bool IsValidUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    constexpr qsizetype piece = 64 * 1024;
    for (qsizetype at = 0; at < bytes.size();) {
        // Each piece ends before a character's first byte, so that no character is cut in two.
        qsizetype end = qMin(at + piece, bytes.size());
        for (int back = 0;
             back < 3 && end < bytes.size() && end > at + 1 && (uchar(bytes[end]) & 0xC0) == 0x80; ++back)
            --end;
        // decode() only describes the work; the conversion to a string does it.
        const QString text = decoder.decode(bytes.sliced(at, end - at));
        if (decoder.hasError()) return false;
        at = end;
    }
    return true;
}

TContactsBytes WithoutByteOrderMark(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) return {bytes.sliced(3).toByteArray(), true};
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        return {Utf16ToUtf8(bytes.sliced(2), bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                                          : QStringConverter::Utf16BE),
                true};
    }
    if (const auto utf16 = UnmarkedUtf16(bytes)) return {Utf16ToUtf8(bytes, *utf16), true};
    return {bytes.toByteArray(), false};
}

TContactsCoding CodingOf(QByteArrayView bytes) {
    return IsValidUtf8(bytes) ? TContactsCoding::Utf8 : TContactsCoding::Cp1251;
}

QString DecodeContactsText(QByteArrayView bytes, TContactsCoding coding) {
    return coding == TContactsCoding::Utf8 ? QString::fromUtf8(bytes) : DecodeCp1251(bytes);
}

QString DecodeCharset(QByteArrayView bytes, QByteArrayView charset, TContactsCoding fileCoding) {
    const QByteArray name = charset.trimmed().toByteArray().toLower();
    if (name.isEmpty() || name == "us-ascii" || name == "ascii") return DecodeContactsText(bytes, fileCoding);
    if (name == "utf-8" || name == "utf8") return QString::fromUtf8(bytes);
    // Ours, not ICU's: the same decoding as every table and list file.
    if (IsCp1251Name(name)) return DecodeCp1251(bytes);
    QStringDecoder decoder(name.constData());
    if (!decoder.isValid()) return DecodeContactsText(bytes, fileCoding);
    return decoder.decode(bytes);
}

QString OneLine(const QString& text) {
    QString line;
    line.reserve(text.size());
    bool blank = false;
    for (QChar c : text) {
        if (c.unicode() < 32 || c.isSpace()) {
            blank = true;
            continue;
        }
        if (blank && !line.isEmpty()) line += u' ';
        blank = false;
        line += c;
    }
    return line;
}

QStringList KindWords(const QString& label) {
    const QString text = label.trimmed().toLower();
    QStringList words;
    if (text.startsWith(u'*')) words << QStringLiteral("pref");
    const auto has = [&text](std::initializer_list<const char16_t*> parts) {
        for (const char16_t* part : parts)
            if (text.contains(QStringView(part))) return true;
        return false;
    };
    if (has({u"mobile", u"cell", u"мобил", u"сотов"})) words << QStringLiteral("cell");
    if (has({u"home", u"домаш"})) words << QStringLiteral("home");
    if (has({u"work", u"business", u"office", u"рабоч", u"служеб"})) words << QStringLiteral("work");
    if (has({u"car", u"машин"})) words << QStringLiteral("car");
    if (has({u"fax", u"факс"})) words << QStringLiteral("fax");
    if (has({u"pager", u"пейджер"})) words << QStringLiteral("pager");
    if (has({u"main", u"primary", u"основн"})) words << QStringLiteral("main");
    if (has({u"other", u"друг"})) words << QStringLiteral("other");
    return words;
}
