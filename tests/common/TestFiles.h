// Files as the tests see them: written and read back as raw bytes, and a folder captured whole to prove
// that a refused or failed command wrote nothing.
#pragma once

#include "Cp1251.h"
#include "FileBytes.h"
#include "FileSizeLimit.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

// The file's bytes (the first `limit` of them when given), or "<missing>" when it cannot be opened.
inline QByteArray ReadBytes(const QString& path, qint64 limit = -1) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return limit < 0 ? f.readAll() : f.read(limit);
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Dates the file's last write `seconds` back, as if another program had written it a while ago.
inline bool MakeOlder(const QString& path, int seconds = 60) {
    QFile f(path);
    return f.open(QIODevice::ReadWrite) &&
           f.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime);
}

// Every entry under `root`, hidden ones and those in subfolders included, with its kind and, for a file,
// its size and bytes (the first 64 of a large one). A FIFO or device is named, never opened.
inline QStringList FolderSnapshot(const QString& root) {
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        QString entry = QDir(root).relativeFilePath(path);
        if (info.isSymLink())
            entry += " -> " + info.symLinkTarget();
        else if (info.isDir())
            entry += "/";
        else if (!info.isFile())
            entry += " (special)";
        else if (info.size() <= 65536)
            entry += " = " + QString::fromLatin1(ReadBytes(path).toHex());
        else
            entry += QStringLiteral(" (%1 bytes) = ").arg(info.size()) +
                     QString::fromLatin1(ReadBytes(path, 64).toHex());
        entries.append(entry);
    }
    entries.sort();
    return entries;
}
