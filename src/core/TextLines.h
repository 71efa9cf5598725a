#pragma once

#include "FileStamp.h"

#include <QString>
#include <QStringList>

// An ordered, index-addressed list of text lines that loads and saves whole code page 1251 files: the
// in-memory form of the image tables and the phone lists.
class TTextLines {
public:
    int Count() const { return int(FLines.size()); }
    const QString& Get(int index) const;
    void Put(int index, const QString& line);
    void Append(const QString& line) { FLines.append(line); }
    void Delete(int index);
    void Clear() { FLines.clear(); }
    const QStringList& Lines() const { return FLines; }

    // Replaces the content by the file's lines; a line ends at CR, LF or CR LF. Throws TVelmoError when
    // the file cannot be read; the content is then left empty. Remembers what the file held.
    void LoadFromFile(const QString& path);
    // Empties the list and remembers that there was no file at `path`.
    void LoadMissingFile(const QString& path);

    enum class TOverwrite {
        Always,
        // Only a file that is still what this list last read from it or wrote to it; otherwise
        // TFileChanged is thrown and nothing is written. A path the list never read or wrote is written.
        IfUnchanged,
    };
    // Writes every line followed by CR LF, replacing the file atomically. Throws TVelmoError when the
    // save did not happen; the old file is then untouched.
    void SaveToFile(const QString& path, TOverwrite mode = TOverwrite::Always);
    // The file the list was last read from or written to, and what it held then.
    const QString& StampPath() const { return FStampPath; }
    const TFileStamp& Stamp() const { return FStamp; }

    // The same splitting and joining on bytes, for callers that already hold them.
    void LoadFromBytes(const QByteArray& bytes);
    QByteArray ToBytes() const;

private:
    void CheckIndex(int index) const;
    QStringList FLines;
    QString FStampPath;
    TFileStamp FStamp;
};
