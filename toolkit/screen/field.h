// One-line data-entry fields: the proposed value is shown, the first typed
// character replaces it, Backspace or Left deletes from the end, Enter
// accepts, Escape cancels when allowed.  The field starts at the cursor.
#pragma once

struct ScreenState;

// buffer holds at least max + 1 bytes.  attr 0 leaves the field unpainted.
// The key that ended the edit (Enter, or Escape, which empties the buffer)
// is the reader's last_key.
char* field_edit(ScreenState* s, char* buffer, int max, int attr, int escape_ok);
// Empties the buffer, then field_edit without painting and without Escape.
char* field_input(ScreenState* s, char* buffer, int max);
