// SplitAt, SplitTrimmed and TrimCtl on any text and any separator: the parts put back together give the
// text, and trimming leaves no blank at either end.
#include "AnsiText.h"
#include "FuzzCheck.h"
#include "UnitTT.h"

namespace {

bool IsBlank(QChar c) {
    return c.unicode() <= 32;
}

void CheckTrim(const QString& text) {
    const QString t = TrimCtl(text);
    FUZZ_CHECK(t.isEmpty() || (!IsBlank(t.front()) && !IsBlank(t.back())));
    FUZZ_CHECK(text.contains(t));
    FUZZ_CHECK(TrimCtl(t) == t);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // The first byte picks the separator (TAB most of the time, as the program uses it), the second
    // whether the rest is file text or typed text.
    const QChar sep = data[0] < 128 ? QChar(u'\t') : FileText(data, 1).front();
    const QString text = data[1] & 1 ? TypedText(data + 2, size - 2) : FileText(data + 2, size - 2);
    const qsizetype at = text.indexOf(sep);

    const TSplit plain = SplitAt(text, sep);
    const TSplit trimmed = SplitTrimmed(text, sep);
    if (at < 0) {
        FUZZ_CHECK(plain.Head == text && plain.Tail.isEmpty());
        FUZZ_CHECK(trimmed.Head == text && trimmed.Tail.isEmpty());
    } else {
        FUZZ_CHECK(plain.Head + sep + plain.Tail == text);
        FUZZ_CHECK(!plain.Head.contains(sep));
        FUZZ_CHECK(trimmed.Head == TrimCtl(plain.Head));
        FUZZ_CHECK(trimmed.Tail == TrimCtl(plain.Tail));
    }
    CheckTrim(text);
    CheckTrim(plain.Tail);
    return 0;
}
