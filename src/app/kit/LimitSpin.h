#pragma once

#include <QSpinBox>

// The longest time limit: two hours, past the hour of the longest discipline.
inline constexpr int kLongestLimitSeconds = 2 * 60 * 60;

// The time limit of a memorisation in minutes and seconds, "5:00" or "2:30": the arrows step by half a
// minute, and a plain number typed is minutes, as the limit used to be set. Its value is in seconds.
class TLimitSpin : public QSpinBox {
public:
    explicit TLimitSpin(QWidget* parent);

protected:
    QString textFromValue(int seconds) const override;
    int valueFromText(const QString& text) const override;
    QValidator::State validate(QString& input, int& position) const override;
};
