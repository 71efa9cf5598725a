#pragma once

#include <QString>

// A number as an imported record stores it. The phone encoder turns only the groups between separators
// into images, so a number written as bare digits would show none. A number written with any separator
// keeps its written form exactly (trimmed): the learner's groups are the learner's. Bare digits, with or
// without a leading "+", get the groups of their country's usual writing: "+79161234567" becomes
// "+7 916 123-45-67", "89161234567" (read as a Russian number) "8 (916) 123-45-67". A number that cannot be
// grouped that way stays as written. An extension (see SplitExtension) follows the number as « доб. 123»,
// its digits a group of their own: "+74951234567;ext=123" becomes "+7 495 123-45-67 доб. 123".
QString GroupedNumber(const QString& written);

// A number and the extension written after it, the extension's digits alone (empty for none). Read at the
// end of the number: RFC 3966's ";ext=123", «доб. 123», «ext. 123» (the dots and blanks optional), and,
// after a number of seven digits or more, «x123» and a dialler's pause «,123» (in a number that has no
// other comma, which would rather be a separator). Anything else is no extension.
struct TNumberExtension {
    QString Number; // trimmed
    QString Extension;
};
TNumberExtension SplitExtension(const QString& written);

// Why numbers cannot be grouped here (the module with the phone number library cannot be loaded), in a
// message for the learner; empty when they can. Without it GroupedNumber leaves bare digits as written.
QString PhoneGroupingProblem();

// How many numbers this process has handed to the phone number library's parser. Its parse takes time
// growing with the square of the length, so what reaches it is bounded; tests and benchmarks read this.
qsizetype PhoneParserCalls();
