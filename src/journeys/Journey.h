#pragma once

#include "TextLines.h"

#include <QString>
#include <QStringList>

// A journey: the learner's memory places in walking order, kept in a plain text file of their own that a
// text editor shows as it is. The first line says the journey's kind («Вид: постоянный» or «Вид: учебный»),
// every other line is one place.
enum class TJourneyKind {
    // Places that hold what is kept for years (the contacts of the phone lists): never walked in practice
    // without asking.
    Permanent,
    // A scratch route for the number disciplines, which rests between uses.
    Practice,
};

// «Вид: постоянный» / «Вид: учебный».
QString KindLine(TJourneyKind kind);
// «постоянный» / «учебный», as the journeys page names the kind.
QString KindName(TJourneyKind kind);

class TJourney {
public:
    TJourneyKind Kind() const { return FKind; }
    void SetKind(TJourneyKind kind) { FKind = kind; }
    const QStringList& Places() const { return FPlaces; }

    // Whether the journey's file can hold `text` as a place (or part of one). A file that holds no place
    // yet can take any text: it is written as UTF-8; once it holds places, its code page stays what it
    // is (a code page 1251 file made by hand keeps to what that code page can hold).
    bool CanHold(QStringView text) const;

    // The place operations of the journeys page. A place is trimmed; an empty one, a control character
    // inside, or a character the file cannot hold throws TVelmoError and changes nothing. An index out of
    // range throws the list-index error.
    void AddPlace(int at, const QString& place);
    void RenamePlace(int index, const QString& place);
    void DeletePlace(int index);
    // Moves the place at `from` so that it stands at `to` afterwards.
    void MovePlace(int from, int to);
    // A block of pasted lines becomes places at `at`, in order; blank lines are left out. Returns how many
    // places were added; all of them or none.
    int PastePlaces(int at, const QString& block);

    // Reads the journey's file. A first line that is not a kind line is a place of a permanent journey:
    // a file the learner wrote by hand is never offered for practice unasked. Blank lines are no places.
    // Throws TVelmoError when the file cannot be read.
    void Load(const QString& path);
    // Writes the kind line and the places atomically to `path`. With IfUnchanged, a file another program
    // changed (or deleted) since it was read or written here throws TFileChanged and nothing is written.
    void Save(const QString& path, TTextLines::TOverwrite mode);

private:
    QString CheckedPlace(const QString& place) const;
    void Parse();
    // The file's lines as a save writes them, in the code page it will have.
    TTextLines Composed() const;

    TJourneyKind FKind = TJourneyKind::Permanent;
    QStringList FPlaces;
    // The file as read or written: its code page and stamp.
    TTextLines FFile;
    // The file held no place when read or last written, so its code page is still open.
    bool FCodingOpen = true;
};
