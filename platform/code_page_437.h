// Code page 437, the PC's character set, as Unicode: what a presenter of a
// text screen shows for each character cell.
#pragma once

namespace pc {

// The glyph of a character (the control range as the PC's screen symbols,
// character 0 and FFh as blanks), and the character of a glyph (-1 when none).
wchar_t cp437_glyph(unsigned char ch);
int cp437_from_unicode(wchar_t wc);

}  // namespace pc
