#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

class QWidget;

// The learner's choices that outlast a run (the practice mode of a drill page, the numbers page's set-up,
// where the windows were, the last folder of each file dialog), kept in an INI file in the user's
// configuration folder. The file is a convenience: one that cannot be read gives the defaults, one that
// cannot be written loses the choices of this run, and a value out of its range reads as its default.

// Where the settings are kept: "velmo/velmo.ini" in the configuration folder unless set. Tests give each
// program a file of its own; an empty path goes back to the configuration folder.
void SetSettingsFile(const QString& path);

int SettingInt(const QString& key, int fallback, int lo, int hi);
double SettingReal(const QString& key, double fallback, double lo, double hi);
bool SettingBool(const QString& key, bool fallback);
QString SettingText(const QString& key, const QString& fallback = QString());
// Written to the file when the program next handles its events (QSettings does that by itself), so that
// the steps of a spin box or the keys typed into one make one write, not one each.
void KeepSetting(const QString& key, const QVariant& value);

// A window's size and place under `key`; restoring one that was never kept, or one kept on a screen that
// is gone, leaves the window as it is and returns false.
void KeepWindowPlace(const QString& key, const QWidget& window);
bool RestoreWindowPlace(const QString& key, QWidget& window);

// The folder a file dialog of `kind` opens in: the folder last used for it while it still exists, else
// `fallback` (the working folder).
QString LastFolder(const QString& kind, const QString& fallback);
// Remembers the folder of the file the learner picked in a dialog of `kind`.
void KeepLastFolder(const QString& kind, const QString& file);
