#pragma once

// The program's modules taken away while it lives: VELMO_MODULE_DIR names an empty folder, as an install
// that lacks them would be; the folder it named before is named again at the end, whatever way the test
// function ends.
#include <QTemporaryDir>
#include <QtGlobal>

class TNoModules {
public:
    TNoModules() : FBuilt(qgetenv("VELMO_MODULE_DIR")) {
        qputenv("VELMO_MODULE_DIR", FEmpty.path().toLocal8Bit());
    }
    ~TNoModules() { qputenv("VELMO_MODULE_DIR", FBuilt); }
    TNoModules(const TNoModules&) = delete;
    TNoModules& operator=(const TNoModules&) = delete;

    QString Folder() const { return FEmpty.path(); }

private:
    QByteArray FBuilt;
    QTemporaryDir FEmpty;
};
