// A record's written form is stable: writing what was read from a written record gives it back, its
// fields are trimmed, and when it can be encoded it survives a save and a load as one line.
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

    if (FirstNonCp1251(written) >= 0) return 0;
    const QByteArray bytes = EncodeCp1251(written);
    FUZZ_CHECK(DecodeCp1251(bytes) == written);
    if (written.contains(u'\r') || written.contains(u'\n')) return 0;
    TTextLines list;
    list.Append(written);
    TTextLines loaded;
    loaded.LoadFromBytes(list.ToBytes());
    FUZZ_CHECK(loaded.Count() == 1 && loaded.Get(0) == written);
    return 0;
}
