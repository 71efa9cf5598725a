#pragma once

#include "CodeTable.h"
#include "LogStats.h"
#include "TextLines.h"
#include "Wording.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <utility>

// What the statistics window shows, worked out from the log's figures and the two image tables: the
// colour and the tooltip of every cell, the rows of the two lists and the days of the chart. Kept apart
// from the widgets so that a cell means the same on screen, in a tooltip and in a test.

// The colour scale of think time: the median time to the first keystroke. Up to kFastThinkMs is green, from
// kSlowThinkMs on red, with yellow and orange between. A learner who answers within a second knows the
// item; five seconds means working it out every time.
inline constexpr qint64 kFastThinkMs = 1000;
inline constexpr qint64 kSlowThinkMs = 5000;
// A negative time (asked, never typed in) counts as slow: the learner moved on without an idea.
QColor ThinkColor(qint64 medianMs);
QColor NeverAskedColor();

// Which way round the number cells count an image drill.
enum class TDirectionFilter { Both, NumberToImage, ImageToNumber };

struct TCellView {
    bool Asked = false;
    QColor Fill;
    // The hint or the answer was shown at least once.
    bool Hinted = false;
    // Another item's answer was given for it at least once.
    bool Confused = false;
};

// A line of the slowest items or the most frequent confusions.
struct TListRow {
    // Slowest: the item, its median, its answers. Confusions: the item, what was answered, how often.
    QStringList Columns;
    QString Tip;
    TLogDrill Drill = TLogDrill::Letters;
    QString Key;
};

// The calendar days of the chart, one entry per day from First on, days without practice included.
struct TDaySeries {
    QDate First;
    QList<int> Answers;
    // -1 on a day without a typed answer.
    QList<qint64> MedianMs;
};

// The last `maxDays` calendar days up to the last day with answers; empty without answers.
TDaySeries LastDays(const QList<TDayStats>& days, int maxDays);

// The keys of a table's cells: the key of the line at each position (the drills ask lines by position),
// or the number written out ("07", "007") where the table has no such line.
QStringList CellKeys(const TTextLines& table, bool twoDigit);

class TStatsView {
public:
    // Keeps references to all four; they must outlive the view.
    TStatsView(const TLogStats& stats, const TTextLines& images99, const TTextLines& images999,
               const TCodePairs& pairs);

    // The twenty letters of the code, pair after pair, by the letter drill's letter questions.
    QList<TCellView> LetterCells() const;
    // Every position of the table, in CellKeys order. With Both, a cell is as slow as its slower way round.
    QList<TCellView> NumberCells(bool twoDigit, TDirectionFilter filter) const;
    // What a cell's tooltip says: the item with its image, and its figures each way round. Made when the
    // pointer rests on the cell: a thousand of them would take longer than the rest of the window.
    QString LetterTip(int index) const;
    QString NumberTip(bool twoDigit, int index) const;

    QList<TListRow> SlowestRows(int count) const;
    QList<TListRow> ConfusionRows(int count) const;

    // The item as the learner meets it, question first: "34 → МоХ", "МоХ → 34", "Н → 0", "345 → КХЧЩПБ".
    QString Title(TLogDrill drill, TLogDirection direction, const QString& key) const;

private:
    using TItemKey = std::pair<int, QString>;
    static TItemKey KeyOf(TLogDrill drill, TLogDirection direction, const QString& key);
    const TItemStats* Item(TLogDrill drill, TLogDirection direction, const QString& key) const;
    QString Image(TLogDrill drill, const QString& key) const;
    QString ItemLines(const TItemStats* item, TLogDrill drill, TLogDirection direction, const QString& key,
                      const QString& label) const;
    void Mark(TCellView& cell, const TItemStats* item, TLogDrill drill, TLogDirection direction,
              const QString& key) const;

    const TLogStats& FStats;
    const TCodePairs& FPairs;
    QStringList FKeys99;
    QStringList FKeys999;
    QHash<QString, QString> FImages99;
    QHash<QString, QString> FImages999;
    QHash<TItemKey, const TItemStats*> FItems;
    // Every confusion of an item, most frequent first.
    QHash<TItemKey, QList<const TConfusionStats*>> FConfusions;
};
