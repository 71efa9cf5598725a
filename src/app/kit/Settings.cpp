#include "Settings.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace {

struct TStore {
    QString Path;
    std::unique_ptr<QSettings> Settings;
};

TStore& Store() {
    static TStore store;
    return store;
}

QSettings& Open() {
    TStore& store = Store();
    if (!store.Settings) {
        QString path = store.Path;
        if (path.isEmpty())
            path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                   QStringLiteral("/velmo/velmo.ini");
        store.Settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    }
    return *store.Settings;
}

// Only the plain forms a value is written in are read back: whatever else a damaged or hand-edited file
// holds under the key is no value.
QString Plain(const QString& key) {
    const QVariant value = Open().value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

} // namespace

void SetSettingsFile(const QString& path) {
    TStore& store = Store();
    store.Settings.reset();
    store.Path = path;
}

int SettingInt(const QString& key, int fallback, int lo, int hi) {
    bool ok = false;
    const int value = Plain(key).toInt(&ok);
    return ok && value >= lo && value <= hi ? value : fallback;
}

double SettingReal(const QString& key, double fallback, double lo, double hi) {
    bool ok = false;
    const double value = Plain(key).toDouble(&ok);
    return ok && value >= lo && value <= hi ? value : fallback;
}

bool SettingBool(const QString& key, bool fallback) {
    const QString value = Plain(key);
    if (value == u"true") return true;
    if (value == u"false") return false;
    return fallback;
}

QString SettingText(const QString& key, const QString& fallback) {
    const QVariant value = Open().value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : fallback;
}

void KeepSetting(const QString& key, const QVariant& value) {
    QSettings& settings = Open();
    // Numbers and switches are written as text, the form they are read back in.
    settings.setValue(key, value.typeId() == QMetaType::Bool
                               ? QVariant(value.toBool() ? u"true"_qs : u"false"_qs)
                               : QVariant(value.toString()));
}

void KeepWindowPlace(const QString& key, const QWidget& window) {
    // The place of the frame, as move() takes it, and the size inside it, as resize() does.
    KeepSetting(key, QStringLiteral("%1,%2,%3,%4")
                         .arg(window.x())
                         .arg(window.y())
                         .arg(window.width())
                         .arg(window.height()));
}

bool RestoreWindowPlace(const QString& key, QWidget& window) {
    const QStringList parts = Plain(key).split(u',');
    if (parts.size() != 4) return false;
    int figures[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        figures[i] = parts[i].toInt(&ok);
        if (!ok) return false;
    }
    QRect place(figures[0], figures[1], figures[2], figures[3]);
    if (place.width() < window.minimumWidth() || place.height() < window.minimumHeight() ||
        place.width() > window.maximumWidth() || place.height() > window.maximumHeight())
        return false;
    // The window's top strip, where it is taken hold of, must still be on a screen: a screen that is
    // gone, or a file that says anything, puts no window out of reach. The screen that shows most of the
    // strip then takes the whole window.
    const QRect strip(place.left(), place.top(), place.width(), 24);
    QRect room;
    int shown = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect part = screen->availableGeometry().intersected(strip);
        if (part.width() * part.height() > shown) {
            shown = part.width() * part.height();
            room = screen->availableGeometry();
        }
    }
    if (shown == 0) return false;
    place.setSize(place.size().boundedTo(room.size()));
    place.moveLeft(std::clamp(place.left(), room.left(), room.right() + 1 - place.width()));
    place.moveTop(std::clamp(place.top(), room.top(), room.bottom() + 1 - place.height()));
    window.resize(place.size());
    window.move(place.topLeft());
    return true;
}

QString LastFolder(const QString& kind, const QString& fallback) {
    const QString folder = SettingText(QStringLiteral("folders/") + kind);
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : fallback;
}

void KeepLastFolder(const QString& kind, const QString& file) {
    if (file.isEmpty()) return;
    KeepSetting(QStringLiteral("folders/") + kind, QFileInfo(file).absolutePath());
}
