// The two reference pages of F1, drawn from the program's tables.
#include "quenvar/app/out.h"
#include "quenvar/app/screens.h"
#include "quenvar/engine/calendar_round.h"
#include "toolkit/screen/video.h"

namespace quenvar {

namespace {

// Paints two full screens of 25 rows of help text. Page 1 places three columns with cursor_set,
// taking day and month names from the calendar tables and the right-hand notes from this array,
// where the index is the screen row. Page 2 is fixed text written from top to bottom. Neither page
// waits for a key, so the caller has to pause between them.
const char* const page_1_notes[25] = {
    "",
    "",
    "In display of results:",
    "\"Gregorian\" = Gregorian date",
    "\"Julian\" = Julian date",
    "\"J.d.n.\" = Julian day number",
    "\"M.d.c.\" = Mayan day count",
    "\"L.c.\" = Long count",
    "\"C.n.\" = Correlation number",
    "",
    "Named correlations (in days):",
    // Fixed texts: a number in the table's free slot does not appear here.
    "Smiley         482,699",
    "Owen           487,410",
    "Makemson       489,138",
    "Spinden        489,384",
    "Kelley         553,279",
    "Thompson       584,283",
    "Kreichgauer    626,927",
    "Hochleitner    674,265",
    "Escalona Ramos 679,108",
    "Weitzel        774,078",
    "",
    "Year 0 = 1 B.C., year -1 = 2 B.C., etc.",
    "",
    "Press Spacebar for next screen",
};

}  // namespace

void reference_page_1() {
    clear_screen(0x1F);
    write_plain(" Tzolkin days   Haab months");
    for (int r = 0; r < 25; ++r) {
        // Rows 2 to 21 hold the 20 day names, indices 0 to 19.
        if (r >= 2 && r <= 21) {
            cursor_set(r, 0);
            write_plain(" ");
            write_plain(day_names[r - 2].name);
            // The Haab has 19 months, 18 of 20 days and one of 5, so the month column ends a row
            // earlier, at index 18. Without this test row 21 would ask for a twentieth month.
            if (r <= 20) {
                cursor_set(r, 19);
                write_plain(month_names[r - 2].name);
            }
        }
        cursor_set(r, 36);
        write_plain(page_1_notes[r]);
    }
}

// Each line starts with its newline instead of ending with one. The heading takes row 0 and the 24
// newlines lead to row 24, the last one; a further newline would push the heading off the screen.
void reference_page_2() {
    clear_screen(0x1F);
    cursor_set(0, 0);
    out_text(" Year bearers            Month base       Name");
    out_printf("\n Ik, Manik, Eb, Caban        0       %s", "Tikal system (Dresden Codex)");
    out_printf("\n Akbal, Lamat, Ben, Eznab    0       %s", "Campeche system");
    out_printf("\n Kan, Muluc, Ix, Cauac       0       %s", "Yucatan system");
    out_printf("\n Kan, Muluc, Ix, Cauac       1       %s", "Mayapan system (Madrid Codex)");
    out_text("\n");
    out_text("\n The correlation number is the Julian day number of the day");
    out_printf("\n denoted by the base date 0.0.0.0.0 4 Ahau 8 Cumku (%s).", "Tikal");
    out_text("\n");
    out_text("\n A long count date specifies a number of days since 0.0.0.0.0 4 Ahau 8 Cumku");
    out_text("\n expressed as baktuns.katuns.tuns.uinals.kins, where:");
    out_text("\n");
    // The figures are typed in, not computed. Each unit is 20 of the one before, except the tun
    // with 18 uinals: 18 x 20 = 360 days. The years are days divided by 365.2425, so 7,200 days
    // give 19.71.
    out_text("\n 1 kin                                 Days  1    Gregorian years");
    out_text("\n 1 uinal      = 20 kins                     20");
    out_text("\n 1 tun        = 18 uinals                  360");
    out_text("\n 1 katun      = 20 tuns                  7,200           19.71");
    out_text("\n 1 baktun     = 20 katuns              144,000          394.26");
    out_text("\n 1 pictun     = 20 baktuns           2,880,000        7,885.17");
    out_text("\n 1 calabtun   = 20 pictuns          57,600,000      157,703.44");
    out_text("\n 1 kinchiltun = 20 calabtuns     1,152,000,000    3,154,068.87");
    out_text("\n 1 alautun    = 20 kinchiltuns  23,040,000,000   63,081,377.44");
    out_text("\n");
    // 18,980 is the least common multiple of the 260-day Tzolkin and the 365-day Haab, or 52 Haab
    // years.
    out_text("\n 1 calendar round = 18,980 days = 51.97 Gregorian years");
    out_text("\n 13 baktuns = 1 Mayan era = 1,872,000 days = 5,125.36 Gregorian years");
    out_text("\n 1 Gregorian year = 365.2425 days     1 Julian year = 365.25 days");
}

}  // namespace quenvar
