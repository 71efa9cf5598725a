#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QSet>
#include <QString>

// Tells when another program may have written one of the files the program keeps open: a table, the
// open phone list. Editors save by replacing a file, which ends a plain watch on it; so the folder is
// watched too, and a file that comes back under its name is watched again. It reports anything that may
// be a change, the program's own saves included: the receiver compares the file with what it read
// (CheckStamp) before it acts.
class TOutsideWatch : public QObject {
    Q_OBJECT
public:
    explicit TOutsideWatch(QObject* parent = nullptr);

    void Watch(const QString& path);
    void Unwatch(const QString& path);

signals:
    void Changed(const QString& path);

private:
    void FolderChanged(const QString& folder);
    void FileChanged(const QString& path);

    QFileSystemWatcher FWatcher;
    QSet<QString> FFiles;
};
