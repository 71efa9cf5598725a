// PhoneToImages against a plain, slow reading of its rules: cut the number into groups, look each group
// up line by line with SplitTrimmed. Any difference in the text or in the table used last is a fault of
// the fast version.
#include "FuzzCheck.h"
#include "PhoneCode.h"
#include "TextLines.h"
#include "UnitTT.h"

namespace {

QStringList Groups(const QString& number) {
    QStringList groups;
    QString current;
    bool outside = true;
    for (qsizetype p = 0; p < number.size(); ++p) {
        const QChar c = number[p];
        if (c == u')') {
            outside = true;
            continue;
        }
        if (c == u'(') outside = false;
        const bool digit = c >= u'0' && c <= u'9';
        if (digit && outside) current += c;
        if (current.isEmpty()) continue;
        if (digit && p != number.size() - 1) continue;
        if (current.size() == 1) current.prepend(u'0');
        if (current.size() <= 3) groups.append(current);
        current.clear();
    }
    return groups;
}

QString Lookup(const TTextLines& table, const QString& group) {
    for (const QString& line : table.Lines()) {
        const TSplit s = SplitTrimmed(line, u'\t');
        if (s.Head == group) return s.Tail;
    }
    return group;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QList<QByteArrayView> pieces = Pieces(data, size, 2);
    const QString number = DecodeCp1251(pieces[0]);
    TTextLines images99, images999;
    images99.LoadFromBytes(pieces[1].toByteArray());
    images999.LoadFromBytes(pieces[2].toByteArray());

    const TPhoneImages got = PhoneToImages(number, images99, images999);
    QString expected;
    const TTextLines* last = nullptr;
    for (const QString& group : Groups(number)) {
        last = group.size() == 2 ? &images99 : &images999;
        expected += Lookup(*last, group) + u' ';
    }
    FUZZ_CHECK(got.Text == expected);
    FUZZ_CHECK(got.LastTable == last);
    return 0;
}
