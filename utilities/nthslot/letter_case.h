// Letter case of zero-terminated strings, in place; letters are the 26
// ASCII letters.
#pragma once

char* text_upper(char* s);
char* text_lower(char* s);
// text_lower, then the first character and every lower-case letter that
// follows a non-letter become upper case: after white space always, after
// any other non-letter only when every_word is set.
char* text_capitalize(char* s, int every_word);
