#pragma once

#include "NumberHistory.h"

#include <QChartView>

// The attempts at long numbers, one after another: a bar per attempt as tall as its number, the digits
// recalled in their place darker at its foot, and a line through the time spent memorising, on an axis
// of its own. X is the attempt's place among those shown, 0 for the oldest.
class TNumbersChart : public QChartView {
    Q_OBJECT
public:
    TNumbersChart(QWidget* parent, const char* name);
    // Shows the last kShown of the attempts, given oldest first.
    void SetAttempts(const QList<TNumberRecord>& attempts);

    static constexpr int kShown = 30;
};
