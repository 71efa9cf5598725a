// What the tests of the number–image drill share: intervals as test data, and tables written line by line.
#pragma once

#include "ImageDrill.h"
#include "TextLines.h"

#include <QMetaType>
#include <QStringList>

Q_DECLARE_METATYPE(TInterval)

inline TTextLines Lines(const QStringList& lines) {
    TTextLines table;
    for (const QString& line : lines)
        table.Append(line);
    return table;
}
