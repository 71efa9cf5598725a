/*
 * A spin box that holds seconds but shows and reads clock text, with validate deciding which typed
 * forms may stand.
 */
#include "LimitSpin.h"

#include "Wording.h"

#include <QRegularExpression>

TLimitSpin::TLimitSpin(QWidget* parent) : QSpinBox(parent) {
    setRange(0, kLongestLimitSeconds);
    setSingleStep(30);
}

QString TLimitSpin::textFromValue(int seconds) const {
    return ClockText(seconds * 1000LL);
}

int TLimitSpin::valueFromText(const QString& text) const {
    if (text == specialValueText()) return minimum();
    const QStringList parts = text.trimmed().split(u':');
    const int minutes = parts[0].toInt();
    // "2:30" gives 2 * 60 + 30 = 150, while "5" alone gives 300.
    return parts.size() > 1 ? minutes * 60 + parts[1].toInt() : minutes * 60;
}

QValidator::State TLimitSpin::validate(QString& input, int&) const {
    const QString text = input.trimmed();
    if (text == specialValueText()) return QValidator::Acceptable;
    if (text.isEmpty()) return QValidator::Intermediate;
    static const QRegularExpression shape(QStringLiteral("^(\\d{1,3})(:(\\d{0,2}))?$"));
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch()) return QValidator::Invalid;
    const QString secondsText = match.captured(3);
    // "2:" and "2:3" are unfinished, not wrong; refusing them would make "2:30" impossible to
    // type.
    if (match.hasCaptured(2) && secondsText.size() < 2) return QValidator::Intermediate;
    if (!secondsText.isEmpty() && secondsText.toInt() > 59) return QValidator::Invalid;
    // With the range set in the constructor, "120:00" is 7200 and passes, but "120:01" is refused.
    return valueFromText(text) <= maximum() ? QValidator::Acceptable : QValidator::Invalid;
}
