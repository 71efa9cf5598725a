#include "PhoneGroups.h"

#include "AnsiText.h"

#include <phonenumbers/phonenumberutil.h>

#include <atomic>
#include <string>

namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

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

} // namespace

qsizetype PhoneParserCalls() {
    return parserCalls.load();
}

QString GroupedNumber(const QString& written) {
    const QString number = TrimCtl(written);
    if (!IsBareNumber(number)) return number;
    if (number.size() - (number.startsWith(u'+') ? 1 : 0) > kLongestDigits) return number;
    const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
    PhoneNumber parsed;
    ++parserCalls;
    if (util.ParseAndKeepRawInput(number.toStdString(), kHomeRegion, &parsed) !=
        PhoneNumberUtil::NO_PARSING_ERROR)
        return number;
    // The format the number came in: international for one with "+", the national one of the home region
    // (with its trunk prefix "8" where it was written) for the rest.
    std::string formatted;
    util.FormatInOriginalFormat(parsed, kHomeRegion, &formatted);
    const QString grouped = QString::fromStdString(formatted);
    // Every digit as written, in its order, or the number as written.
    if (DigitsOf(grouped) != DigitsOf(number) || grouped.startsWith(u'+') != number.startsWith(u'+') ||
        !IsPlainGrouping(grouped))
        return number;
    return grouped;
}
