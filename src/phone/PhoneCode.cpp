#include "PhoneCode.h"

#include "AnsiText.h"

#include <QStringView>

namespace {

// Tells whether the table line's key is `group` and hands back its image, deciding exactly as
// SplitTrimmed at TAB would (a line without TAB is all key, untrimmed) but without copying either part:
// the lookup runs for every line of a thousand-line table each time a record is shown.
bool MatchKey(const QString& line, QStringView group, QStringView& image) {
    const qsizetype n = line.size(), g = group.size();
    qsizetype i = 0;
    // Blanks before the key may be trimmed only if a TAB follows, so TAB itself is never skipped here.
    while (i < n && IsCtlOrSpace(line[i]) && line[i] != u'\t')
        ++i;
    if (n - i < g || QStringView(line).sliced(i, g) != group) return false;
    qsizetype j = i + g;
    while (j < n && IsCtlOrSpace(line[j]) && line[j] != u'\t')
        ++j;
    if (j == n) {
        if (i != 0 || g != n) return false;
        image = QStringView();
        return true;
    }
    if (line[j] != u'\t') return false;
    image = TrimCtlView(QStringView(line).sliced(j + 1));
    return true;
}

void AppendEntry(QString& out, QStringView group, const TTextLines& table) {
    QStringView image;
    bool found = false;
    for (const QString& line : table.Lines())
        if (MatchKey(line, group, image)) {
            found = true;
            break;
        }
    out += found ? image : group;
    out += u' ';
}

// Walks the number as the phone encoder cuts it: `kept` gets each group of one to three digits outside
// parentheses (a lone digit already widened with its "0"), `lost` the length of each group that gets no
// image: four digits or more, or still open when the number ends right after a ")".
template <class TKept, class TLost> void CutIntoGroups(const QString& number, TKept&& kept, TLost&& lost) {
    // Only the first three digits of a group are kept: a longer group is dropped whole anyway.
    char16_t digits[3];
    qsizetype length = 0;
    bool outside = true;
    const qsizetype n = number.size();
    for (qsizetype p = 0; p < n; ++p) {
        const char16_t c = number[p].unicode();
        if (c == u')') {
            // Does not end a group: the digits on both sides of it run together.
            outside = true;
            continue;
        }
        if (c == u'(') outside = false;
        const bool digit = c >= u'0' && c <= u'9';
        if (digit && outside) {
            if (length < 3) digits[length] = c;
            ++length;
        }
        if (length == 0 || (digit && p != n - 1)) continue;

        if (length == 1) {
            digits[1] = digits[0];
            digits[0] = u'0';
            length = 2;
        }
        if (length <= 3)
            kept(QStringView(digits, length));
        else
            lost(length);
        length = 0;
    }
    if (length > 0) lost(length);
}

} // namespace

TPhoneImages PhoneToImages(const QString& number, const TTextLines& images99, const TTextLines& images999) {
    TPhoneImages result;
    CutIntoGroups(
        number,
        [&](QStringView group) {
            const TTextLines& table = group.size() == 2 ? images99 : images999;
            result.LastTable = &table;
            AppendEntry(result.Text, group, table);
        },
        [](qsizetype) {});
    return result;
}

qsizetype DigitsWithoutImages(const QString& number) {
    qsizetype count = 0;
    CutIntoGroups(
        number, [](QStringView) {}, [&count](qsizetype length) { count += length; });
    return count;
}
