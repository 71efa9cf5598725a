#include "PhoneGroups.h"

#include "AnsiText.h"
#include "ModuleApi.h"
#include "Modules.h"
#include "VelmoError.h"

#include <atomic>

namespace {

// libphonenumber lives in a module of its own (Modules.h): found on the first number that needs it.
TVelmoFormatPhone FormatPhone() {
    return ModuleFunction<TVelmoFormatPhone>("velmo-phone", "VelmoFormatPhone");
}

// A number without a country code is read as the learner's own country's.
constexpr char kHomeRegion[] = "RU";

// E.164 allows fifteen digits; a trunk prefix, an exit code written as digits or an extension run on
// without a separator may add a few. Anything longer is no phone number, and the parser would spend
// seconds to minutes finding that out.
constexpr qsizetype kLongestDigits = 20;

bool IsBareNumber(const QString& text) {
    if (text.isEmpty()) return false;
    for (qsizetype i = text.startsWith(u'+') ? 1 : 0; i < text.size(); ++i)
        if (text[i] < u'0' || text[i] > u'9') return false;
    return text.size() > (text.startsWith(u'+') ? 1 : 0);
}

QString DigitsOf(const QString& text) {
    QString digits;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9') digits += c;
    return digits;
}

// The grouping must only add separators that the phone encoder reads as such; libphonenumber also writes
// "~" (wait for the dial tone) into some numbers dialled abroad, which is no grouping a learner writes.
bool IsPlainGrouping(const QString& text) {
    for (QChar c : text)
        if (!(c >= u'0' && c <= u'9') && c != u' ' && c != u'-' && c != u'(' && c != u')' && c != u'+')
            return false;
    return true;
}

std::atomic<qsizetype> parserCalls{0};

bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Longer is no extension an exchange would take.
constexpr qsizetype kLongestExtension = 9;
// The shortest number the loose forms «x123» and «,123» follow: a local number of seven digits.
constexpr qsizetype kShortestNumberBeforePause = 7;

struct TExtensionMark {
    const char16_t* Text;
    // Also a letter or a separator of its own: taken only after a whole number.
    bool Loose;
};

// Longest first, so that «доб.» is not read as «доб» followed by a dot.
constexpr TExtensionMark kExtensionMarks[] = {
    {u";ext=", false}, {u"доб.", false}, {u"доб", false}, {u"ext.", false},
    {u"ext", false},   {u"x", true},     {u",", true},
};

QString GroupedDigits(const QString& number) {
    if (!IsBareNumber(number)) return number;
    if (number.size() - (number.startsWith(u'+') ? 1 : 0) > kLongestDigits) return number;
    TVelmoFormatPhone format = nullptr;
    try {
        format = FormatPhone();
    } catch (const TVelmoError&) {
        // Without the module a number stays as written; the import has said why (PhoneGroupingProblem).
        return number;
    }
    ++parserCalls;
    // The format the number came in: international for one with "+", the national one of the home region
    // (with its trunk prefix "8" where it was written) for the rest.
    char formatted[128];
    const int length = format(number.toLatin1().constData(), kHomeRegion, formatted, int(sizeof formatted));
    if (length < 0) return number;
    const QString grouped = QString::fromUtf8(formatted, length);
    // Every digit as written, in its order, or the number as written.
    if (DigitsOf(grouped) != DigitsOf(number) || grouped.startsWith(u'+') != number.startsWith(u'+') ||
        !IsPlainGrouping(grouped))
        return number;
    return grouped;
}

} // namespace

qsizetype PhoneParserCalls() {
    return parserCalls.load();
}

QString PhoneGroupingProblem() {
    try {
        FormatPhone();
        return {};
    } catch (const TVelmoError& error) {
        return error.Message() + QStringLiteral(" Номера из одних цифр останутся как написаны.");
    }
}

TNumberExtension SplitExtension(const QString& written) {
    const QString text = TrimCtl(written);
    const QStringView view(text);
    qsizetype at = text.size();
    while (at > 0 && IsAsciiDigit(text[at - 1]))
        --at;
    const qsizetype digitsAt = at;
    if (digitsAt == text.size() || text.size() - digitsAt > kLongestExtension) return {text, QString()};
    while (at > 0 && text[at - 1].isSpace())
        --at;
    for (const TExtensionMark& mark : kExtensionMarks) {
        const QStringView markText(mark.Text);
        if (!view.first(at).endsWith(markText, Qt::CaseInsensitive)) continue;
        qsizetype end = at - markText.size();
        if (markText == u",")
            while (end > 0 && text[end - 1] == u',')
                --end;
        while (end > 0 && text[end - 1].isSpace())
            --end;
        const QStringView number = view.first(end);
        if (number.isEmpty() || !IsAsciiDigit(number.back())) return {text, QString()};
        if (mark.Loose) {
            if (DigitsOf(number.toString()).size() < kShortestNumberBeforePause) return {text, QString()};
            if (markText == u"," && number.contains(u',')) return {text, QString()};
        }
        return {number.toString(), text.sliced(digitsAt)};
    }
    return {text, QString()};
}

QString GroupedNumber(const QString& written) {
    const TNumberExtension split = SplitExtension(written);
    const QString number = GroupedDigits(split.Number);
    return split.Extension.isEmpty() ? number : number + QStringLiteral(" доб. ") + split.Extension;
}
