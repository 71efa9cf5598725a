#pragma once

#include "ChartsApi.h"

#include <QChartView>

// The look the statistics window's charts share: no rounded frame, narrow margins, the legend below,
// decimal commas; `name` is the view's object name.
void SetUpChartView(QChartView* view, const char* name);
// Takes every series and axis off `chart`, for it to be drawn anew.
void ClearChart(QChart* chart);

// Practice by calendar day: a bar of answers for every day, days without practice included, and a line
// through the median think time of the days on which something was typed, each on an axis of its own.
// X is the day's place in the series, 0 for TDaySeries::First. A screen reader reads the same figures as
// a table, a row for every day.
class TDaysChart : public QChartView, public IDaysChart {
    Q_OBJECT
public:
    TDaysChart(QWidget* parent, const char* name);
    QWidget* Widget() override { return this; }
    void SetDays(const TDaySeries& days) override;
    const TDaySeries& Days() const { return FDays; }

private:
    TDaySeries FDays;
};
