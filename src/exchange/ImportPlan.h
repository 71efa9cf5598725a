#pragma once

#include "Contacts.h"
#include "PhoneBook.h"
#include "TextLines.h"

#include <QList>
#include <QString>
#include <QStringList>

// What an import of contacts into a phone list would add: one row per number of each contact, the learner
// ticking the rows to add. Nothing is written until the plan is applied, and then the list is saved once.

enum class TImportNote {
    None,
    InList,     // the number is already in the list
    Repeated,   // the number came on an earlier row of the same import
    Unwritable, // the list's file cannot hold a character of the name or the number
    // Some digits of the number get no image (a run of four digits or more, as in "8 916 5551502"); a
    // warning only: the row is added unless the learner unticks it, and can be put right afterwards.
    NoImages,
};

struct TImportRow {
    QString Subscriber;
    // Grouped as GroupedNumber groups it, so that the phone encoder shows its images.
    QString Number;
    // The kind of number in the learner's words («мобильный», …); may be empty.
    QString Kind;
    TImportNote Note = TImportNote::None;
    bool Ticked = true;
};

// The digits a duplicate is recognised by: all the number's digits, a number without "+" read as a Russian
// one, its trunk prefix "8" as the country code "+7", so that "8 (916) 123-45-67", "(916) 123-45-67" and
// "+7 916 123-45-67" are one number. An extension follows as ";ext=123": the same number with another
// extension is another number. Empty for a number without digits, which is never a duplicate.
QString NumberKey(const QString& number);

// The rows for `contacts` against the records of `list`, in the file's order. A duplicate (already in the
// list, or on an earlier row) and a row the list's file cannot hold start unticked; a number with digits
// the phone encoder leaves without images is marked and stays ticked.
QList<TImportRow> MakeImportPlan(const QList<TContact>& contacts, const TTextLines& list);

// The note in the learner's words: «уже в списке», «повтор», «знаки вне кодировки списка», «цифры без
// образов»; empty for none.
QString ImportNoteText(TImportNote note);

// The rows that would be added: ticked and writable.
int AddedCount(const QList<TImportRow>& rows);

// Appends one record per row that would be added (subscriber and number; loci and symbol empty) to the
// book's list and saves it once, through the book's save with its check for another program's change.
// Throws TVelmoError when the save failed; the file is then as it was.
[[nodiscard]] TPhoneBook::TStore ApplyImport(TPhoneBook& book, const QList<TImportRow>& rows);
