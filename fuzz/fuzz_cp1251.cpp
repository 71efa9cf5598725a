// Code page 1251: every byte of a file survives a load and a save; typed text is either encoded
// exactly or refused, never replaced; changing letter case never leaves the code page.
#include "AnsiText.h"
#include "Cp1251.h"
#include "FuzzCheck.h"
#include "VelmoError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = FileText(data, size);
    FUZZ_CHECK(text.size() == bytes.size());
    FUZZ_CHECK(FirstNonCp1251(text) == -1);
    FUZZ_CHECK(EncodeCp1251(text) == bytes);
    FUZZ_CHECK(FirstNonCp1251(AnsiUpperCase(text)) == -1);
    FUZZ_CHECK(FirstNonCp1251(AnsiLowerCase(text)) == -1);

    const QString typed = TypedText(data, size);
    const qsizetype bad = FirstNonCp1251(typed);
    try {
        const QByteArray encoded = EncodeCp1251(typed);
        FUZZ_CHECK(bad == -1);
        FUZZ_CHECK(DecodeCp1251(encoded) == typed);
    } catch (const TVelmoError& e) {
        FUZZ_CHECK(bad >= 0);
        FUZZ_CHECK(!e.Message().isEmpty());
    }
    return 0;
}
