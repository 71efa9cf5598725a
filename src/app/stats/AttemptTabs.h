#pragma once

#include "ChartsApi.h"
#include "DatesHistory.h"
#include "NumberHistory.h"

#include <QLabel>
#include <QList>
#include <QString>

class QTreeWidget;

// What a tab of attempts in the statistics window shows: the attempts as their chart draws them, and the
// best at each length or count as its list writes it.

// The best attempt at one length (or count of dates), as a tab of attempts lists it.
struct TBestLine {
    QString Length;
    QString Points;
    qint64 MemorisingMs = 0;
    qint64 StartedAtMs = 0;
};
QList<TBestLine> BestLines(const QList<TNumberBest>& bests);
QList<TBestLine> BestLines(const QList<TDatesBest>& bests);

// The attempts at long numbers, spoken numbers or binary digits (digits scored, of all the digits), and at
// dates (points, of as many as there were dates), as their charts show them.
QList<TChartAttempt> ChartAttempts(const QList<TNumberRecord>& attempts);
QList<TChartAttempt> ChartAttempts(const QList<TDatesRecord>& attempts);

// Shows the attempts in their chart and the bests in their list.
void FillAttempts(IAttemptsChart* chart, QTreeWidget* list, const QList<TChartAttempt>& attempts,
                  const QList<TBestLine>& bests);

// Where the charts' module cannot be opened, each chart is this line saying why.
class TNoChart : public QLabel, public IDaysChart, public IAttemptsChart {
public:
    TNoChart(QWidget* parent, const char* name, const QString& why);
    QWidget* Widget() override { return this; }
    void SetDays(const TDaySeries&) override {}
    void SetAttempts(const QList<TChartAttempt>&) override {}
};
