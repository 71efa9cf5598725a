#pragma once

#include "Journey.h"

#include <QList>
#include <QString>
#include <QStringList>

// Journey files in the working folder: "<name>.route", one a journey. A name follows the rules of the
// list names (core/TypedName.h) and is used exactly as typed.

inline constexpr char16_t kJourneyExt[] = u".route";

QString JourneyPath(const QString& workDir, const QString& name);

// The journeys' names (file names less the extension), hidden files left out, in order without letter
// case. Throws TVelmoError when the working folder cannot be read.
QStringList ListJourneyNames(const QString& workDir);

// Throws TVelmoError with a message for the learner when `name` cannot name a journey's file.
void CheckJourneyName(const QString& name);

enum class TCreateJourney { Created, AlreadyExists };
// Makes the file of a new journey of that kind with no places yet (its kind line only). An existing file
// of that name keeps its places: nothing is written to it.
TCreateJourney CreateJourney(const QString& workDir, const QString& name, TJourneyKind kind);

// False, silently, when the new name is taken or the journey is already gone; an unusable new name throws
// before anything is tried, and a rename the file system refuses throws with its reason.
[[nodiscard]] bool RenameJourney(const QString& workDir, const QString& oldName, const QString& newName);

// False, silently, when the journey is already gone; a deletion the file system refuses throws.
[[nodiscard]] bool DeleteJourney(const QString& workDir, const QString& name);

// The name under which the walks of a deleted journey stay in the answer log, so that a new journey of
// the same name starts rested: «Парк (удалён)», or «Парк (удалён 2)» and on when that is among `taken`.
QString RetiredJourneyName(const QString& name, const QStringList& taken);

// The journeys of the working folder that can be read, in the order of their names; one that cannot be
// read is left out. Throws TVelmoError when the working folder cannot be read.
struct TNamedJourney {
    QString Name;
    TJourney Journey;
};
QList<TNamedJourney> ReadableJourneys(const QString& workDir);

// The places of the permanent journeys, where the contacts of the phone lists are kept: journey by journey
// in the order of their names, each in walking order, a place named twice given once. A journey that
// cannot be read gives none. Throws TVelmoError when the working folder cannot be read.
QStringList PermanentPlaces(const QString& workDir);
