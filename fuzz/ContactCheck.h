// The promises every contacts reader keeps, whatever the bytes: a contact has a name or a number, every
// name and number is one trimmed line, a number is never empty, and grouping a number keeps its digits.
#pragma once

#include "Contacts.h"
#include "FuzzCheck.h"
#include "PhoneGroups.h"

inline bool IsOneTrimmedLine(const QString& text) {
    for (QChar c : text)
        if (c.unicode() < 32) return false;
    return text == text.trimmed() && !text.contains(QStringLiteral("  "));
}

inline QString AsciiDigits(const QString& text) {
    QString digits;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9') digits += c;
    return digits;
}

inline void CheckContacts(const QList<TContact>& contacts) {
    for (const TContact& contact : contacts) {
        FUZZ_CHECK(!contact.Name.isEmpty() || !contact.Phones.isEmpty());
        FUZZ_CHECK(IsOneTrimmedLine(contact.Name));
        for (const TContactPhone& phone : contact.Phones) {
            FUZZ_CHECK(!phone.Number.isEmpty());
            FUZZ_CHECK(IsOneTrimmedLine(phone.Number));
            for (const QString& type : phone.Types)
                FUZZ_CHECK(!type.isEmpty() && type == type.toLower());
            FUZZ_CHECK(IsOneTrimmedLine(phone.Label));
            (void)PhoneKindText(phone);
            const QString grouped = GroupedNumber(phone.Number);
            FUZZ_CHECK(IsOneTrimmedLine(grouped));
            FUZZ_CHECK(AsciiDigits(grouped) == AsciiDigits(phone.Number));
        }
    }
}
