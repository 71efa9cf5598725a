/*
 * Turns the figures of a log and two image tables into cell colours, marks, tooltips, list rows
 * and a day series, without touching a widget. The constructor indexes items and confusions by
 * drill, direction and key, and later lookups build the same key with KeyOf, so a cell and its
 * tooltip speak of the same item. The indexes hold pointers into the TLogStats passed in, which
 * must stay alive and unchanged as long as the view is used. Colours come from ThinkColor, marks
 * from Mark and the wording of tooltips from ItemLines.
 */
#include "StatsView.h"

#include "UnitTT.h"

#include <QDateTime>

#include <algorithm>

namespace {

// A key without an image is kept with an empty text. Image() returns the same empty text for an
// unknown key, so its callers need one test for both.
QHash<QString, QString> ImagesByKey(const TTextLines& table) {
    QHash<QString, QString> images;
    for (const QString& line : table.Lines()) {
        const TSplit split = SplitTrimmed(line, u'\t');
        // The drills take the first line of a key; so does its cell.
        if (!split.Head.isEmpty() && !images.contains(split.Head)) images.insert(split.Head, split.Tail);
    }
    return images;
}

QString Percent(double share) {
    // Rounded to whole percents: 0.333 gives "33 %", and a share under half a percent shows as "0
    // %".
    return QStringLiteral("%1 %").arg(qRound(share * 100));
}

QString DirectionLabel(TLogDirection direction) {
    switch (direction) {
    case TLogDirection::LetterToDigit:
        return QStringLiteral("буква → цифра");
    case TLogDirection::NumberToLetters:
        return QStringLiteral("число → буквы");
    case TLogDirection::NumberToImage:
        return QStringLiteral("число → образ");
    case TLogDirection::ImageToNumber:
        return QStringLiteral("образ → число");
    }
    return {};
}

QString Day(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms).date().toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

QColor ThinkColor(qint64 medianMs) {
    // The clamp keeps the hue below between 0 and a third. At 1000 ms slowness is 0 and the hue
    // 1/3, green; at 3000 ms slowness is 0.5 and the hue 1/6, yellow; from 5000 ms on the hue is
    // 0, red.
    const qint64 ms = medianMs < 0 ? kSlowThinkMs : std::clamp(medianMs, kFastThinkMs, kSlowThinkMs);
    const double slowness = double(ms - kFastThinkMs) / double(kSlowThinkMs - kFastThinkMs);
    // Softened colours: a thousand cells at full saturation dazzle more than they tell.
    return QColor::fromHsvF(float((1 - slowness) / 3), 0.62f, 0.86f);
}

QColor NeverAskedColor() {
    return QColor(0xd2, 0xd2, 0xd2);
}

// Expects the days in ascending order: the front is taken for the earliest day and the back for
// the latest.
TDaySeries LastDays(const QList<TDayStats>& days, int maxDays) {
    TDaySeries series;
    if (days.isEmpty() || maxDays <= 0) return series;
    const QDate last = days.back().Day;
    // The last day counts as one of maxDays, hence the 1: with 7 days ending on the 10th the
    // series starts on the 4th, or later if practice began later.
    series.First = std::max(days.front().Day, last.addDays(1 - maxDays));
    const qint64 count = series.First.daysTo(last) + 1;
    series.Answers.fill(0, count);
    // Days without an entry keep 0 answers and a median of -1, which tells "no time" from a time
    // of zero.
    series.MedianMs.fill(-1, count);
    for (const TDayStats& day : days) {
        const qint64 at = series.First.daysTo(day.Day);
        // Days before the window give a negative offset. None can lie past the end, since the last
        // day set the length.
        if (at < 0) continue;
        series.Answers[at] = day.Answers;
        series.MedianMs[at] = day.MedianThinkMs;
    }
    return series;
}

QStringList CellKeys(const TTextLines& table, bool twoDigit) {
    // The result has 100 or 1000 keys whatever the length of the table, which is what
    // THeatMap::SetCells demands. Further lines are ignored, and a repeated key stays in both of
    // its cells.
    const int count = twoDigit ? 100 : 1000;
    QStringList keys;
    keys.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString key = i < table.Count() ? SplitTrimmed(table.Get(i), u'\t').Head : QString();
        keys << (key.isEmpty() ? QString::number(i).rightJustified(twoDigit ? 2 : 3, u'0') : key);
    }
    return keys;
}

TStatsView::TStatsView(const TLogStats& stats, const TTextLines& images99, const TTextLines& images999,
                       const TCodePairs& pairs)
    : FStats(stats), FPairs(pairs), FKeys99(CellKeys(images99, true)), FKeys999(CellKeys(images999, false)),
      FImages99(ImagesByKey(images99)), FImages999(ImagesByKey(images999)) {
    FItems.reserve(stats.Items.size());
    // The loop must go by reference: the address stored is that of the element in stats.Items, and
    // a copy would be gone after the pass.
    for (const TItemStats& item : stats.Items)
        FItems.insert(KeyOf(item.Drill, item.Direction, item.Key), &item);
    // Appending keeps the order of stats.Confusions within each item, and ItemLines shows the
    // first four in that order.
    for (const TConfusionStats& confusion : stats.Confusions)
        FConfusions[KeyOf(confusion.Drill, confusion.Direction, confusion.Key)].append(&confusion);
}

