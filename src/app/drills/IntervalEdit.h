#pragma once

#include "IntervalText.h"

class QLineEdit;

// The interval field of page "Test99" as a widget; how its text is masked and read is IntervalText.h's.

// Mask, first text and width of the field for that table size.
void SetUpIntervalEdit(QLineEdit* edit, bool twoDigit);
// The interval the field shows, as the drill takes it (DrillInterval's).
TInterval IntervalOf(const QLineEdit* edit, bool twoDigit);
