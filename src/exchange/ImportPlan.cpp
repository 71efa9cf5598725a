/*
 * Turns imported contacts into rows to choose from, then writes the chosen ones to the phone book.
 * MakeImportPlan gives each number a row and compares its NumberKey with the keys of the list and
 * of the rows before it. The resulting note decides whether the row starts ticked. AddedCount and
 * ApplyImport share one filter, so the count matches what is written for the same rows.
 */
#include "ImportPlan.h"

#include "PhoneCode.h"
#include "PhoneGroups.h"
#include "PhoneRecord.h"

#include <QSet>

#include <algorithm>

QString NumberKey(const QString& number) {
    // The extension's digits are no part of the number's: "8 495 …" with one is still "+7 495 …" with it.
    const TNumberExtension split = SplitExtension(number);
    QString digits;
    for (QChar c : split.Number)
        if (c >= u'0' && c <= u'9') digits += c;
    // A number written with "+" names its country itself. Without it, a number is read as the learner's
    // own country's, as its grouping reads it: "8 916 …" dialled at home is "+7 916 …", and so is a number
    // of ten digits written without the trunk prefix, "(916) …".
    if (!split.Number.trimmed().startsWith(u'+')) {
        // "8 916 123-45-67" gives 89161234567 and becomes 79161234567; still eleven digits, it is
        // not prefixed again below.
        if (digits.size() == 11 && digits.startsWith(u'8')) digits[0] = u'7';
        if (digits.size() == 10) digits.prepend(u'7');
    }
    return split.Extension.isEmpty() ? digits : digits + QStringLiteral(";ext=") + split.Extension;
}

QList<TImportRow> MakeImportPlan(const QList<TContact>& contacts, const TTextLines& list) {
    QSet<QString> inList;
    for (const QString& line : list.Lines())
        if (const QString key = NumberKey(ReadRecord(line).Number); !key.isEmpty()) inList.insert(key);
    QSet<QString> earlier;
    QList<TImportRow> rows;
    for (const TContact& contact : contacts)
        for (const TContactPhone& phone : contact.Phones) {
            TImportRow row{contact.Name, GroupedNumber(phone.Number), PhoneKindText(phone)};
            // Taken from the grouped number: SplitExtension reads back the " доб. " that
            // GroupedNumber writes.
            const QString key = NumberKey(row.Number);
            // The first match wins, so a row that cannot be written says so even when it is also a
            // duplicate.
            if (!list.CanHold(row.Subscriber) || !list.CanHold(row.Number))
                row.Note = TImportNote::Unwritable;
            else if (inList.contains(key))
                row.Note = TImportNote::InList;
            else if (earlier.contains(key))
                row.Note = TImportNote::Repeated;
            else if (DigitsWithoutImages(row.Number) > 0)
                row.Note = TImportNote::NoImages;
            // Recorded only after the checks, or each row would find its own key and count as
            // repeated.
            if (!key.isEmpty()) earlier.insert(key);
            row.Ticked = row.Note == TImportNote::None || row.Note == TImportNote::NoImages;
            rows << row;
        }
    return rows;
}

QString ImportNoteText(TImportNote note) {
    switch (note) {
    case TImportNote::None:
        return QString();
    case TImportNote::InList:
        return QStringLiteral("уже в списке");
    case TImportNote::Repeated:
        return QStringLiteral("повтор");
    case TImportNote::Unwritable:
        return QStringLiteral("знаки вне кодировки списка");
    case TImportNote::NoImages:
        return QStringLiteral("цифры без образов");
    }
    return QString();
}

namespace {

// Ticked may have changed since the plan was made: a ticked duplicate is added, an unwritable row
// never is.
bool IsAdded(const TImportRow& row) {
    return row.Ticked && row.Note != TImportNote::Unwritable;
}

} // namespace

int AddedCount(const QList<TImportRow>& rows) {
    return int(std::count_if(rows.cbegin(), rows.cend(), IsAdded));
}

TPhoneBook::TStore ApplyImport(TPhoneBook& book, const QList<TImportRow>& rows) {
    QStringList lines;
    for (const TImportRow& row : rows)
        if (IsAdded(row)) lines << WriteRecord({row.Subscriber, row.Number, QString(), QString()});
    // With nothing to add, the book is not touched and no save takes place.
    if (lines.isEmpty()) return TPhoneBook::TStore::Stored;
    return book.AppendRecords(lines);
}
