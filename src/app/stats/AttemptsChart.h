#pragma once

#include "DatesHistory.h"
#include "NumberHistory.h"

#include <QChartView>

// One attempt as the chart shows it: all there was to recall, how much of it scored, and the time spent
// memorising.
struct TChartAttempt {
    qreal Scored = 0;
    qreal Whole = 0;
    qint64 MemorisingMs = 0;
    qint64 StartedAtMs = 0;
};

// The attempts at long numbers or binary digits (digits recalled in their place, of all the digits), and
// at dates (points, of as many as there were dates).
QList<TChartAttempt> ChartAttempts(const QList<TNumberRecord>& attempts);
QList<TChartAttempt> ChartAttempts(const QList<TDatesRecord>& attempts);

// What a discipline's chart calls its parts.
struct TChartWords {
    // The legend of the scored part of a bar and of the rest of it, and the title of their axis.
    QString Scored;
    QString Rest;
    QString Axis;
    // The menu command that makes the first attempt, «Тесты» → «…», for the empty chart to name.
    QString Command;
};

// The attempts of a discipline, one after another: a bar per attempt as tall as all there was to recall,
// the part that scored darker at its foot, and a line through the time spent memorising, on an axis of
// its own. X is the attempt's place among those shown, 0 for the oldest.
class TAttemptsChart : public QChartView {
    Q_OBJECT
public:
    TAttemptsChart(QWidget* parent, const char* name, const TChartWords& words);
    // Shows the last kShown of the attempts, given oldest first.
    void SetAttempts(const QList<TChartAttempt>& attempts);

    static constexpr int kShown = 30;

private:
    TChartWords FWords;
};
