#include "ImageDrill.h"

#include "AnsiText.h"
#include "FileSys.h"
#include "UnitTT.h"

#include <algorithm>

namespace {

// AnsiLowerCase(text) == lowered, without building the lower-case copy.
bool EqualsInLowerCase(QStringView text, QStringView lowered) {
    if (text.size() != lowered.size()) return false;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (AnsiLowerChar(text[i]) != lowered[i]) return false;
    return true;
}

} // namespace

QString ImageTableFile(bool twoDigit) {
    return twoDigit ? u"99.txt"_qs : u"999.txt"_qs;
}

void LoadImageTableFile(TTextLines& table, const QString& folder, bool twoDigit) {
    const QString path = JoinPath(folder, ImageTableFile(twoDigit));
    if (FileExists(path))
        table.LoadFromFile(path);
    else
        table.LoadMissingFile(path);
}

void SaveImageTableFile(TTextLines& table, const QString& folder, bool twoDigit,
                        TTextLines::TOverwrite mode) {
    table.SaveToFile(JoinPath(folder, ImageTableFile(twoDigit)), mode);
}

QString EditorCaption(bool twoDigit) {
    return twoDigit ? u"Цифры и образы 0-99"_qs : u"Цифры и образы 000-999"_qs;
}

QString DrillCaption(bool twoDigit) {
    return twoDigit ? u"Цифры и образы 00-99"_qs : u"Цифры и образы 000-999"_qs;
}

TInterval DrillInterval(TInterval chosen, bool twoDigit) {
    const int top = twoDigit ? 99 : 999;
    const int lo = std::max(chosen.Lo, 0);
    const int hi = std::min(chosen.Hi, top);
    if (hi <= lo) return {0, top};
    return {lo, hi};
}

TImageQuestion MakeImageQuestion(const TTextLines& table, TInterval chosen, bool twoDigit, bool numbersOnly,
                                 bool showCase, TRandom& random) {
    TImageQuestion q;
    q.AskLetters = !numbersOnly && random.Next(99) > 49;
    const TInterval interval = DrillInterval(chosen, twoDigit);
    // Only lines the learner chose are asked, and never a position past the table's last line: a short
    // or empty table then yields fewer questions, or none, instead of a list-index failure.
    const int lo = interval.Lo;
    const int hi = std::min(interval.Hi, table.Count() - 1);
    if (lo > hi) return q;
    return ImageQuestionAt(table, lo + random.Next(hi - lo + 1), q.AskLetters, showCase);
}

TImageQuestion ImageQuestionAt(const TTextLines& table, int position, bool askLetters, bool showCase) {
    TImageQuestion q;
    q.AskLetters = askLetters;
    if (position < 0 || position >= table.Count()) return q;
    const TSplit line = SplitTrimmed(table.Get(position), u'\t');
    q.Valid = true;
    q.Question = askLetters ? line.Tail : line.Head;
    q.Answer = askLetters ? line.Head : line.Tail;
    q.Image = line.Tail;
    if (!showCase) q.Question = AnsiUpperCase(q.Question);
    return q;
}

QString ImageAsWritten(const TTextLines& table, const QString& key) {
    for (const QString& text : table.Lines()) {
        const QStringView line(text);
        const qsizetype tab = line.indexOf(u'\t');
        if (TrimCtlView(tab < 0 ? line : line.first(tab)) == key)
            return tab < 0 ? QString() : TrimCtlView(line.sliced(tab + 1)).toString();
    }
    return QString();
}

QString ExpectedImageAnswer(const TTextLines& table, const QString& question, bool askLetters) {
    // Runs on every keystroke over the whole table, so no line is copied: the key and the image are
    // views, trimmed as SplitTrimmed and TrimCtl would trim them, and the image is compared in lower
    // case letter by letter. Only the answer found is made into a string.
    const QString q = AnsiLowerCase(question);
    for (const QString& text : table.Lines()) {
        const QStringView line(text);
        const qsizetype tab = line.indexOf(u'\t');
        const QStringView key = TrimCtlView(tab < 0 ? line : line.first(tab));
        const QStringView image = tab < 0 ? QStringView() : TrimCtlView(line.sliced(tab + 1));
        if (askLetters ? EqualsInLowerCase(image, q) : key == q)
            return askLetters ? key.toString() : AnsiLowerCase(image);
    }
    return QString();
}

bool IsImageAnswerRight(const TTextLines& table, const QString& question, bool askLetters,
                        const QString& answer) {
    const QString a = AnsiLowerCase(TrimCtl(answer));
    return !a.isEmpty() && a == ExpectedImageAnswer(table, question, askLetters);
}

bool AnswersSomeLine(const TTextLines& table, bool askLetters, const QString& answer) {
    const QString a = AnsiLowerCase(TrimCtl(answer));
    if (a.isEmpty()) return false;
    // Fields read as ExpectedImageAnswer reads them, so that this agrees with the check of each line.
    for (const QString& text : table.Lines()) {
        const QStringView line(text);
        const qsizetype tab = line.indexOf(u'\t');
        if (askLetters) {
            if (TrimCtlView(tab < 0 ? line : line.first(tab)) == a) return true;
        } else if (tab >= 0 && EqualsInLowerCase(TrimCtlView(line.sliced(tab + 1)), a)) {
            return true;
        }
    }
    return false;
}