TStatsView::TItemKey TStatsView::KeyOf(TLogDrill drill, TLogDirection direction, const QString& key) {
    // Drill and direction are packed into one number, so drill 1 with direction 2 gives 6. The
    // numbers stay distinct only while the values of a direction lie between 0 and 3; a fifth
    // direction needs a larger factor.
    return {int(drill) * 4 + int(direction), key};
}

const TItemStats* TStatsView::Item(TLogDrill drill, TLogDirection direction, const QString& key) const {
    // Null stands for an item without figures in the log; the callers show it as never asked.
    return FItems.value(KeyOf(drill, direction, key), nullptr);
}

QString TStatsView::Image(TLogDrill drill, const QString& key) const {
    return (drill == TLogDrill::Images99 ? FImages99 : FImages999).value(key);
}

QString TStatsView::Title(TLogDrill drill, TLogDirection direction, const QString& key) const {
    const QString arrow = QStringLiteral(" → ");
    switch (direction) {
    case TLogDirection::LetterToDigit:
        // The position of a pair in the code is its digit, so the digit is found by looking for
        // the pair that holds the letter.
        for (int d = 0; d < 10; ++d)
            if (FPairs[d].contains(key)) return key + arrow + QString::number(d);
        return key + arrow + QStringLiteral("цифра");
    case TLogDirection::NumberToLetters:
        return key + arrow + EncodeDigits(FPairs, key, false, key);
    case TLogDirection::NumberToImage: {
        const QString image = Image(drill, key);
        return key + arrow + (image.isEmpty() ? QStringLiteral("образ") : image);
    }
    case TLogDirection::ImageToNumber: {
        const QString image = Image(drill, key);
        return (image.isEmpty() ? QStringLiteral("образ") : image) + arrow + key;
    }
    }
    return key;
}

// One way round of an item: how often, how fast, with how much help, and what was answered instead.
QString TStatsView::ItemLines(const TItemStats* item, TLogDrill drill, TLogDirection direction,
                              const QString& key, const QString& label) const {
    const QString head = label.isEmpty() ? QString() : label + QStringLiteral(": ");
    // The label is already in front, so a direction never asked still gets its own line in the
    // tooltip of a number.
    if (!item) return head + QStringLiteral("ещё не спрашивалось");
    QString text =
        head + QStringLiteral("%1 %2, ").arg(item->Answers).arg(Plural(item->Answers, "раз", "раза", "раз"));
    // A negative time means that no answer was begun, so it is put into words here and left out
    // for the last time below.
    text += item->MedianThinkMs < 0 ? QStringLiteral("ответ ни разу не начат")
                                    : QStringLiteral("медиана %1").arg(Seconds(item->MedianThinkMs));
    if (item->LastThinkMs >= 0) text += QStringLiteral(", последний %1").arg(Seconds(item->LastThinkMs));
    if (item->HintRate > 0) text += QStringLiteral(", подсказка %1").arg(Percent(item->HintRate));
    if (item->AnswerRate > 0) text += QStringLiteral(", ответ показан %1").arg(Percent(item->AnswerRate));
    const QList<const TConfusionStats*> confusions = FConfusions.value(KeyOf(drill, direction, key));
    if (!confusions.isEmpty()) {
        QStringList given;
        for (const TConfusionStats* c : confusions.mid(0, 4))
            given << QStringLiteral("«%1» (%2)").arg(c->Given).arg(c->Count);
        // Six different wrong answers show as four quotes and an ellipsis.
        if (confusions.size() > 4) given << QStringLiteral("…");
        text += QStringLiteral("\n    вместо верного отвечено: ") + given.join(QStringLiteral(", "));
    }
    return text;
}

// Called once for each direction a cell covers. The flags are only ever raised, so a mark from one
// direction survives the other; the fill is left to the caller.
void TStatsView::Mark(TCellView& cell, const TItemStats* item, TLogDrill drill, TLogDirection direction,
                      const QString& key) const {
    if (!item) return;
    cell.Asked = true;
    cell.Hinted = cell.Hinted || item->HintRate > 0 || item->AnswerRate > 0;
    cell.Confused = cell.Confused || FConfusions.contains(KeyOf(drill, direction, key));
}

QList<TCellView> TStatsView::LetterCells() const {
    QList<TCellView> cells;
    // The order of these two loops is what LetterTip undoes, and TStatsWindow::Refresh lists the
    // letters under the cells in the same way.
    for (const QString& pair : FPairs)
        for (const QChar c : pair) {
            const QString letter(c);
            const TItemStats* item = Item(TLogDrill::Letters, TLogDirection::LetterToDigit, letter);
            TCellView cell;
            Mark(cell, item, TLogDrill::Letters, TLogDirection::LetterToDigit, letter);
            cell.Fill = item ? ThinkColor(item->MedianThinkMs) : NeverAskedColor();
            cells << cell;
        }
    return cells;
}

