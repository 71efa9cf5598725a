#pragma once

#include "Journey.h"

#include <QList>
#include <QString>

#include <optional>

class TClock;

// A practice journey used by an attempt rests before it is walked again, so that the old images do not
// ghost through the new ones. How long is the learner's to set; a day unless told.
inline constexpr qint64 kHourMs = 60LL * 60 * 1000;
inline constexpr qint64 kDefaultRestMs = 24 * kHourMs;

struct TRest {
    // Never walked by an attempt: rested as long as can be.
    bool NeverUsed = true;
    // Time since the last use, by the time of day; 0 when the computer's clock now stands before it.
    qint64 RestedMs = 0;
    // Still to rest; 0 for a rested journey.
    qint64 LeftMs = 0;
    bool Resting() const { return LeftMs > 0; }
};

// The rest of a journey last used at `lastUsedWallMs` (milliseconds since the epoch, by the time of day,
// as the answer log keeps it), when it must rest `restMs`, at the clock's time of day now.
TRest JourneyRest(std::optional<qint64> lastUsedWallMs, qint64 restMs, const TClock& clock);

struct TJourneyUse {
    QString Name;
    TJourneyKind Kind = TJourneyKind::Practice;
    std::optional<qint64> LastUsedWallMs;
};
// The practice journey the numbers page offers: the one rested longest, a journey never used before all;
// of equals the first in the list. A permanent journey is never offered. Empty when there is none.
QString OfferedJourney(const QList<TJourneyUse>& journeys);

// What the learner is asked before an attempt walks the journey `name`: a permanent journey holds what is
// kept for years, a resting one still holds the images of its last walk. Empty when there is nothing to
// ask (a practice journey that has rested, or was never walked).
QString WalkQuestion(const QString& name, TJourneyKind kind, const TRest& rest, qint64 restMs);

// The place the group at `group` (0-based) goes to when `perPlace` groups share a place: its index into
// the journey's places, or -1 once the places have run out.
int PlaceOfGroup(int group, int perPlace, int places);

// A span as the learner reads it: «3 дн 4 ч», «5 ч 20 мин», «12 мин» (whole minutes, at least «0 мин»).
QString SpanText(qint64 ms);
