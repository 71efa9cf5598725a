#pragma once

#include "ChartsApi.h"

#include <QChartView>

// The attempts of a discipline, one after another: a bar per attempt as tall as all there was to recall,
// the part that scored darker at its foot, and a line through the time spent memorising, on an axis of
// its own. X is the attempt's place among those shown, 0 for the oldest.
class TAttemptsChart : public QChartView, public IAttemptsChart {
    Q_OBJECT
public:
    TAttemptsChart(QWidget* parent, const char* name, const TChartWords& words);
    QWidget* Widget() override { return this; }
    void SetAttempts(const QList<TChartAttempt>& attempts) override;

private:
    TChartWords FWords;
};
