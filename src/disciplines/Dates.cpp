#include "Dates.h"

#include "DisciplineScore.h"
#include "Random.h"
#include "TextLines.h"

#include <QSet>

#include <algorithm>

QStringList EventsFromText(const QString& text) {
    QStringList events;
    QSet<QString> seen;
    for (const QString& line : SplitLines(text)) {
        const QString event = line.trimmed();
        if (event.isEmpty()) continue;
        if (std::any_of(event.cbegin(), event.cend(),
                        [](QChar c) { return c.category() == QChar::Other_Control; }))
            continue;
        if (!seen.contains(event.toLower())) {
            seen.insert(event.toLower());
            events << event;
        }
    }
    return events;
}

QList<int> RecallOrder(int count, TRandom& random) {
    QList<int> order;
    for (int i = 0; i < count; ++i)
        order << i;
    // Fisher–Yates, with the program's generator so that a test can repeat a draw.
    for (int i = count - 1; i > 0; --i)
        order.swapItemsAt(i, random.Next(i + 1));
    return order;
}

QList<TDate> DrawDates(const QStringList& events, int count, TRandom& random) {
    const int n = std::clamp(count, 0, int(events.size()));
    const QList<int> chosen = RecallOrder(int(events.size()), random).first(n);
    QList<TDate> dates;
    for (const int index : chosen)
        dates.append({kFirstYear + random.Next(kLastYear - kFirstYear + 1), events[index]});
    return dates;
}
