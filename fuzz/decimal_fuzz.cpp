// The utilities' argument reader on any text: the narrow readers hold the
// wide one's value within their range instead of wrapping it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "toolkit/text/decimal_read.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string s(reinterpret_cast<const char*>(data), size);
    const char* t = s.c_str();  // stops at an embedded 0, as argv does
    int64_t wide = decimal_read(t);
    int64_t want32 = wide < INT32_MIN ? INT32_MIN : wide > INT32_MAX ? INT32_MAX : wide;
    int64_t want16 = wide < INT16_MIN ? INT16_MIN : wide > INT16_MAX ? INT16_MAX : wide;
    if (decimal_read32(t) != want32 || decimal_read16(t) != want16) std::abort();
    return 0;
}
