/*
 * Keeps its own set of absolute paths beside the QFileSystemWatcher, because the watcher forgets a
 * file once it is replaced or deleted. Events on a file and on its folder both end in Changed, and
 * comparing the set with the watcher's list shows which files came or went.
 */
#include "OutsideWatch.h"

#include "FileSys.h"

#include <QFileInfo>

#include <utility>

namespace {

QString FolderOf(const QString& path) {
    return QFileInfo(path).absolutePath();
}

} // namespace

TOutsideWatch::TOutsideWatch(QObject* parent) : QObject(parent) {
    connect(&FWatcher, &QFileSystemWatcher::fileChanged, this, &TOutsideWatch::FileChanged);
    connect(&FWatcher, &QFileSystemWatcher::directoryChanged, this, &TOutsideWatch::FolderChanged);
}

void TOutsideWatch::Watch(const QString& path) {
    const QString file = QFileInfo(path).absoluteFilePath();
    if (FFiles.contains(file)) return;
    FFiles.insert(file);
    // The folder is watched even when the file does not exist yet, so that its creation is
    // noticed.
    FWatcher.addPath(FolderOf(file));
    if (FileExists(file)) FWatcher.addPath(file);
}

void TOutsideWatch::Unwatch(const QString& path) {
    const QString file = QFileInfo(path).absoluteFilePath();
    if (!FFiles.remove(file)) return;
    FWatcher.removePath(file);
    const QString folder = FolderOf(file);
    // Files in one folder share its watch, which ends only when the last of them is gone from the
    // set.
    for (const QString& other : std::as_const(FFiles))
        if (FolderOf(other) == folder) return;
    FWatcher.removePath(folder);
}

void TOutsideWatch::FileChanged(const QString& path) {
    // A file replaced or deleted drops out of the watch; one that is back under its name is watched again.
    if (!FWatcher.files().contains(path) && FileExists(path)) FWatcher.addPath(path);
    emit Changed(path);
}

void TOutsideWatch::FolderChanged(const QString& folder) {
    const QStringList watched = FWatcher.files();
    for (const QString& file : std::as_const(FFiles)) {
        if (FolderOf(file) != folder) continue;
        const bool exists = FileExists(file);
        // Equal answers mean this file neither came nor went. Unwatched but existing means it
        // appeared; watched but missing means it was deleted.
        if (watched.contains(file) == exists) continue;
        // Created, replaced or deleted since the last look.
        if (exists) FWatcher.addPath(file);
        emit Changed(file);
    }
}
