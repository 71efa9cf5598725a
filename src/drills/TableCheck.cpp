/*
 * Checks an image table against the consonant code and reports each deviation as a message for the
 * learner. CheckImageTable first walks the lines, remembering in two hashes where each number and
 * each image first appeared, then walks the table's whole number range to find the gaps. The first
 * walk relies on IsTableKey for the shape of a number and on CapitalDigits for the digits an image
 * spells. Line numbers count from 0 inside, and one is added where they enter a message.
 */
#include "TableCheck.h"

#include "AnsiText.h"
#include "Suggest.h"
#include "UnitTT.h"

#include <QHash>

namespace {

QString Quoted(const QString& text) {
    return u'«' + text + u'»';
}

} // namespace

bool IsTableKey(QStringView key, bool twoDigit) {
    if (key.size() != (twoDigit ? 2 : 3)) return false;
    // Only ASCII digits pass; QChar::isDigit would also accept digits of other scripts, which
    // never equal the keys QString::number makes for the missing-number pass.
    for (QChar c : key)
        if (c < u'0' || c > u'9') return false;
    return true;
}

QString CapitalDigits(QStringView image, QChar* notCoded) {
    QString digits;
    // Cleared first, so a variable the caller reuses cannot keep a letter from an earlier image.
    if (notCoded) *notCoded = QChar();
    for (QChar c : image) {
        if (!IsCyrUpper(c)) continue;
        const int d = CodeDigit(c);
        if (d < 0) {
            if (notCoded && notCoded->isNull()) *notCoded = c;
            continue;
        }
        digits += QChar(u'0' + d);
    }
    return digits;
}

QList<TTableProblem> CheckImageTable(const QStringList& lines, bool twoDigit) {
    const int digits = twoDigit ? 2 : 3;
    QList<TTableProblem> problems;
    QHash<QString, int> keyLine;   // first line of each number
    QHash<QString, int> imageLine; // first line of each image, in lower case
    const auto add = [&](int line, TTableProblemKind kind, const QString& message) {
        problems.append({line, kind, message});
    };

    for (int i = 0; i < lines.size(); ++i) {
        const TSplit parts = SplitTrimmed(lines[i], u'\t');
        const QString& key = parts.Head;
        const QString& image = parts.Tail;
        // An empty line gets this one problem and is skipped, or it would also count as lacking a
        // number and an image.
        if (TrimCtl(key).isEmpty() && image.isEmpty()) {
            add(i, tpEmptyLine, u"Пустая строка."_qs);
            continue;
        }

        const bool keyOk = IsTableKey(key, twoDigit);
        if (!keyOk) {
            add(i, tpBadKey,
                TrimCtl(key).isEmpty() ? u"Нет номера."_qs
                                       : u"Номер %1 должен состоять из %2 цифр."_qs.arg(
                                             Quoted(key), twoDigit ? u"двух" : u"трёх"));
        } else if (const auto first = keyLine.constFind(key); first != keyLine.cend()) {
            // The stored line is not replaced, so a third "07" also points to the first one.
            add(i, tpDuplicateKey, u"Номер %1 уже есть в строке %2."_qs.arg(key).arg(*first + 1));
        } else {
            // Stored even when the image turns out to be missing or wrong, so the number is not
            // reported again as missing.
            keyLine.insert(key, i);
        }

        if (image.isEmpty()) {
            add(i, tpNoImage, u"Нет образа."_qs);
            continue;
        }
        QChar notCoded;
        const QString spelled = CapitalDigits(image, &notCoded);
        if (!notCoded.isNull()) {
            // At most one problem of spelling per image; an uncoded capital goes first because the
            // digits mean nothing then.
            add(i, tpNotCodeLetter,
                u"Заглавная %1 в образе %2 не входит в код."_qs.arg(Quoted(notCoded), Quoted(image)));
        } else if (spelled.isEmpty()) {
            add(i, tpNoCapitals, u"В образе %1 нет заглавных букв."_qs.arg(Quoted(image)));
        } else if (keyOk && spelled != key) {
            add(i, tpWrongCode, u"Образ %1 даёт %2, а не %3."_qs.arg(Quoted(image), spelled, key));
        }

        const QString folded = AnsiLowerCase(image);
        if (const auto first = imageLine.constFind(folded); first != imageLine.cend())
            add(i, tpDuplicateImage, u"Образ %1 уже есть в строке %2."_qs.arg(Quoted(image)).arg(*first + 1));
        else
            imageLine.insert(folded, i);
    }

    const int count = twoDigit ? 100 : 1000;
    for (int n = 0; n < count; ++n) {
        // Padded to the table's width: 7 becomes "07" or "007".
        const QString key = QString::number(n).rightJustified(digits, u'0');
        if (!keyLine.contains(key))
            problems.append({-1, tpMissingKey, u"Нет строки с номером %1."_qs.arg(key)});
    }
    return problems;
}

QString ProblemText(const TTableProblem& problem) {
    if (problem.Line < 0) return problem.Message;
    return u"Строка %1: %2"_qs.arg(problem.Line + 1).arg(problem.Message);
}
