#pragma once

#include <QString>

// The rules a name typed by the learner must meet to become a file of the working folder that the
// program's choosers show: a phone list, a journey. Both name their files alike, so they refuse alike.
struct TNameWords {
    // The thing named, in the genitive: «списка», «маршрута».
    QString Of;
    // Why a leading dot is refused: the chooser that would not show the file.
    QString HiddenFrom;
};

// Throws TVelmoError with a message for the learner when `typed` plus `extension` cannot be a file
// directly inside the working folder, shown on one line: empty, "." or "..", a "/", a control character
// (a TAB or line break pasted in), a leading dot, or too long for the file system.
void CheckTypedName(const QString& typed, const QString& extension, const TNameWords& words);
