#pragma once

#include "TextLines.h"

#include <QByteArray>
#include <QString>

// The two image tables as one file that flash-card programs import: UTF-8, one card per number, the
// number on the front and its image on the back, TAB between them and the table's tag ("00-99" or
// "000-999") in a third column, so that the learner can study one table alone. Header lines at the top
// tell the program the separator, the note type, the deck and the columns, so that the file imports
// without any choice made by hand.

struct TCardExport {
    QByteArray Bytes;
    int Cards99 = 0;
    int Cards999 = 0;
};

// Only lines whose key is a number of that table (two or three digits) and whose image is not empty
// become cards, the first line of each number only, in the table's order. The number stays text, so
// "07" keeps its zero. A TAB, CR or LF inside an image becomes a space, so that a card stays one line;
// an image holding a double quote is written between double quotes with its quotes doubled, as CSV
// readers expect, so that it stays one field.
TCardExport MakeCardExport(const TTextLines& images99, const TTextLines& images999);

// Writes the export to `path`, replacing the file atomically. Throws TVelmoError when it was not written;
// a file that was there is then untouched.
void SaveCardExport(const QString& path, const TCardExport& cards);
