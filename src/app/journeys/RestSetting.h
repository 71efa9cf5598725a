#pragma once

#include <QtGlobal>

// How long a practice journey rests after an attempt walked it, as the learner set it on the journeys
// window: whole hours, 24 unless set, at most kMaxRestHours.
inline constexpr int kMaxRestHours = 30 * 24;
qint64 JourneyRestMs();
void KeepJourneyRestHours(int hours);
