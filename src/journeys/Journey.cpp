/*
 * Keeps a journey's places in memory and converts them to and from the lines of its file. Load
 * fills FFile and Parse takes the kind and places out of it. Edits that bring in text pass it
 * through CheckedPlace before FPlaces changes, and Save rebuilds the whole file from FKind and
 * FPlaces through Composed. FCodingOpen links these steps: while it is true, CanHold also accepts
 * whatever UTF-8 can hold, because Composed will switch a code page 1251 file to UTF-8.
 */
#include "Journey.h"

#include "AnsiText.h"
#include "VelmoError.h"

#include <algorithm>

namespace {

const QString kKindPrefix = QStringLiteral("Вид:");

struct TKindWord {
    TJourneyKind Kind;
    const char16_t* Word;
};
const TKindWord kKindWords[] = {{TJourneyKind::Permanent, u"постоянный"},
                                {TJourneyKind::Practice, u"учебный"}};

void CheckIndex(int index, qsizetype count) {
    if (index < 0 || index >= count)
        throw TVelmoError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

} // namespace

QString KindName(TJourneyKind kind) {
    for (const TKindWord& word : kKindWords)
        if (word.Kind == kind) return QString::fromUtf16(word.Word);
    return {};
}

QString KindLine(TJourneyKind kind) {
    return kKindPrefix + u' ' + KindName(kind);
}

bool TJourney::CanHold(QStringView text) const {
    return FFile.CanHold(text) || (FCodingOpen && FirstUnencodable(text, TTextEncoding::Utf8) < 0);
}

QString TJourney::CheckedPlace(const QString& place) const {
    const QString trimmed = TrimCtl(place);
    if (trimmed.isEmpty()) throw TVelmoError(QStringLiteral("Место не может быть пустым."));
    // A TAB inside would be kept, but a line break would split the place in two when the file is read.
    if (std::any_of(trimmed.cbegin(), trimmed.cend(), [](QChar c) { return c.unicode() < 32; }))
        throw TVelmoError(
            QStringLiteral("Место «%1» содержит управляющий символ.").arg(trimmed.simplified()));
    if (!CanHold(trimmed))
        throw TVelmoError(QStringLiteral("Файл маршрута в кодировке %1 не может хранить место «%2».")
                              .arg(EncodingName(FFile.Coding().Encoding), trimmed));
    return trimmed;
}

void TJourney::AddPlace(int at, const QString& place) {
    // One past the last place is allowed here and appends: with three places, 3 is valid and 4
    // throws.
    if (at < 0 || at > FPlaces.size()) CheckIndex(at, FPlaces.size());
    FPlaces.insert(at, CheckedPlace(place));
}

void TJourney::RenamePlace(int index, const QString& place) {
    CheckIndex(index, FPlaces.size());
    // CheckedPlace runs before the assignment, so a refused text leaves the old place standing.
    FPlaces[index] = CheckedPlace(place);
}

void TJourney::DeletePlace(int index) {
    CheckIndex(index, FPlaces.size());
    FPlaces.removeAt(index);
}

void TJourney::MovePlace(int from, int to) {
    CheckIndex(from, FPlaces.size());
    CheckIndex(to, FPlaces.size());
    FPlaces.move(from, to);
}

int TJourney::PastePlaces(int at, const QString& block) {
    if (at < 0 || at > FPlaces.size()) CheckIndex(at, FPlaces.size());
    // The lines are checked into a list of their own first, so one bad line throws while FPlaces
    // is still untouched.
    QStringList added;
    for (const QString& line : SplitLines(block))
        if (!TrimCtl(line).isEmpty()) added.append(CheckedPlace(line));
    for (int i = 0; i < added.size(); ++i)
        FPlaces.insert(at + i, added[i]);
    return int(added.size());
}

void TJourney::Parse() {
    FPlaces.clear();
    FKind = TJourneyKind::Permanent;
    const QStringList& lines = FFile.Lines();
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = TrimCtl(lines[i]);
        // Only the first line can set the kind; the same words further down are read as a place. A
        // kind word not in kKindWords leaves the journey permanent, and the line is still not
        // taken for a place.
        if (i == 0 && line.startsWith(kKindPrefix, Qt::CaseInsensitive)) {
            const QString word = AnsiLowerCase(TrimCtl(QStringView(line).sliced(kKindPrefix.size())));
            for (const TKindWord& kind : kKindWords)
                if (word == QStringView(kind.Word)) FKind = kind.Kind;
            continue;
        }
        if (!line.isEmpty()) FPlaces.append(line);
    }
    FCodingOpen = FPlaces.isEmpty();
}

void TJourney::Load(const QString& path) {
    try {
        FFile.LoadFromFile(path);
    } catch (...) {
        // A failed load must not leave the places of an earlier file behind; FKind keeps its
        // value.
        FPlaces.clear();
        FCodingOpen = true;
        throw;
    }
    Parse();
}

TTextLines TJourney::Composed() const {
    TTextLines file = FFile;
    // A journey that held no place when it was read is written as UTF-8, as a text editor shows it
    // plainly; one that holds places keeps its code page.
    if (FCodingOpen && file.Coding().Encoding == TTextEncoding::Cp1251)
        file.SetCoding({TTextEncoding::Utf8, false});
    file.Clear();
    file.Append(KindLine(FKind));
    for (const QString& place : FPlaces)
        file.Append(place);
    return file;
}

void TJourney::Save(const QString& path, TTextLines::TOverwrite mode) {
    FFile = Composed();
    FFile.SaveToFile(path, mode);
    // Set only after the write has succeeded: a save with places fixes the code page, while one
    // that throws leaves the flag as it was.
    FCodingOpen = FPlaces.isEmpty();
}
