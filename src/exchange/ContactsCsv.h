#pragma once

#include "Contacts.h"

#include <QByteArrayView>
#include <QList>

// The contacts of a CSV file as the common address books export them: Google Contacts ("Name" or
// "First Name"/"Given Name" and "Last Name"/"Family Name", "Phone 1 - Type"/"Label" with "Phone 1 -
// Value", several numbers of one kind in one cell separated by " ::: "), Outlook ("First Name", "Last
// Name", "Mobile Phone", "Home Phone", "Business Phone", …) and a localised Outlook ("Имя", "Фамилия",
// "Мобильный телефон", "Домашний телефон", "Рабочий телефон", …). Columns are found by their names in any
// letter case; the separator is a comma or a semicolon, whichever the header line holds more of (an
// Excel "sep=" line decides when there is one); fields follow RFC 4180 (quotes doubled, line breaks
// inside quotes). Throws TContactsError when the file has no column of names or none of numbers, or when
// a quote is never closed (naming the line it opens on).
QList<TContact> ParseContactsCsv(QByteArrayView bytes, const TContactsProgress& progress = {});
