#pragma once

#include "StatsView.h"

#include <QChartView>

// Practice by calendar day: a bar of answers for every day, days without practice included, and a line
// through the median think time of the days on which something was typed, each on an axis of its own.
// X is the day's place in the series, 0 for TDaySeries::First.
class TDaysChart : public QChartView {
    Q_OBJECT
public:
    TDaysChart(QWidget* parent, const char* name);
    void SetDays(const TDaySeries& days);
};
