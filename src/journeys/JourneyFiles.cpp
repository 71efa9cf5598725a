/*
 * Finds, creates, renames and deletes the journey files of the working folder, and gathers
 * journeys from them. JourneyPath and ListJourneyNames are opposites, one adding the extension and
 * the other taking it off, so a listed name leads back to its file. The reading functions build on
 * each other: PermanentPlaces filters what ReadableJourneys loads.
 */
#include "JourneyFiles.h"

#include "FileSys.h"
#include "TypedName.h"
#include "VelmoError.h"

namespace {

const QString kExt = QString::fromUtf16(kJourneyExt);

} // namespace

QString JourneyPath(const QString& workDir, const QString& name) {
    return JoinPath(workDir, name + kExt);
}

QStringList ListJourneyNames(const QString& workDir) {
    QStringList names = ListFiles(workDir, kExt);
    for (QString& name : names)
        name.chop(kExt.size());
    return names;
}

void CheckJourneyName(const QString& name) {
    CheckTypedName(
        name, kExt,
        {QStringLiteral("маршрута"), QStringLiteral("такой маршрут не будет виден в перечне маршрутов.")});
}

TCreateJourney CreateJourney(const QString& workDir, const QString& name, TJourneyKind kind) {
    CheckJourneyName(name);
    const QString path = JourneyPath(workDir, name);
    if (CreateEmptyFile(path) == TCreateResult::AlreadyExists) return TCreateJourney::AlreadyExists;
    // The kind line is written over the empty file only while it is still the one just made.
    TJourney journey;
    // Loading the empty file first gives the journey the file's state, which IfUnchanged compares
    // when saving.
    journey.Load(path);
    journey.SetKind(kind);
    journey.Save(path, TTextLines::TOverwrite::IfUnchanged);
    return TCreateJourney::Created;
}

bool RenameJourney(const QString& workDir, const QString& oldName, const QString& newName) {
    // Only the new name is checked; the old one is used as given.
    CheckJourneyName(newName);
    return RenameNoReplace(JourneyPath(workDir, oldName), JourneyPath(workDir, newName));
}

QList<TNamedJourney> ReadableJourneys(const QString& workDir) {
    QList<TNamedJourney> journeys;
    for (const QString& name : ListJourneyNames(workDir)) {
        TNamedJourney named{name, {}};
        try {
            named.Journey.Load(JourneyPath(workDir, name));
        } catch (const TVelmoError&) {
            // One unreadable journey is passed over, but an error from listing the folder arises
            // outside the try and reaches the caller.
            continue;
        }
        journeys.append(named);
    }
    return journeys;
}

QStringList PermanentPlaces(const QString& workDir) {
    QStringList places;
    for (const TNamedJourney& named : ReadableJourneys(workDir)) {
        if (named.Journey.Kind() != TJourneyKind::Permanent) continue;
        // The comparison is exact, so places that differ only in letter case are both kept.
        for (const QString& place : named.Journey.Places())
            if (!places.contains(place)) places.append(place);
    }
    return places;
}

bool DeleteJourney(const QString& workDir, const QString& name) {
    return RemoveFile(JourneyPath(workDir, name));
}

QString RetiredJourneyName(const QString& name, const QStringList& taken) {
    QString retired = QStringLiteral("%1 (удалён)").arg(name);
    // Numbering starts at 2: with «Парк (удалён)» and «Парк (удалён 2)» taken, the result is «Парк
    // (удалён 3)».
    for (int n = 2; taken.contains(retired); ++n)
        retired = QStringLiteral("%1 (удалён %2)").arg(name).arg(n);
    return retired;
}
