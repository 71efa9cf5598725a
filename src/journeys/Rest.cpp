/*
 * Works out how long a journey has rested, which one to offer next and what to ask before a walk.
 * JourneyRest turns the last use into a TRest, from which WalkQuestion words its question;
 * OfferedJourney compares the times of last use directly and needs no clock.
 */
#include "Rest.h"

#include "Clock.h"

#include <algorithm>

TRest JourneyRest(std::optional<qint64> lastUsedWallMs, qint64 restMs, const TClock& clock) {
    TRest rest;
    if (!lastUsedWallMs) return rest;
    rest.NeverUsed = false;
    // A clock put back before the last use counts no rest at all rather than a negative one, so that the
    // journey rests its full time again instead of passing for rested.
    rest.RestedMs = std::max<qint64>(0, clock.WallMs() - *lastUsedWallMs);
    // With a rest of 24 hours, a journey used 5 hours ago has 19 left, and one used 30 hours ago
    // has 0.
    rest.LeftMs = std::max<qint64>(0, restMs - rest.RestedMs);
    return rest;
}

QString OfferedJourney(const QList<TJourneyUse>& journeys) {
    const TJourneyUse* best = nullptr;
    for (const TJourneyUse& use : journeys) {
        if (use.Kind != TJourneyKind::Practice) continue;
        if (!best) {
            best = &use;
            continue;
        }
        // A journey never used cannot be beaten, and the strict comparison below keeps the earlier
        // of two equals.
        if (!best->LastUsedWallMs) continue;
        if (!use.LastUsedWallMs || *use.LastUsedWallMs < *best->LastUsedWallMs) best = &use;
    }
    return best ? best->Name : QString();
}

QString WalkQuestion(const QString& name, TJourneyKind kind, const TRest& rest, qint64 restMs) {
    if (kind == TJourneyKind::Permanent)
        return QStringLiteral("Маршрут «%1» постоянный: его места хранят то, что запомнено надолго. "
                              "Всё равно пройти его в тренировке?")
            .arg(name);
    if (!rest.Resting()) return {};
    return QStringLiteral("Маршрут «%1» отдыхает только %2 из %3. Всё равно пройти его?")
        .arg(name, SpanText(rest.RestedMs), SpanText(restMs));
}

int PlaceOfGroup(int group, int perPlace, int places) {
    // With two groups to a place, group 5 goes to place 2, or gives -1 if there are only two
    // places. Division rounds toward zero, so group -1 would land on place 0 without the check of
    // its sign.
    const int place = group / std::max(1, perPlace);
    return group >= 0 && place < places ? place : -1;
}

QString SpanText(qint64 ms) {
    // Parts of a minute are dropped, and from one day up the minutes too: 1505 minutes read «1 дн
    // 1 ч».
    const qint64 minutes = std::max<qint64>(0, ms) / 60000;
    const qint64 days = minutes / (24 * 60);
    const qint64 hours = minutes / 60 % 24;
    const qint64 mins = minutes % 60;
    if (days > 0)
        return hours > 0 ? QStringLiteral("%1 дн %2 ч").arg(days).arg(hours)
                         : QStringLiteral("%1 дн").arg(days);
    if (hours > 0)
        return mins > 0 ? QStringLiteral("%1 ч %2 мин").arg(hours).arg(mins)
                        : QStringLiteral("%1 ч").arg(hours);
    return QStringLiteral("%1 мин").arg(mins);
}
