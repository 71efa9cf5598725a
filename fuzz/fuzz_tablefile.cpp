// An image table file of any bytes, code page 1251 or UTF-8: it loads into lines without line ends, saves
// back in the encoding it was read in to the same bytes line for line, and the drill's readers answer
// every line without failing.
#include "AnsiText.h"
#include "Cp1251.h"
#include "FuzzCheck.h"
#include "ImageDrill.h"
#include "TextLines.h"
#include "UnitTT.h"

#include <algorithm>

namespace {

QByteArray WithoutLineEnds(QByteArray bytes) {
    bytes.replace('\r', QByteArray());
    bytes.replace('\n', QByteArray());
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TTextLines table;
    table.LoadFromBytes(bytes);
    for (const QString& line : table.Lines())
        FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'));

    // UTF-8 is what decodes strictly and holds more than ASCII; a byte-order mark is no part of a line.
    const TTextCoding coding = table.Coding();
    const bool bom = bytes.startsWith(Utf8Bom());
    if (coding.Encoding == TTextEncoding::Utf8) {
        FUZZ_CHECK(coding.Bom == bom);
        const QByteArrayView body = QByteArrayView(bytes).sliced(bom ? 3 : 0);
        FUZZ_CHECK(IsUtf8(body));
        FUZZ_CHECK(bom || std::any_of(body.begin(), body.end(), [](char c) { return c & 0x80; }));
        for (const QString& line : table.Lines())
            FUZZ_CHECK(FirstUnencodable(line, TTextEncoding::Utf8) < 0);
    } else {
        FUZZ_CHECK(!coding.Bom);
        FUZZ_CHECK(table.Lines().join(QString()) == DecodeCp1251(WithoutLineEnds(bytes)));
    }

    const QByteArray saved = table.ToBytes();
    FUZZ_CHECK(WithoutLineEnds(saved) == WithoutLineEnds(bytes));
    FUZZ_CHECK(saved.size() == (coding.Bom ? 3 : 0) || saved.endsWith("\r\n"));
    TTextLines again;
    again.LoadFromBytes(saved);
    FUZZ_CHECK(again.Lines() == table.Lines());
    FUZZ_CHECK(again.Coding() == coding);

    // The lookups scan the whole table for every question; a few dozen questions are enough.
    for (int i = 0; i < table.Count() && i < 32; ++i) {
        const TSplit line = SplitTrimmed(table.Get(i), u'\t');
        for (const bool askLetters : {false, true}) {
            const QString question = askLetters ? line.Tail : line.Head;
            const QString expected = ExpectedImageAnswer(table, question, askLetters);
            if (!askLetters)
                FUZZ_CHECK(IsImageAnswerRight(table, question, false, expected) == !expected.isEmpty());
            FUZZ_CHECK(!IsImageAnswerRight(table, question, askLetters, QString()));
        }
    }
    return 0;
}
