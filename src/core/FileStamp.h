#pragma once

#include "VelmoError.h"

#include <QByteArray>
#include <QString>

// What a file held when the program read or wrote it, so that a save can tell, cheaply, whether another
// program changed the file since. Size, modification and change times and inode decide at once when they
// all agree; when they do not, the bytes' hash decides, so that a file merely touched, or saved again with
// the same bytes by an editor that replaces files, does not count as changed. The change time is the one
// no program can set back (a copy that keeps the modification time still moves it).
struct TFileStamp {
    // False for a stamp of a file that was not there (a table that was missing when read).
    bool Exists = false;
    qint64 Size = 0;
    qint64 MtimeNs = 0;
    qint64 CtimeNs = 0;
    quint64 Inode = 0;
    QByteArray Hash;
};

QByteArray ContentHash(const QByteArray& bytes);

enum class TFileCheck { Unchanged, Changed, Gone };
// Compares the file at `path` now with the stamp. Reads the file only when its size is the same but
// its times or inode moved. A file that cannot be examined counts as changed.
TFileCheck CheckStamp(const QString& path, const TFileStamp& stamp);

// A save refused because the file changed (or went) since it was read. Nothing was written.
class TFileChanged : public TVelmoError {
public:
    TFileChanged(const QString& path, TFileCheck what);
    TFileCheck What() const { return FWhat; }
    const QString& Path() const { return FPath; }

private:
    QString FPath;
    TFileCheck FWhat;
};
