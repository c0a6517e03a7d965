// Text from outside shown escaped: what a terminal would obey never reaches
// it, and well-formed UTF-8 stays readable where it is kept.
#include "platform/escape_text.h"

#include <gtest/gtest.h>

namespace {

TEST(EscapeText, ControlCharactersAndBrokenUtf8AreEscapedTheRestKept) {
    struct Case {
        const char* text;
        const char* with_utf8;  // keep_utf8
        const char* ascii;      // every byte above 7Eh escaped
    } cases[] = {
        {"/home/me/dos/print.exe", "/home/me/dos/print.exe", "/home/me/dos/print.exe"},
        {"a\x1b[31mred", "a\\e[31mred", "a\\e[31mred"},
        {"two\nlines\r\tand", "two\\nlines\\r\\tand", "two\\nlines\\r\\tand"},
        {"bell\x07 del\x7f", "bell\\x07 del\\x7f", "bell\\x07 del\\x7f"},
        {"back\\slash", "back\\\\slash", "back\\\\slash"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x96\xa8", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x96\xa8",
         "caf\\xc3\\xa9 \\xe2\\x82\\xac \\xf0\\x9f\\x96\\xa8"},
        {"bad\xff", "bad\\xff", "bad\\xff"},
        {"cut \xc3", "cut \\xc3", "cut \\xc3"},  // a sequence cut short
        {"\xe2\x82", "\\xe2\\x82", "\\xe2\\x82"},
        {"over\xc0\xaf", "over\\xc0\\xaf", "over\\xc0\\xaf"},  // an overlong '/'
        {"\xed\xa0\x80", "\\xed\\xa0\\x80", "\\xed\\xa0\\x80"},  // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
        {"c1\xc2\x9b" "2J", "c1\\xc2\\x9b2J", "c1\\xc2\\x9b2J"},  // the one-byte CSI, as UTF-8
        {"\xc2\xa0nbsp", "\xc2\xa0nbsp", "\\xc2\\xa0nbsp"},
        {"\x80lone", "\\x80lone", "\\x80lone"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pc::escape_text(c.text, true), c.with_utf8) << c.text;
        EXPECT_EQ(pc::escape_text(c.text, false), c.ascii) << c.text;
    }
}

}  // namespace
