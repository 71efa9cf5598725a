// The race driver's log read back: when it read the file, when it last looked at it before its rename,
// when it renamed, and what it put in place.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

struct TDriverView {
    QString Error; // the log cannot be trusted
    std::int64_t Go = 0;
    std::int64_t ReadStart = 0, ReadEnd = 0; // the first read of the file, open to last read
    bool Renamed = false;
    // The start of the last stat before the rename, and the rename.
    std::int64_t CheckStart = 0, RenameStart = 0, RenameEnd = 0;
    std::int64_t LastLook = 0; // the end of the last stat or read of the file
    bool FlushedInWindow = false;
    QByteArray RenamedBytes; // what the save put in place
};

TDriverView ViewOf(const QString& logPath);
