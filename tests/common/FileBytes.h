#pragma once

// The bytes of a table or list file as the program writes it: code page 1251, every line ended by
// CR LF. Spelled out here rather than taken from the program's own writer, so that tests compare files
// with an independent expectation.
#include "Cp1251.h"

#include <QByteArray>
#include <QStringList>

inline QByteArray FileBytes(const QStringList& lines) {
    QByteArray out;
    for (const QString& line : lines)
        out += EncodeCp1251(line) + "\r\n";
    return out;
}
