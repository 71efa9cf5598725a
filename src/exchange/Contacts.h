#pragma once

#include "VelmoError.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Contacts as an address book exports them (a phone's or a mail service's vCard file, a CSV file of Google
// Contacts or Outlook), reduced to what a phone list keeps: a name and its numbers.

struct TContactPhone {
    // As the file writes it, trimmed, never empty, one line.
    QString Number;
    // What kind of number it is, in the words of vCard's TYPE parameter, in lower case: "cell", "home",
    // "work", "voice", "fax", "pager", "pref", … (a CSV column or label, and one of Apple's own labels such
    // as "_$!<Mobile>!$_", is read into the same words).
    QStringList Types;
    // A label of the learner's own that names no kind the program knows («Дача»), as written, one line:
    // a vCard's X-ABLabel of the number's group, or its TYPE "X-Дача"; empty for none.
    QString Label = QString();
    friend bool operator==(const TContactPhone&, const TContactPhone&) = default;
};

struct TContact {
    // One line: line breaks and TABs inside a name become spaces, runs of blanks one space.
    QString Name;
    QList<TContactPhone> Phones;
    friend bool operator==(const TContact&, const TContact&) = default;
};

// What a contacts file gave.
struct TContactsFile {
    QList<TContact> Contacts;
    // The file ended inside a vCard card, before its «END:VCARD», as a copy or a download cut off does: the
    // card read so far is among the contacts if it has a name or a number, but the rest of it may be missing.
    bool CutShort = false;
};

// A contacts file the program cannot use, with the reason in the learner's words.
class TContactsError : public TVelmoError {
public:
    using TVelmoError::TVelmoError;
};

// The learner stopped the reading.
class TContactsCancelled : public TVelmoError {
public:
    TContactsCancelled() : TVelmoError(QStringLiteral("Чтение контактов прервано.")) {}
};

// Told now and then how far a reading has got (`done` of `total`, in the reader's own units); false stops
// the reading with TContactsCancelled. It runs on the reading's thread.
using TContactsProgress = std::function<bool(qint64 done, qint64 total)>;

// The largest contacts file read: an address book of a hundred thousand contacts takes a tenth of it.
inline constexpr qint64 kMaxContactsFileBytes = 64LL * 1024 * 1024;

// The contacts of a ".vcf" or ".csv" file (another extension is read as what its content looks like).
// Throws TVelmoError when the file cannot be read or is over kMaxContactsFileBytes, TContactsError when it
// holds no contacts the program can read, TContactsCancelled when `progress` said stop.
TContactsFile ReadContactsFile(const QString& path, const TContactsProgress& progress = {});

// The kind of the number in the learner's words («мобильный», «домашний», «рабочий», …), else its own
// label as written («Дача»); empty for neither.
QString PhoneKindText(const TContactPhone& phone);
