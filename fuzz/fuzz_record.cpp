// A record's written form is stable: writing what was read from a written record gives it back, its
// fields are trimmed, and when it can be encoded it survives a save and a load as one line, in either
// encoding of the list files.
#include "AnsiText.h"
#include "Cp1251.h"
#include "FuzzCheck.h"
#include "PhoneRecord.h"
#include "TextLines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const QString line = data[0] & 1 ? TypedText(data + 1, size - 1) : FileText(data + 1, size - 1);
    const TPhoneRecord read = ReadRecord(line);
    const QString written = WriteRecord(read);
    FUZZ_CHECK(WriteRecord(ReadRecord(written)) == written);

    const TPhoneRecord back = ReadRecord(written);
    FUZZ_CHECK(back.Subscriber == TrimCtl(read.Subscriber));
    FUZZ_CHECK(back.Number == TrimCtl(read.Number));
    FUZZ_CHECK(back.Loci == TrimCtl(read.Loci));
    FUZZ_CHECK(back.Symbol == TrimCtl(read.Symbol));

    if (written.contains(u'\r') || written.contains(u'\n')) return 0;
    // In a UTF-8 file any record of whole characters survives, with or without the byte-order mark (a
    // record that starts with U+FEFF would be taken for one: the fields refuse that).
    if (FirstUnencodable(written, TTextEncoding::Utf8) < 0)
        for (const bool bom : {false, true}) {
            if (!bom && written.startsWith(QChar(0xFEFF))) continue;
            TTextLines list;
            list.SetCoding({TTextEncoding::Utf8, bom});
            list.Append(written);
            TTextLines loaded;
            loaded.LoadFromBytes(list.ToBytes());
            FUZZ_CHECK(loaded.Count() == 1 && loaded.Get(0) == written);
        }

    // In code page 1251 it survives when it can be encoded, unless its bytes happen to read as UTF-8.
    if (FirstNonCp1251(written) >= 0) return 0;
    const QByteArray bytes = EncodeCp1251(written);
    FUZZ_CHECK(DecodeCp1251(bytes) == written);
    TTextLines list;
    list.Append(written);
    TTextLines loaded;
    loaded.LoadFromBytes(list.ToBytes());
    if (loaded.Coding().Encoding == TTextEncoding::Cp1251)
        FUZZ_CHECK(loaded.Count() == 1 && loaded.Get(0) == written);
    else
        FUZZ_CHECK(IsUtf8(loaded.Coding().Bom ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes)));
    return 0;
}
