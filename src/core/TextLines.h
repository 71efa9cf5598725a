#pragma once

#include "FileStamp.h"
#include "TextCoding.h"

#include <QString>
#include <QStringList>

// The lines of `text`: a line ends at CR, LF or CR LF; a last line without a line end still counts, and a
// text that ends with a line end adds no empty line.
QStringList SplitLines(const QString& text);

// An ordered, index-addressed list of text lines that loads and saves whole files: the in-memory form of
// the image tables and the phone lists. A file is written in the encoding it was read in (code page 1251,
// or UTF-8 with or without its byte-order mark); a list that never read a file writes code page 1251.
class TTextLines {
public:
    int Count() const { return int(FLines.size()); }
    const QString& Get(int index) const;
    void Put(int index, const QString& line);
    void Append(const QString& line) { FLines.append(line); }
    void Delete(int index);
    // Empties the lines; the encoding stays, so that lines put back are written as the file was.
    void Clear() { FLines.clear(); }
    const QStringList& Lines() const { return FLines; }

    // Replaces the content by the file's lines; a line ends at CR, LF or CR LF. Throws TVelmoError when
    // the file cannot be read; the content is then left empty and code page 1251. Remembers what the file
    // held and its encoding.
    void LoadFromFile(const QString& path);
    // Empties the list and remembers that there was no file at `path`; it will be written in code page 1251.
    void LoadMissingFile(const QString& path);

    enum class TOverwrite {
        Always,
        // Only a file that is still what this list last read from it or wrote to it; otherwise
        // TFileChanged is thrown and nothing is written. A path the list never read or wrote is written.
        IfUnchanged,
    };
    // Writes every line followed by CR LF in the list's encoding, replacing the file atomically. Throws
    // TVelmoError when the save did not happen (also when a line holds a character the encoding cannot
    // hold); the old file is then untouched.
    void SaveToFile(const QString& path, TOverwrite mode = TOverwrite::Always);
    // The file the list was last read from or written to, and what it held then.
    const QString& StampPath() const { return FStampPath; }
    const TFileStamp& Stamp() const { return FStamp; }

    // The encoding the lines were read in and will be written in.
    const TTextCoding& Coding() const { return FCoding; }
    // Whether the list's file can hold `text` as a line (or part of one).
    bool CanHold(QStringView text) const { return FirstUnencodable(text, FCoding.Encoding) < 0; }
    void SetCoding(const TTextCoding& coding) { FCoding = coding; }

    // The same splitting and joining on bytes, for callers that already hold them. Loading sets the
    // encoding from the bytes.
    void LoadFromBytes(const QByteArray& bytes);
    QByteArray ToBytes() const;

private:
    void CheckIndex(int index) const;
    QStringList FLines;
    TTextCoding FCoding;
    QString FStampPath;
    TFileStamp FStamp;
};
