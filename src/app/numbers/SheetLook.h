#pragma once

#include "NumberAttempt.h"

#include <QString>
#include <QStringList>

// What sets the disciplines of the sheet apart on the numbers page: the names of its controls and
// settings, its heading, and the lengths it offers and takes.
struct TSheetLook {
    // Before the numbers page's control names, and the group of the settings.
    QString Names;
    QString Settings;
    QString Heading;
    int HeadingX;
    // The lengths offered, the one offered the first time, and the shortest and longest taken.
    QStringList Lengths;
    int FirstLength;
    int Fewest;
    int Most;
};

// The look of `discipline`'s page.
TSheetLook LookOf(TSheetDiscipline discipline);
