// An image table file of any bytes: it loads into lines without line ends, saves back to the same bytes
// line for line, and the drill's readers answer every line without failing.
#include "AnsiText.h"
#include "FuzzCheck.h"
#include "ImageDrill.h"
#include "TextLines.h"
#include "UnitTT.h"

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

    const QByteArray saved = table.ToBytes();
    FUZZ_CHECK(WithoutLineEnds(saved) == WithoutLineEnds(bytes));
    FUZZ_CHECK(saved.size() == 0 || saved.endsWith("\r\n"));
    TTextLines again;
    again.LoadFromBytes(saved);
    FUZZ_CHECK(again.Lines() == table.Lines());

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
