#pragma once

#include "Random.h"

#include <QString>
#include <QStringView>
#include <array>

// The consonant code: every decimal digit stands for two Russian consonants, and the letter–digit drill
// asks either one of those consonants (answered with its digit) or a number (answered with the pairs of
// all its digits).

using TCodePairs = std::array<QString, 10>;

// 0 "НМ", 1 "ГЖ", 2 "ДТ", 3 "КХ", 4 "ЧЩ", 5 "ПБ", 6 "ШЛ", 7 "СЗ", 8 "ВФ", 9 "РЦ".
const TCodePairs& DefaultCodePairs();

// The table as the learner's hint shows it: "0-НМ 1-ГЖ … 9-РЦ".
QString CodeHintText();

// The twenty letters a letter question can ask, in digit order, the first of each pair before the second.
QString CodeLetters();

// True when lo <= x <= hi.
bool InRange(int x, int lo, int hi);

struct TCodeQuestion {
    QString Text;
    bool AskLetters;
};

// The question for one pair of draws (n in 0..999): n in decimal, or the letter whose block of 50 holds n
// (0–49 Н, 50–99 М, … 950–999 Ц).
QString CodeQuestionText(bool askLetters, int n);

// Exactly two draws, in this order: Next(99) > 49 decides a letter question (so letters come 49 times in
// 99), then n = Next(999). Since n stops at 998, Ц has one chance fewer than the other letters.
TCodeQuestion MakeCodeQuestion(TRandom& random);

// Every character of text in turn becomes its digit's pair (a character that is not a digit counts as 0).
// For a letter question a pair that holds the question is cut down to that one letter, so the digit 9
// encodes to "Ц" when Ц is asked and to "РЦ" otherwise.
QString EncodeDigits(const TCodePairs& pairs, QStringView text, bool askLetters, QStringView question);

// The whole check of one change of the answer box: false when question or answer is empty. A letter
// question is right when the learner's answer is digits only and they encode to it; a number question when
// the learner's letters are the number's encoding. The comparison is case-sensitive (the answer box types
// capitals).
bool IsCodeAnswerRight(const TCodePairs& pairs, bool askLetters, const QString& question,
                       const QString& answer);
