// A phone-list file of any bytes: every line reads as a record whose fields come off the front of the
// line, frees to the form of a free locus, and the list saves and loads back unchanged.
#include "AnsiText.h"
#include "FuzzCheck.h"
#include "PhoneRecord.h"
#include "TextLines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TTextLines list;
    list.LoadFromBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    TTextLines freed;
    for (const QString& line : list.Lines()) {
        const TPhoneRecord r = ReadRecord(line);
        for (const QString* field : {&r.Subscriber, &r.Number, &r.Loci, &r.Symbol})
            FUZZ_CHECK(!field->contains(u'\t'));
        const QString front = r.Subscriber + u'\t' + r.Number + u'\t' + r.Loci + u'\t' + r.Symbol;
        if (line.count(u'\t') >= 3)
            FUZZ_CHECK(line.startsWith(front));
        else
            FUZZ_CHECK(front.startsWith(line));

        const QString free = FreedLocusLine(line);
        FUZZ_CHECK(free.count(u'\t') == 3);
        const TPhoneRecord f = ReadRecord(free);
        FUZZ_CHECK(f.Subscriber.isEmpty() && f.Number.isEmpty() && f.Symbol.isEmpty());
        FUZZ_CHECK(f.Loci == TrimCtl(r.Loci));
        freed.Append(free);

        FUZZ_CHECK(WriteRecord(r).count(u'\t') == 3);
    }
    TTextLines again;
    again.LoadFromBytes(list.ToBytes());
    FUZZ_CHECK(again.Lines() == list.Lines());
    again.LoadFromBytes(freed.ToBytes());
    FUZZ_CHECK(again.Lines() == freed.Lines());
    return 0;
}
