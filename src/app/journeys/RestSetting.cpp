/*
 * Keeps the rest time as whole hours under one settings key and returns it in milliseconds.
 */
#include "RestSetting.h"

#include "Rest.h"
#include "Settings.h"

namespace {

const QString kRestKey = QStringLiteral("journeys/restHours");

} // namespace

qint64 JourneyRestMs() {
    return SettingInt(kRestKey, int(kDefaultRestMs / kHourMs), 0, kMaxRestHours) * kHourMs;
}

void KeepJourneyRestHours(int hours) {
    KeepSetting(kRestKey, hours);
}
