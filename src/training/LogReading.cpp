/*
 * Runs the separate readers one after another inside a single ReadFromLog callback and packs their
 * results into one TLogReading.
 */
#include "LogReading.h"

#include "LogSchema.h"

TLogReading ReadWholeLog(const QString& path, int top) {
    return ReadFromLog(path, [top](TLogDb& db) {
        // Values fill the struct by position; the number lists share their types, so two swapped
        // calls would still compile.
        return TLogReading{ReadLogStats(db, top),
                           ReadNumberHistory(db),
                           ReadNumberBests(db),
                           ReadSprintBests(db),
                           ReadJourneyUses(db),
                           ReadNumberHistory(db, TSheetDiscipline::Binary),
                           ReadNumberBests(db, TSheetDiscipline::Binary),
                           ReadDatesHistory(db),
                           ReadDatesBests(db),
                           ReadNumberHistory(db, TSheetDiscipline::Spoken),
                           ReadNumberBests(db, TSheetDiscipline::Spoken)};
    });
}
