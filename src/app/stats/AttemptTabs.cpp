/*
 * Turns stored attempts and the best results into plain rows, then puts them on screen. One pair
 * of overloads writes text for the list and the other gives figures for the chart, so the filling
 * step serves numbers and dates alike without knowing which it has. The order of the input is kept
 * throughout: the list shows the bests as the caller sorted them, and the chart relies on getting
 * its attempts oldest first.
 */
#include "AttemptTabs.h"

#include "Wording.h"

#include <QDateTime>
#include <QTreeWidget>

QList<TBestLine> BestLines(const QList<TNumberBest>& bests) {
    QList<TBestLine> lines;
    for (const TNumberBest& best : bests)
        lines.append(
            {DigitsText(best.Digits), Russian().toString(best.Score), best.MemorisingMs, best.StartedAtMs});
    return lines;
}

QList<TBestLine> BestLines(const QList<TDatesBest>& bests) {
    QList<TBestLine> lines;
    for (const TDatesBest& best : bests)
        lines.append(
            {DatesText(best.Count), PointsText(best.HalfPoints), best.MemorisingMs, best.StartedAtMs});
    return lines;
}

QList<TChartAttempt> ChartAttempts(const QList<TNumberRecord>& attempts) {
    QList<TChartAttempt> shown;
    shown.reserve(attempts.size());
    // Spoken numbers score only the digits before the first slip, however many came right after it.
    for (const TNumberRecord& attempt : attempts)
        shown.append({qreal(attempt.Discipline == TSheetDiscipline::Spoken ? attempt.Score : attempt.Right),
                      qreal(attempt.Digits), attempt.MemorisingMs, attempt.StartedAtMs});
    return shown;
}

// Points are stored as halves, so 7 half points are drawn as 3.5; dividing by 2.0 and not by 2
// keeps the half.
QList<TChartAttempt> ChartAttempts(const QList<TDatesRecord>& attempts) {
    QList<TChartAttempt> shown;
    shown.reserve(attempts.size());
    for (const TDatesRecord& attempt : attempts)
        shown.append(
            {attempt.HalfPoints / 2.0, qreal(attempt.Count()), attempt.MemorisingMs, attempt.StartedAtMs});
    return shown;
}

TNoChart::TNoChart(QWidget* parent, const char* name, const QString& why) : QLabel(why, parent) {
    setObjectName(QString::fromLatin1(name));
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
}

void FillAttempts(IAttemptsChart* chart, QTreeWidget* list, const QList<TChartAttempt>& attempts,
                  const QList<TBestLine>& bests) {
    chart->SetAttempts(attempts);
    // Clearing deletes the old items, so the function can be called again with fresh data.
    list->clear();
    QList<QTreeWidgetItem*> items;
    for (const TBestLine& best : bests) {
        // The day is that of the learner's own clock: an attempt begun just after local midnight
        // is listed under the new day.
        const QDate day = QDateTime::fromMSecsSinceEpoch(best.StartedAtMs).toLocalTime().date();
        auto* item = new QTreeWidgetItem({best.Length, best.Points, PreciseClockText(best.MemorisingMs),
                                          day.toString(QStringLiteral("dd.MM.yyyy"))});
        for (int column = 1; column < 4; ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        items << item;
    }
    list->addTopLevelItems(items);
}
