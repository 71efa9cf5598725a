#include "ImageTables.h"

#include "FileSys.h"
#include "ImageDrill.h"

#include <utility>

TImageTables::TImageTables(QString folder) : FFolder(std::move(folder)) {}

void TImageTables::Load(bool twoDigit) {
    LoadImageTableFile(Table(twoDigit), FFolder, twoDigit);
}

void TImageTables::LoadUnread() {
    for (const bool twoDigit : {true, false})
        if (Table(twoDigit).StampPath().isEmpty()) Load(twoDigit);
}

void TImageTables::ReloadPresent() {
    for (const bool twoDigit : {true, false}) {
        const QString file = JoinPath(FFolder, ImageTableFile(twoDigit));
        if (FileExists(file)) Table(twoDigit).LoadFromFile(file);
    }
}

void TImageTables::ReloadChanged() {
    for (const bool twoDigit : {true, false}) {
        TTextLines& table = Table(twoDigit);
        if (table.StampPath().isEmpty()) continue;
        const TFileCheck check = CheckStamp(table.StampPath(), table.Stamp());
        if (check == TFileCheck::Changed && FileExists(table.StampPath()))
            table.LoadFromFile(table.StampPath());
    }
}
