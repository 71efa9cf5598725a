#pragma once

#include "CodeTable.h"

#include <QString>

// The state the drill pages share, under the names the program has always given it. The main window
// owns the one object and hands it to the pages.
struct TMainState {
    // The question on a drill page is letters (answered with digits), not digits.
    bool FAskLetters = true;
    // The table in use is 00-99, not 000-999.
    bool FTwoDigit = false;
    // The number–image drill asks its images in the table's own case (F1), not in capitals.
    bool FShowCase = false;
    TCodePairs FCodePairs;
    // The working folder, where the tables and the lists are.
    QString FWorkDir;
};
