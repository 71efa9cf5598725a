#pragma once

#include <QString>
#include <QStringView>

// Letter case and trimming as the program's single-byte text defines them: the letter pairs of code
// page 1251 (А–Я/а–я, Ё/ё, the other Cyrillic pairs of the code page, Latin A–Z/a–z). The code page's
// other characters, µ included, keep their case, as they do under the Windows ANSI rules. A character the
// code page lacks (a UTF-8 file may hold Greek or Ä) follows Unicode's one-to-one case pairs, so that an
// image in any script can be answered in either case; ß, which has no such pair, keeps its case.

QChar AnsiUpperChar(QChar c);
QChar AnsiLowerChar(QChar c);
QString AnsiUpperCase(QStringView text);
QString AnsiLowerCase(QStringView text);

// A character that trimming removes: code 32 or less (space, TAB, control characters).
inline bool IsCtlOrSpace(QChar c) {
    return c.unicode() <= 32;
}
// Removes leading and trailing characters whose codes are 32 or less (spaces, TABs, control characters).
// The view form copies nothing, for lookups that run over every line of a table.
QStringView TrimCtlView(QStringView text);
QString TrimCtl(QStringView text);

// An upper-case Cyrillic letter of codes 192–223 (А–Я; Ё lies outside that range).
inline bool IsCyrUpper(QChar c) {
    return c.unicode() >= 0x0410 && c.unicode() <= 0x042F;
}
