// The calendar arithmetic as the converter's older build has it.  It is the
// same module: the converter calls only date_to_jdn and jdn_to_date, whose
// behaviour did not change, so these names stand for the current operations.
#pragma once

#include "toolkit/calendar/calendar.h"

namespace older {

using ::CalDate;
using ::date_to_jdn;
using ::jdn_to_date;

}  // namespace older
