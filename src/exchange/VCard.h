#pragma once

#include "Contacts.h"

#include <QByteArrayView>
#include <QList>

// Far above any real property (a photo is skipped long before), far below what would hold up a reading.
inline constexpr qsizetype kMaxVCardLine = 1024 * 1024;
inline constexpr qsizetype kMaxVCardParams = 64;

// The contacts of a vCard file, versions 2.1, 3.0 and 4.0, as phones and address books write them:
// folded lines, quoted-printable values with soft line breaks, CHARSET parameters, the TYPE of each
// number (2.1's bare "TEL;CELL;PREF:" as well as "TYPE=cell,voice"), a number's own label (Apple's
// "item1.X-ABLabel", a type "X-Дача"), several numbers per contact, "tel:" URIs with their extension, the
// name from FN or else from N ("Given Family") or else ORG, and the text escapes. A card's
// BEGIN or END may be missing; unknown properties are skipped, and a card still open when the file ends
// counts as read, the file marked CutShort. Any bytes at all give a list, perhaps empty, and a contact
// without a name or a number is left out. What one line may take is bounded: a property longer than
// kMaxVCardLine is skipped, and of its parameters only the first kMaxVCardParams are read.
TContactsFile ParseVCard(QByteArrayView bytes, const TContactsProgress& progress = {});
