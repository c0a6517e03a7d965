// The correlation number that ties the Mayan day count to the Julian day
// number, and the table of named correlations with its free slot.
#pragma once

#include <cstdint>

#include "quenvar/engine/converter_settings.h"
#include "quenvar/engine/correlation_table.h"

namespace quenvar {

inline constexpr int32_t correlation_max = 999999;

// Outcomes of correlation_select.
enum CorrelationOutcome {
    correlation_unchanged = 0,
    correlation_selected = 1,
    correlation_name_not_found = -1,
    correlation_invalid = -2,
};

// Upper-case copies of the named entries (start-up).
void correlation_names_init();
// The table and the settings back to their start-up state (the free slot
// emptied), then correlation_describe.
void correlation_reset();
// correlation_number from the current entry; correlation_text rebuilt as
// "584,283 (Thompson)", or the bare number for the free slot.
void correlation_describe();
// Applies the text typed into the correlation field: a name (whole, any
// case) or a number 0..999,999.  The text is upper-cased and trimmed in place.
CorrelationOutcome correlation_select(char* text);
// "Name not found." or "Invalid input." for the two refusals, else null.
const char* correlation_message(CorrelationOutcome outcome);

}  // namespace quenvar
