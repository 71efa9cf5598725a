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
    freed.SetCoding(list.Coding());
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
    FUZZ_CHECK(again.Coding() == list.Coding());
    // Freeing drops fields. What is left of a UTF-8 file may be ASCII alone, which reads back as code page
    // 1251 with the same lines; what is left of a code page file may happen to read as UTF-8, the one case
    // in which the lines read back differ.
    const QByteArray freedBytes = freed.ToBytes();
    again.LoadFromBytes(freedBytes);
    if (again.Lines() != freed.Lines())
        FUZZ_CHECK(freed.Coding().Encoding == TTextEncoding::Cp1251 &&
                   again.Coding().Encoding == TTextEncoding::Utf8 &&
                   IsUtf8(QByteArrayView(freedBytes).sliced(again.Coding().Bom ? 3 : 0)));
    return 0;
}
