#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TRandom;

// The dates discipline: fictional events, each beside a year from 1000 to 2099, memorised as a list and
// recalled with the events in another order.
struct TDate {
    int Year = 0;
    QString Event;
};

// The events of an events file: one a line, trimmed; blank lines, lines holding a control character and
// a repeat of an earlier event (letter case aside) are left out.
QStringList EventsFromText(const QString& text);

// `count` dates: as many different events drawn from `events` (all of them when there are fewer), each
// with a year drawn from 1000–2099; two events may share a year, as in competitions.
QList<TDate> DrawDates(const QStringList& events, int count, TRandom& random);

// The order in which `count` events come back for the recall: every index from 0 once, shuffled.
QList<int> RecallOrder(int count, TRandom& random);