QString TStatsView::LetterTip(int index) const {
    // Two letters to a digit: index 7 is digit 3 and the second letter of its pair.
    const int digit = index / 2;
    if (digit < 0 || digit >= 10 || index % 2 >= FPairs[digit].size()) return {};
    const QString letter(FPairs[digit][index % 2]);
    const TItemStats* item = Item(TLogDrill::Letters, TLogDirection::LetterToDigit, letter);
    QString tip = QStringLiteral("%1 — цифра %2\n").arg(letter).arg(digit) +
                  ItemLines(item, TLogDrill::Letters, TLogDirection::LetterToDigit, letter, QString());
    if (item) tip += QStringLiteral("\nпоследний раз: ") + Day(item->LastSeenMs);
    return tip;
}

QList<TCellView> TStatsView::NumberCells(bool twoDigit, TDirectionFilter filter) const {
    const TLogDrill drill = twoDigit ? TLogDrill::Images99 : TLogDrill::Images999;
    const TLogDirection both[] = {TLogDirection::NumberToImage, TLogDirection::ImageToNumber};
    // Runs parallel to the array above: a filter for one direction switches off the other, and
    // Both switches off neither.
    const bool counts[] = {filter != TDirectionFilter::ImageToNumber,
                           filter != TDirectionFilter::NumberToImage};
    const QStringList& keys = twoDigit ? FKeys99 : FKeys999;
    QList<TCellView> cells;
    cells.reserve(keys.size());
    for (const QString& key : keys) {
        TCellView cell;
        qint64 slowest = -1;
        for (int i = 0; i < 2; ++i) {
            const TItemStats* item = Item(drill, both[i], key);
            if (!item || !counts[i]) continue;
            Mark(cell, item, drill, both[i], key);
            // A negative median has to be raised to the slow end before the comparison. With
            // medians of 1200 and -1 the cell gets 5000 and turns red; a bare maximum would give
            // 1200 and an almost green cell.
            slowest = std::max(slowest, item->MedianThinkMs < 0 ? kSlowThinkMs : item->MedianThinkMs);
        }
        // Asked is set only by the directions counted, so an item asked solely the other way round
        // is grey under the filter.
        cell.Fill = cell.Asked ? ThinkColor(slowest) : NeverAskedColor();
        cells << cell;
    }
    return cells;
}

QString TStatsView::NumberTip(bool twoDigit, int index) const {
    const TLogDrill drill = twoDigit ? TLogDrill::Images99 : TLogDrill::Images999;
    const QStringList& keys = twoDigit ? FKeys99 : FKeys999;
    if (index < 0 || index >= keys.size()) return {};
    const QString& key = keys[index];
    const QString image = Image(drill, key);
    QString tip = image.isEmpty() ? key : key + QStringLiteral(" — ") + image;
    qint64 lastSeen = -1;
    // Both directions are told whatever filter colours the map, so the tooltip can hold figures
    // for a grey cell.
    for (const TLogDirection direction : {TLogDirection::NumberToImage, TLogDirection::ImageToNumber}) {
        const TItemStats* item = Item(drill, direction, key);
        tip += u'\n' + ItemLines(item, drill, direction, key, DirectionLabel(direction));
        if (item) lastSeen = std::max(lastSeen, item->LastSeenMs);
    }
    // Still -1 when neither direction was asked, and then there is no date to show.
    if (lastSeen >= 0) tip += QStringLiteral("\nпоследний раз: ") + Day(lastSeen);
    return tip;
}

QList<TListRow> TStatsView::SlowestRows(int count) const {
    QList<TListRow> rows;
    // mid makes a temporary list, cut short if there are fewer items, so the address of an item is
    // good only within this pass; the row keeps copies.
    for (const TItemStats& item : FStats.Slowest.mid(0, count)) {
        TListRow row;
        row.Columns = {Title(item.Drill, item.Direction, item.Key), Seconds(item.MedianThinkMs),
                       QString::number(item.Answers)};
        row.Tip = ItemLines(&item, item.Drill, item.Direction, item.Key, DirectionLabel(item.Direction));
        row.Drill = item.Drill;
        row.Key = item.Key;
        rows << row;
    }
    return rows;
}

QList<TListRow> TStatsView::ConfusionRows(int count) const {
    QList<TListRow> rows;
    for (const TConfusionStats& confusion : FStats.Confusions.mid(0, count)) {
        TListRow row;
        row.Columns = {Title(confusion.Drill, confusion.Direction, confusion.Key), confusion.Given,
                       QString::number(confusion.Count)};
        row.Tip = QStringLiteral("%1: вместо верного ответа «%2» %3 %4")
                      .arg(DirectionLabel(confusion.Direction), confusion.Given)
                      .arg(confusion.Count)
                      .arg(Plural(confusion.Count, "раз", "раза", "раз"));
        // The drill and the key let the window find the cell again without parsing the text of the
        // row.
        row.Drill = confusion.Drill;
        row.Key = confusion.Key;
        rows << row;
    }
    return rows;
}
