// A vCard file of any bytes: the reader never fails, and what it reads keeps the promises of every
// contacts reader (ContactCheck.h).
#include "ContactCheck.h"
#include "VCard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckContacts(ParseVCard(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size))).Contacts);
    return 0;
}
