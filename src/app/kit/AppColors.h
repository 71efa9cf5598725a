#pragma once

#include "Colors.h"

// The program's own colours, each named once. Values are in the program's colour encoding (red in the
// low byte), as the pages were laid out with them.

// Sand: where the title's gradient starts, the title's letters, the page book behind every page, and the
// record editing page.
inline constexpr TColor kSand = 9815795;
// The phone lists page, and the strip behind its list buttons.
inline constexpr TColor kListsPanel = 10053222;
inline constexpr TColor kButtonsShape = 10711666;
// The light fields of the record pages: the counter strips and the frame around loci, symbol and codes.
inline constexpr TColor kRecordField = 15658458;
// The record viewing page.
inline constexpr TColor kViewPanel = 13166803;
