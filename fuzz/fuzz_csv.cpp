// A CSV contacts file of any bytes: the reader either refuses it with its own error, for a file without
// the columns it needs, or reads contacts that keep the promises of every contacts reader
// (ContactCheck.h).
#include "ContactCheck.h"
#include "ContactsCsv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        CheckContacts(ParseContactsCsv(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size))));
    } catch (const TContactsError& error) {
        FUZZ_CHECK(!error.Message().isEmpty());
    }
    return 0;
}
