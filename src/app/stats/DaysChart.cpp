/*
 * Draws the answers of each day as bars and the median times as a line, and offers the same series
 * to a screen reader as a table. SetDays stores the series and redraws from it; the accessible
 * table keeps no copy and reads the stored one through the chart, so the two can't drift apart.
 * The set-up and clearing helpers are shared with the attempts chart.
 */
#include "DaysChart.h"

#include "Accessible.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

namespace {

const QColor kAnswersColor(0x7f, 0xa7, 0xd1);
const QColor kMedianColor(0xc8, 0x5a, 0x12);

// The chart as a table: the day, its answers, its median. Each cell says what its figure is, so that a
// listener moving from cell to cell needs no header.
class TDaysChartAccessible : public TAccessibleTable {
public:
    explicit TDaysChartAccessible(TDaysChart* chart) : TAccessibleTable(chart) {}

    int Rows() const override { return Chart() ? int(Chart()->Days().Answers.size()) : 0; }
    int Columns() const override { return 3; }
    QString ColumnTitle(int column) const override {
        const QString titles[] = {QStringLiteral("день"), QStringLiteral("ответов"),
                                  QStringLiteral("медиана")};
        return column >= 0 && column < 3 ? titles[column] : QString();
    }
    QString CellText(int row, int column) const override {
        const TDaySeries& days = Chart()->Days();
        if (row < 0 || row >= days.Answers.size()) return {};
        const int answers = days.Answers[row];
        // A row with no entry in MedianMs reads as -1, which is treated below like a stored
        // negative value: the day has no median.
        const qint64 median = days.MedianMs.value(row, -1);
        switch (column) {
        case 0:
            return days.First.addDays(row).toString(QStringLiteral("dd.MM.yyyy"));
        case 1:
            // Russian takes three forms after a number: 1 ответ, 2 ответа, 5 ответов.
            return QStringLiteral("%1 %2").arg(answers).arg(Plural(answers, "ответ", "ответа", "ответов"));
        case 2:
            return median < 0 ? QStringLiteral("медианы нет") : QStringLiteral("медиана ") + Seconds(median);
        default:
            return {};
        }
    }
    QString text(QAccessible::Text t) const override {
        // A name set on the chart itself wins; this one is given only when there is none. An empty
        // series gets its own wording, so that a listener knows there are no rows to walk through.
        if (t == QAccessible::Name && Chart() && Chart()->accessibleName().isEmpty())
            return Rows() == 0 ? QStringLiteral("Ответы по дням: ответов пока нет")
                               : QStringLiteral("Ответы и медиана по дням");
        return TAccessibleTable::text(t);
    }

private:
    // The cast holds because the constructor accepts nothing but a TDaysChart.
    TDaysChart* Chart() const { return static_cast<TDaysChart*>(widget()); }
};

} // namespace

void SetUpChartView(QChartView* view, const char* name) {
    view->setObjectName(QString::fromLatin1(name));
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(360, 220);
    QChart* chart = view->chart();
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->legend()->setAlignment(Qt::AlignBottom);
    // Decimal commas on the seconds axes, as everywhere else in the window.
    chart->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    chart->setLocalizeNumbers(true);
}

void ClearChart(QChart* chart) {
    chart->removeAllSeries();
    // Removing the series deletes them, but removeAxis hands the axis back to the caller, so
    // without the delete every redraw would leak its axes. The loop runs over a list returned by
    // value, which the removals don't disturb.
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

TDaysChart::TDaysChart(QWidget* parent, const char* name) : QChartView(parent) {
    InstallAccessible<TDaysChart, TDaysChartAccessible>();
    SetUpChartView(this, name);
}

void TDaysChart::SetDays(const TDaySeries& days) {
    // Stored before the announcement: a screen reader may ask for cells in reply, and they are
    // read from FDays.
    FDays = days;
    AnnounceTableReset(this);
    QChart* chart = this->chart();
    ClearChart(chart);
    const int count = int(days.Answers.size());
    chart->setTitle(count == 0 ? QStringLiteral("Ответов пока нет") : QString());
    if (count == 0) return;

    auto* answers = new QBarSet(QStringLiteral("ответов за день"));
    answers->setColor(kAnswersColor);
    answers->setBorderColor(kAnswersColor.darker(115));
    for (int n : days.Answers)
        answers->append(n);
    auto* bars = new QBarSeries;
    bars->setBarWidth(0.7);
    bars->append(answers);

    auto* median = new QLineSeries;
    median->setName(QStringLiteral("медиана, с"));
    QPen pen(kMedianColor, 2);
    median->setPen(pen);
    median->setPointsVisible(true);
    qreal slowest = 0;
    // A day with a negative median gets no point, but the others keep their own X. With medians on
    // days 0 and 3 only, the line runs straight over days 1 and 2 and still meets the right bars.
    for (int i = 0; i < count; ++i)
        if (days.MedianMs[i] >= 0) {
            median->append(i, days.MedianMs[i] / 1000.0);
            slowest = std::max<qreal>(slowest, days.MedianMs[i] / 1000.0);
        }
    chart->addSeries(bars);
    chart->addSeries(median);

    // Dates under the bars: every day of a short series, else every few days counted back from the
    // last, so that the latest day always has its date.
    auto* x = new QCategoryAxis;
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    x->setGridLineVisible(false);
    x->setStartValue(-0.5);
    x->setRange(-0.5, count - 0.5);
    // With 30 days the step is 7, and the dates stand under days 29, 22, 15, 8 and 1.
    const int step = count <= 10 ? 1 : count <= 24 ? 3 : 7;
    QList<int> labelled;
    for (int i = count - 1; i >= 0; i -= step)
        labelled.prepend(i);
    for (int i : labelled)
        x->append(days.First.addDays(i).toString(QStringLiteral("dd.MM")), i);
    chart->addAxis(x, Qt::AlignBottom);
    bars->attachAxis(x);
    median->attachAxis(x);

    auto* y = new QValueAxis;
    y->setTitleText(QStringLiteral("ответов"));
    y->setLabelFormat(QStringLiteral("%.0f"));
    // Taking the largest element relies on the early return above, as an empty list has none. The
    // minimum of 4 keeps a single answer from filling the whole height.
    y->setRange(0, std::max(4, *std::max_element(days.Answers.begin(), days.Answers.end())));
    y->applyNiceNumbers();
    chart->addAxis(y, Qt::AlignLeft);
    bars->attachAxis(y);

    auto* seconds = new QValueAxis;
    seconds->setTitleText(QStringLiteral("медиана, с"));
    seconds->setLabelFormat(QStringLiteral("%.1f"));
    // If no day has a median, slowest is still 0, and the minimum of 2 gives the axis a height all
    // the same. Otherwise a slowest day of 4 s gives 4.6 before rounding.
    seconds->setRange(0, std::max<qreal>(2, slowest * 1.15));
    seconds->applyNiceNumbers();
    seconds->setLabelsColor(kMedianColor);
    seconds->setTitleBrush(kMedianColor);
    chart->addAxis(seconds, Qt::AlignRight);
    median->attachAxis(seconds);
}
