#pragma once

// What the practice modes ask and how their rounds are named, apart from the bar that shows them: the
// drill pages list their items through it, and the statistics window counts the cards due over them.
#include "ImageDrill.h"
#include "Practice.h"
#include "Sprint.h"
#include "TextLines.h"

#include <QList>
#include <QString>

// The twenty letters of the code, each a card of its own.
QList<TPracticeItem> LetterPracticeItems();
// The lines of the interval, each asked as a number and, unless only numbers are asked, as an image.
QList<TPracticeItem> ImagePracticeItems(const TTextLines& table, TInterval interval, bool twoDigit,
                                        bool numbersOnly);

// A sprint's drill and interval as the learner reads them: "буквы и цифры", "00–99, от 00 до 99".
QString SprintName(const TSprint& sprint);

// "2 с", "1,5 с": a target time as the learner set it.
QString TargetText(double seconds);
