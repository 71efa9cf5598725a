#pragma once

#include "TextCoding.h"

#include <QString>

#include <functional>

class QLineEdit;

// The «Локи» box of a phone record completes from the places of the learner's permanent journeys: typing
// a few letters of a place offers it whole. The places are read afresh each time the box gets the focus,
// so a journey edited meanwhile (here or in another program) is offered as it is now. A place the list's
// file could not hold (`encoding`, asked each time) is not offered: the box refuses it when typed.
void CompleteFromPermanentPlaces(QLineEdit* edit, const QString& workDir,
                                 std::function<TTextEncoding()> encoding);
