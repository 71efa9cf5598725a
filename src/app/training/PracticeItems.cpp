/*
 * Turns drill material into question cards for practice and puts sprint and target settings into
 * Russian text. Each card combines a drill, a direction and a key with its image text, its
 * expected answer and its position in the source.
 */
#include "PracticeItems.h"

#include "AnsiText.h"
#include "CodeTable.h"
#include "UnitTT.h"
#include "Wording.h"

#include <QLocale>

#include <algorithm>

QList<TPracticeItem> LetterPracticeItems() {
    QList<TPracticeItem> items;
    const QString letters = CodeLetters();
    // Neighbouring letters share a digit: positions 6 and 7 both halve to 3, so twenty letters
    // cover 0 to 9.
    for (int i = 0; i < letters.size(); ++i)
        items.append({{TLogDrill::Letters, TLogDirection::LetterToDigit, QString(letters[i])},
                      QString(),
                      QString::number(i / 2),
                      i});
    return items;
}

QList<TPracticeItem> ImagePracticeItems(const TTextLines& table, TInterval interval, bool twoDigit,
                                        bool numbersOnly) {
    QList<TPracticeItem> items;
    const TLogDrill drill = twoDigit ? TLogDrill::Images99 : TLogDrill::Images999;
    // The upper bound is clipped to the last table line, so an interval reaching past a short
    // table yields fewer items.
    for (int line = interval.Lo; line <= std::min(interval.Hi, table.Count() - 1); ++line) {
        const TSplit split = SplitTrimmed(table.Get(line), u'\t');
        // A line with nothing before the tab has no number to ask or to key a card by.
        if (split.Head.isEmpty()) continue;
        // The expected image is lower-cased, while the displayed one keeps its spelling. Both
        // directions share the number as key and differ only in direction, so they count as
        // separate cards.
        items.append(
            {{drill, TLogDirection::NumberToImage, split.Head}, split.Tail, AnsiLowerCase(split.Tail), line});
        if (!numbersOnly)
            items.append({{drill, TLogDirection::ImageToNumber, split.Head}, split.Tail, split.Head, line});
    }
    return items;
}

QString SprintName(const TSprint& sprint) {
    if (sprint.Drill == TLogDrill::Letters) return QStringLiteral("буквы и цифры");
    const bool twoDigit = sprint.Drill == TLogDrill::Images99;
    const int width = twoDigit ? 2 : 3;
    return QStringLiteral("%1, от %2 до %3")
        .arg(twoDigit ? QStringLiteral("00–99") : QStringLiteral("000–999"))
        .arg(sprint.Lo, width, 10, QLatin1Char('0'))
        .arg(sprint.Hi, width, 10, QLatin1Char('0'));
}

QString TargetText(double seconds) {
    // Three significant digits without trailing zeros: 2.0 gives "2" and 1.5 gives "1,5".
    return Russian().toString(seconds, 'g', 3) + QStringLiteral(" с");
}
