/*
 * Chooses between the two current formatters by plain_small. The leading :: matters, as the
 * unqualified comma names would find the three-argument functions here.
 */
#include "toolkit/text/older/number_text.h"

namespace older {

char* ulong_text_commas(uint32_t value, char* out, int plain_small) {
    return plain_small ? ::ulong_text(value, out) : ::ulong_text_commas(value, out);
}

char* long_text_commas(int32_t value, char* out, int plain_small) {
    return plain_small ? ::long_text(value, out) : ::long_text_commas(value, out);
}

}  // namespace older
