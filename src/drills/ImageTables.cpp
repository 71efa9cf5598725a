#include "ImageTables.h"

#include "FileSys.h"
#include "ImageDrill.h"

#include <utility>

TImageTables::TImageTables(QString folder) : FFolder(std::move(folder)) {}

void TImageTables::Load(bool twoDigit) {
    LoadImageTableFile(Table(twoDigit), FFolder, twoDigit);
}

void TImageTables::ReloadPresent() {
    for (const bool twoDigit : {true, false}) {
        const QString file = JoinPath(FFolder, ImageTableFile(twoDigit));
        if (FileExists(file)) Table(twoDigit).LoadFromFile(file);
    }
}
