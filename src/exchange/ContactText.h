#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The text of contacts files, shared by the vCard and CSV readers.

// How much text is read between two reports of progress (and chances to stop).
inline constexpr qsizetype kContactsProgressStep = 256 * 1024;

// The bytes are valid UTF-8. Checked piece by piece, so that no decoded copy of a large file is held.
bool IsValidUtf8(QByteArrayView bytes);

// The encoding of a contacts file: UTF-8 when it starts with the UTF-8 byte-order mark or is valid UTF-8,
// UTF-16 when it starts with a UTF-16 byte-order mark or has the zero bytes of UTF-16 (some exporters write
// it without the mark), code page 1251 otherwise (the form older Russian
// phones and Outlook export in).
enum class TContactsCoding { Utf8, Cp1251 };
struct TContactsBytes {
    // Without a byte-order mark; a UTF-16 file, marked or not, is turned into UTF-8.
    QByteArray Bytes;
    // The encoding is known (a byte-order mark or UTF-16's zero bytes said it): UTF-8.
    bool Marked = false;
};
TContactsBytes WithoutByteOrderMark(QByteArrayView bytes);
// UTF-8 when the bytes are valid UTF-8, code page 1251 otherwise.
TContactsCoding CodingOf(QByteArrayView bytes);

QString DecodeContactsText(QByteArrayView bytes, TContactsCoding coding);

// Bytes in the character set a vCard's CHARSET parameter names ("UTF-8", "windows-1251", "KOI8-R", …);
// an empty or unknown name leaves them to the file's own encoding.
QString DecodeCharset(QByteArrayView bytes, QByteArrayView charset, TContactsCoding fileCoding);

// One line: control characters (line breaks, TABs) become spaces, runs of white space one space, the ends
// trimmed.
QString OneLine(const QString& text);

// The vCard words of a number's kind found in a column name or a label ("Mobile Phone", "* Home",
// "Рабочий телефон 2"): "cell", "home", "work", "fax", "pager", "car", "main", "other", and "pref" for a
// label marked "* ".
QStringList KindWords(const QString& label);
