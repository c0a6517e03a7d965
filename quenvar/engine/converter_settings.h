// The converter's settings that the user changes as it runs: the
// correlation table with its free slot, the correlation, the year-bearer
// set, the month base and the date order.
// One record, owned by the engine; the screens and the command line read
// and change it.
#pragma once

#include <cstdint>

#include "quenvar/engine/correlation_table.h"

namespace quenvar {

inline constexpr int correlation_default = 5;  // Thompson
inline constexpr int correlation_text_size = 30;

struct ConverterSettings {
    // The free slot keeps the last typed number no named entry has.
    CorrelationEntry correlations[correlation_count] = {
        named_correlations[0], named_correlations[1], named_correlations[2],  named_correlations[3],
        named_correlations[4], named_correlations[5], named_correlations[6],  named_correlations[7],
        named_correlations[8], named_correlations[9], named_correlations[10],
    };
    int16_t correlation_index = correlation_default;  // entry of the correlation table
    int32_t correlation_number = 584283;
    char correlation_text[correlation_text_size] = "584,283 (Thompson)";
    int16_t year_bearer_set = 2;  // 0, 1 or 2
    char month_base[2] = "0";     // "0" or "1"
    char date_order = 'A';        // 'A' month/day/year, anything else day/month/year
};
extern ConverterSettings converter_settings;

}  // namespace quenvar
