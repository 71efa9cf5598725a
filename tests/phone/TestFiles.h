// Helpers shared by the phone tests: files are written and read back as raw bytes, and a folder can be
// captured whole to prove that a refused or failed command wrote nothing.
#pragma once

#include "Cp1251.h"
#include "FileBytes.h"
#include "FileSizeLimit.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

inline QByteArray ReadBytes(const QString& path, qint64 limit = -1) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return limit < 0 ? f.readAll() : f.read(limit);
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Every entry under `root`, hidden ones included, with its kind, size and (for small files) its bytes.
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

