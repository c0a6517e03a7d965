// One-line data-entry fields: the proposed value is shown, the first typed
// character replaces it, Backspace or Left deletes from the end, Enter
// accepts, Escape cancels when allowed.  The field starts at the cursor.
#pragma once

// buffer holds at least max + 1 bytes.  attr 0 leaves the field unpainted.
// last_key = 0Dh after Enter, 1Bh after Escape.
char* field_edit(char* buffer, int max, int attr, int escape_ok);
// Empties the buffer, then field_edit without painting and without Escape.
char* field_input(char* buffer, int max);
