/*
 * Draws the latest attempts of a discipline as stacked bars with a line of times over them. Every
 * call to SetAttempts starts from an empty chart, builds the series, and then hangs them on one X
 * axis that they share and on a Y axis for each. Series and axes have to be in the chart before
 * they are attached to one another. The chart owns what is added to it, so the next call can throw
 * all of it away through ClearChart.
 */
#include "AttemptsChart.h"

#include "DaysChart.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QDateTime>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>

namespace {

const QColor kRightColor(0x4f, 0x9a, 0x5b);
const QColor kMissedColor(0xd6, 0xd6, 0xd6);
const QColor kTimeColor(0xc8, 0x5a, 0x12);

} // namespace

TAttemptsChart::TAttemptsChart(QWidget* parent, const char* name, const TChartWords& words)
    : QChartView(parent), FWords(words) {
    SetUpChartView(this, name);
}

void TAttemptsChart::SetAttempts(const QList<TChartAttempt>& attempts) {
    QChart* chart = this->chart();
    ClearChart(chart);
    // How many older attempts are left out: 34 attempts give 4, and 12 give 0. The labels below
    // add it back, so with 34 attempts the first bar is numbered 5, not 1.
    const int before = int(std::max<qsizetype>(0, attempts.size() - kChartAttempts));
    const QList<TChartAttempt> shown = attempts.mid(before);
    const int count = int(shown.size());
    chart->setTitle(count == 0 ? QStringLiteral("Попыток пока нет: «Тесты» → «%1»").arg(FWords.Command)
                               : QString());
    if (count == 0) return;

    auto* right = new QBarSet(FWords.Scored);
    right->setColor(kRightColor);
    right->setBorderColor(kRightColor.darker(115));
    auto* missed = new QBarSet(FWords.Rest);
    missed->setColor(kMissedColor);
    missed->setBorderColor(kMissedColor.darker(115));
    auto* memorising = new QLineSeries;
    memorising->setName(FWords.Time + QStringLiteral(", с"));
    memorising->setPen(QPen(kTimeColor, 2));
    memorising->setPointsVisible(true);
    qreal longest = 0;
    qreal slowest = 0;
    for (int i = 0; i < count; ++i) {
        const TChartAttempt& attempt = shown[i];
        right->append(attempt.Scored);
        // The sets are stacked, so this one takes only the remainder: 30 scored of 40 goes in as
        // 30 and 10, and the bar ends at 40.
        missed->append(attempt.Whole - attempt.Scored);
        memorising->append(i, attempt.MemorisingMs / 1000.0);
        longest = std::max(longest, attempt.Whole);
        slowest = std::max<qreal>(slowest, attempt.MemorisingMs / 1000.0);
    }
    auto* bars = new QStackedBarSeries;
    bars->setBarWidth(0.7);
    bars->append(right);
    bars->append(missed);
    chart->addSeries(bars);
    chart->addSeries(memorising);

    // The date under every attempt of a short series, else under every few, counted back from the last.
    auto* x = new QCategoryAxis;
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    x->setGridLineVisible(false);
    x->setStartValue(-0.5);
    // Bars are centred on whole numbers, so half a unit at either end shows the outer ones in
    // full: 5 attempts span -0.5 to 4.5.
    x->setRange(-0.5, count - 0.5);
    const int step = count <= 10 ? 1 : count <= 20 ? 2 : 4;
    QList<int> labelled;
    // Prepending turns the backward count into rising order, which the axis needs: it refuses a
    // category that doesn't end beyond the one before. With 30 attempts the places are 1, 5, 9 and
    // so on up to 29.
    for (int i = count - 1; i >= 0; i -= step)
        labelled.prepend(i);
    for (int i : labelled) {
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(shown[i].StartedAtMs).toLocalTime();
        // Category labels must differ: the attempt's number tells apart two of the same day.
        x->append(QStringLiteral("№%1<br>%2").arg(before + i + 1).arg(at.toString(QStringLiteral("dd.MM"))),
                  i);
    }
    chart->addAxis(x, Qt::AlignBottom);
    bars->attachAxis(x);
    memorising->attachAxis(x);

    auto* amount = new QValueAxis;
    amount->setTitleText(FWords.Axis);
    amount->setLabelFormat(QStringLiteral("%.0f"));
    amount->setRange(0, std::max<qreal>(10, longest));
    amount->applyNiceNumbers();
    chart->addAxis(amount, Qt::AlignLeft);
    bars->attachAxis(amount);

    auto* seconds = new QValueAxis;
    seconds->setTitleText(FWords.Time + QStringLiteral(", с"));
    seconds->setLabelFormat(QStringLiteral("%.0f"));
    // Leaves 15% of headroom over the slowest attempt: 40 s gives 46 before rounding. The floor of
    // 10 keeps the axis readable when all the times are tiny.
    seconds->setRange(0, std::max<qreal>(10, slowest * 1.15));
    seconds->applyNiceNumbers();
    seconds->setLabelsColor(kTimeColor);
    seconds->setTitleBrush(kTimeColor);
    chart->addAxis(seconds, Qt::AlignRight);
    memorising->attachAxis(seconds);
}
