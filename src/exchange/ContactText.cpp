#include "ContactText.h"

#include "Cp1251.h"

#include <QStringDecoder>

namespace {

bool IsCp1251Name(const QByteArray& name) {
    return name == "windows-1251" || name == "cp1251" || name == "win-1251" || name == "win1251" ||
           name == "x-cp1251" || name == "cp-1251" || name == "1251";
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
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                            : QStringConverter::Utf16BE);
        const QString text = decoder.decode(bytes.sliced(2));
        return {text.toUtf8(), true};
    }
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
