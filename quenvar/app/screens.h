// The conversion screens.  Each runs on the output screen from the cursor,
// reads its inputs there and returns on an empty input line.
#pragma once

namespace quenvar {

void about_today_screen();
void date_sequence_screen();
void long_count_screen();
void western_date_screen();
void tzolkin_haab_screen();
void pictun_screen();

// The two reference pages of F1; 1 when Escape was typed at the first.
void reference_page_1();
void reference_page_2();

}  // namespace quenvar
