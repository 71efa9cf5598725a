#pragma once

#include "TextLines.h"

#include <QString>

// The two image tables of the working folder and which of them is in use. The window owns one and hands
// it by reference to the pages that read the tables: the editor and the number–image drill work on the
// table in use, and the phone encoder looks groups up in both and leaves in use the table of the last
// group it found, as the program always has.
class TImageTables {
public:
    explicit TImageTables(QString folder);

    // The working folder, where the tables and the phone lists are.
    const QString& Folder() const { return FFolder; }

    TTextLines FImages99;
    TTextLines FImages999;
    // The table in use: one of the two above, never null.
    TTextLines* FImages = &FImages999;

    TTextLines& Table(bool twoDigit) { return twoDigit ? FImages99 : FImages999; }
    // Makes the table of that size the one in use.
    void Use(bool twoDigit) { FImages = &Table(twoDigit); }
    // Makes `table` (one of the two) the one in use.
    void Use(const TTextLines* table) { Use(table == &FImages99); }

    // Reads the table of that size from its file; a missing file leaves it empty. Throws TVelmoError when
    // an existing file cannot be read.
    void Load(bool twoDigit);
    // Reads each table the program has not read yet; one already read stays as it is, so that the editor
    // still sees a change made outside. Throws as Load.
    void LoadUnread();
    // Reads both tables again, each only where its file exists: a missing one keeps what was read before.
    void ReloadPresent();
    // Reads again each table whose file another program changed since it was read (a deleted file keeps
    // what was read).
    void ReloadChanged();

private:
    QString FFolder;
};
