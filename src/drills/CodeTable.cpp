#include "CodeTable.h"

#include <QStringList>

#include <algorithm>

const TCodePairs& DefaultCodePairs() {
    static const TCodePairs pairs = {u"НМ"_qs, u"ГЖ"_qs, u"ДТ"_qs, u"КХ"_qs, u"ЧЩ"_qs,
                                     u"ПБ"_qs, u"ШЛ"_qs, u"СЗ"_qs, u"ВФ"_qs, u"РЦ"_qs};
    return pairs;
}

QString CodeHintText() {
    const TCodePairs& pairs = DefaultCodePairs();
    QStringList parts;
    for (int d = 0; d < 10; ++d)
        parts.append(QString::number(d) + u'-' + pairs[d]);
    return parts.join(u' ');
}

QString CodeLetters() {
    QString letters;
    for (const QString& pair : DefaultCodePairs())
        letters += pair;
    return letters;
}

bool InRange(int x, int lo, int hi) {
    return lo <= x && x <= hi;
}

QString CodeQuestionText(bool askLetters, int n) {
    if (!askLetters) return QString::number(n);
    const QString letters = CodeLetters();
    for (int i = 0; i < letters.size(); ++i)
        if (InRange(n, 50 * i, 50 * i + 49)) return QString(letters[i]);
    return QString();
}

TCodeQuestion MakeCodeQuestion(TRandom& random) {
    // The two draws are separate statements so that their order is fixed.
    const bool askLetters = random.Next(99) > 49;
    const int n = random.Next(999);
    return {CodeQuestionText(askLetters, n), askLetters};
}

QString EncodeDigits(const TCodePairs& pairs, QStringView text, bool askLetters, QStringView question) {
    QString result;
    for (const QChar c : text) {
        const int d = (c >= u'0' && c <= u'9') ? c.unicode() - u'0' : 0;
        QString p = pairs[d];
        // An empty question occurs in no pair.
        const qsizetype at = (askLetters && !question.isEmpty()) ? p.indexOf(question) : -1;
        if (at >= 0) p = QString(p[at]);
        result += p;
    }
    return result;
}

bool IsCodeAnswerRight(const TCodePairs& pairs, bool askLetters, const QString& question,
                       const QString& answer) {
    if (question.isEmpty() || answer.isEmpty()) return false;
    // EncodeDigits reads any other character as 0; typed for a letter, it would answer Н and М.
    if (askLetters &&
        !std::all_of(answer.begin(), answer.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    const QString& expected = askLetters ? question : answer;
    const QString& typed = askLetters ? answer : question;
    return expected == EncodeDigits(pairs, typed, askLetters, question);
}
