// velmo-phone: the one call the contacts import makes of libphonenumber, in a module of its own so that
// the library, protobuf and Abseil are loaded only when contacts come in.
#include "ModuleApi.h"

#include <phonenumbers/phonenumberutil.h>

#include <cstring>
#include <string>

extern "C" __attribute__((visibility("default"))) int VelmoFormatPhone(const char* number, const char* region,
                                                                       char* out, int capacity) {
    using i18n::phonenumbers::PhoneNumber;
    using i18n::phonenumbers::PhoneNumberUtil;
    const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
    PhoneNumber parsed;
    if (util.ParseAndKeepRawInput(number, region, &parsed) != PhoneNumberUtil::NO_PARSING_ERROR) return -1;
    // The format the number came in: international for one with "+", the national one of the region
    // (with its trunk prefix where it was written) for the rest.
    std::string formatted;
    util.FormatInOriginalFormat(parsed, region, &formatted);
    if (formatted.size() >= size_t(capacity)) return -1;
    std::memcpy(out, formatted.c_str(), formatted.size() + 1);
    return int(formatted.size());
}
