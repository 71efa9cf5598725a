#include "CardExport.h"

#include "FileSys.h"
#include "TableCheck.h"
#include "UnitTT.h"

#include <QSet>

namespace {

// The header keys and values as the flash-card program's import reads them ("#key:value", one a line).
const char kHeader[] = "#separator:Tab\n"
                       "#html:false\n"
                       "#notetype:Basic (and reversed card)\n"
                       "#deck:Velmo\n"
                       "#columns:Front\tBack\tTags\n"
                       "#tags column:3\n";

QString TabsToSpaces(QString text) {
    for (QChar& c : text)
        if (c == u'\t' || c == u'\r' || c == u'\n') c = u' ';
    return text;
}

// A card program reads the lines as CSV with TAB between fields: a field that opens with a quote is read
// up to the closing quote, so an image such as «"Вий" Гоголя» would swallow the TAB and the next card.
// Such a field goes between quotes with its own quotes doubled; the rest stay as they were. (TAB and
// line breaks never reach here: TabsToSpaces has made them spaces.)
QString CardField(const QString& text) {
    if (!text.contains(u'"')) return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

int AppendCards(QString& out, const TTextLines& table, bool twoDigit) {
    const QString tag = twoDigit ? QStringLiteral("00-99") : QStringLiteral("000-999");
    QSet<QString> seen;
    int cards = 0;
    for (const QString& line : table.Lines()) {
        // Split as the drills split a table line, so a card says what the drill asks.
        const TSplit parts = SplitTrimmed(line, u'\t');
        if (!IsTableKey(parts.Head, twoDigit) || parts.Tail.isEmpty() || seen.contains(parts.Head)) continue;
        seen.insert(parts.Head);
        out += parts.Head + u'\t' + CardField(TabsToSpaces(parts.Tail)) + u'\t' + tag + u'\n';
        ++cards;
    }
    return cards;
}

} // namespace

TCardExport MakeCardExport(const TTextLines& images99, const TTextLines& images999) {
    TCardExport result;
    QString text = QString::fromLatin1(kHeader);
    result.Cards99 = AppendCards(text, images99, true);
    result.Cards999 = AppendCards(text, images999, false);
    result.Bytes = text.toUtf8();
    return result;
}

void SaveCardExport(const QString& path, const TCardExport& cards) {
    SaveFileAtomic(path, cards.Bytes);
}
