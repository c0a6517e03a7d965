/*
 * Checks the string operations, first the current ones and then those of the older build.
 * Operations that change a string get a writable copy in a Str, and several checks in a row often
 * work on the same copy, so their order matters. Searches are checked for exact positions or
 * addresses, including the results for no match, empty strings and starts outside the text.
 */
#include "toolkit/text/older/text_ops.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "toolkit/text/text_ops.h"

namespace {

// A writable copy of a literal with room to grow.
struct Str {
    char b[64];
    // snprintf limits the copy to 63 characters and terminates it. The room left over is what the
    // padding and copying tests grow into.
    explicit Str(const char* s) { std::snprintf(b, sizeof b, "%s", s); }
};

TEST(TextOps, StrippingAndTrimming) {
    struct Case {
        // The strip operations share this signature, so one table can drive all three through a
        // pointer.
        char* (*op)(char*, char);
        const char* in;
        char ch;
        const char* want;
    };
    const Case cases[] = {
        {text_strip_lead, "xxabcx", 'x', "abcx"}, {text_strip_lead, "abc", 'x', "abc"},
        {text_strip_lead, "xxx", 'x', ""},        {text_strip_trail, "xabcxx", 'x', "xabc"},
        {text_strip_trail, "xxx", 'x', ""},       {text_strip_both, "xxabxcxx", 'x', "abxc"},
        {text_strip_both, "", 'x', ""},
    };
    for (const Case& c : cases) {
        Str s(c.in);
        // The operation must return the very pointer it was given, not just equal text.
        EXPECT_EQ(c.op(s.b, c.ch), s.b);
        EXPECT_STREQ(s.b, c.want) << c.in;
    }
    // With nothing but blanks the string is stripped down to empty.
    Str blanks("    ");
    EXPECT_STREQ(text_trim(blanks.b), "");
    Str abc(" abc ");
    EXPECT_EQ(text_trim(abc.b), abc.b);
    EXPECT_STREQ(abc.b, "abc");
    // The second call works on what the first left, "a b  "; the inner blank must survive both.
    Str lead("  a b  ");
    EXPECT_STREQ(text_strip_lead_blanks(lead.b), "a b  ");
    EXPECT_STREQ(text_strip_trail_blanks(lead.b), "a b");
}

TEST(TextOps, SearchingAndCounting) {
    // The commas stand at 1, 4 and 5, the two b's at 2 and 3, and the c at 6, the last position.
    const char* s = "a,bb,,c";
    EXPECT_EQ(text_count(s, ','), 3);
    EXPECT_EQ(text_count(s, 'z'), 0);
    // A double means two equal characters side by side; the single 'a' does not count.
    EXPECT_EQ(text_has_double(s, ','), 1);
    EXPECT_EQ(text_has_double(s, 'b'), 1);
    EXPECT_EQ(text_has_double(s, 'a'), 0);
    EXPECT_EQ(text_index(s, ',', 0), 1);
    EXPECT_EQ(text_index(s, ',', 2), 4);
    // Starting at the last character, at the terminator, far past the end or below zero gives -1
    // each time.
    EXPECT_EQ(text_index(s, ',', 6), -1);
    EXPECT_EQ(text_index(s, ',', 7), -1);
    EXPECT_EQ(text_index(s, ',', 100), -1);
    EXPECT_EQ(text_index(s, ',', -1), -1);
    // The position in s decides, not the order of the set: 'b' at 2 comes before 'c' at 6.
    EXPECT_EQ(text_index_any(s, "cb"), 2);
    EXPECT_EQ(text_index_any(s, ""), -1);
    EXPECT_EQ(text_index_any(s, "xyz"), -1);
    // The character must follow directly: in "abc" the 'c' comes after 'a' but not next to it.
    EXPECT_EQ(text_char_after("abcab", 'b', 'a'), 1);
    EXPECT_EQ(text_char_after("abc", 'c', 'a'), 0);
    EXPECT_EQ(text_char_after("abc", 'x', 'a'), 0);
    EXPECT_EQ(text_char_after("aab", 'a', 'a'), 0);
    EXPECT_EQ(text_all_char("zzz", 'z'), 1);
    EXPECT_EQ(text_all_char("zzy", 'z'), 0);
    // An empty string does not count as consisting of the character, not even when the character
    // is 0.
    EXPECT_EQ(text_all_char("", 'z'), 0);
    EXPECT_EQ(text_all_char("", 0), 0);
}

TEST(TextOps, Addresses) {
    char s[] = "a.b.c";
    EXPECT_EQ(text_end(s), s + 5);
    EXPECT_EQ(text_last(s), s + 4);
    char empty[] = "";
    // With no last character the result is null, while the older text_last below gives 0.
    EXPECT_EQ(text_last(empty), nullptr);
    // Occurrences are counted from 1, so 0 gives null just like a count beyond the last match.
    EXPECT_EQ(text_nth(s, '.', 1), s + 1);
    EXPECT_EQ(text_nth(s, '.', 2), s + 3);
    EXPECT_EQ(text_nth(s, '.', 3), nullptr);
    EXPECT_EQ(text_nth(s, '.', 0), nullptr);
    EXPECT_EQ(text_nth_last(s, '.', 1), s + 3);
    EXPECT_EQ(text_nth_last(s, '.', 2), s + 1);
    EXPECT_EQ(text_nth_last(s, '.', 0), nullptr);
    EXPECT_EQ(text_nth_last(s, 'a', 1), s);  // found at position 0
    EXPECT_EQ(text_nth_last(s, '.', 3), nullptr);
    EXPECT_EQ(text_last_of(s, '.'), s + 3);
    // The first character outside the set is wanted: 'a' and '.' are skipped and the 'b' at 2 is
    // found. An empty set skips nothing.
    EXPECT_EQ(text_span_not(s, "a."), s + 2);
    EXPECT_EQ(text_span_not(s, "abc."), nullptr);
    EXPECT_EQ(text_span_not(s, ""), s);
    EXPECT_EQ(text_only_from(s, "abc."), 1);
    EXPECT_EQ(text_only_from(s, "abc"), 0);
    // An empty text has no character outside the set, so the answer is 1.
    EXPECT_EQ(text_only_from("", "a"), 1);
    EXPECT_EQ(text_find_char(s, 'b'), s + 2);
    EXPECT_EQ(text_find_char(s, 'z'), nullptr);
    // Searching for 0 finds the terminator, not null.
    EXPECT_EQ(text_find_char(s, 0), s + 5);
    EXPECT_EQ(addr_compare(s, s + 1), -1);
    EXPECT_EQ(addr_compare(s + 1, s + 1), 0);
    // Only the order of the two addresses is reported, as -1, 0 or 1.
    EXPECT_EQ(addr_compare(s + 2, s + 1), 1);
}

TEST(TextOps, RemovingFillingPadding) {
    Str s("a b,c d");
    EXPECT_STREQ(text_remove_any(s.b, ", "), "abcd");
    Str t(" x y ");
    EXPECT_STREQ(text_remove_blanks(t.b), "xy");
    Str u("abc");
    EXPECT_STREQ(text_remove_any(u.b, ""), "abc");
    // The largest fill here needs four characters, three and the terminator.
    char buf[8];
    EXPECT_STREQ(text_fill(buf, '*', 3), "***");
    EXPECT_STREQ(text_fill(buf, '*', 0), "");
    EXPECT_STREQ(text_blanks(buf, 2), "  ");
    Str d("abc");
    EXPECT_STREQ(text_drop_tail(d.b, 1), "ab");
    // Dropping more than the two characters left empties the string.
    EXPECT_STREQ(text_drop_tail(d.b, 5), "");
    Str r("ab");
    EXPECT_STREQ(text_pad_right(r.b, '.', 5), "ab...");
    // The text is already five long; a smaller width must not cut it.
    EXPECT_STREQ(text_pad_right(r.b, '.', 3), "ab...");
    Str l("ab");
    EXPECT_STREQ(text_pad_left(l.b, ' ', 5), "   ab");
    EXPECT_STREQ(text_pad_left(l.b, '-', 2), "   ab");
    // Padding an empty string gives only pad characters.
    Str e("");
    EXPECT_STREQ(text_pad_left(e.b, '0', 3), "000");
    Str all("abc");
    EXPECT_STREQ(text_set_all(all.b, 'z'), "zzz");
    EXPECT_STREQ(text_clear(all.b), "");
}

TEST(TextOps, Translating) {
    Str s("a-b_c-a");
    EXPECT_STREQ(text_translate(s.b, "-_a", "+ "), "a+b c+a");  // 'a' has no partner
    Str dup("xyx");
    EXPECT_STREQ(text_translate(dup.b, "xx", "12"), "1y1");  // the first 'x' in from decides
    // A null string is passed back as null.
    EXPECT_EQ(text_translate(nullptr, "a", "b"), nullptr);
    Str r("banana");
    EXPECT_STREQ(text_replace_char(r.b, 'a', 'o'), "bonono");
}

TEST(TextOps, StandardKinds) {
    char buf[16];
    EXPECT_EQ(text_length("abc"), 3);
    EXPECT_STREQ(text_copy(buf, "ab"), "ab");
    EXPECT_STREQ(text_append(buf, "cd"), "abcd");
    EXPECT_EQ(text_compare("abc", "abd"), -1);
    EXPECT_EQ(text_compare("abc", "abc"), 0);
    EXPECT_EQ(text_compare("ab", "abc"), -1);
    EXPECT_EQ(text_compare("abc", "ab"), 1);
    // The byte 0xe9 is 233, above 'e' at 101; as a signed char it would be negative and sort
    // first.
    EXPECT_EQ(text_compare("\xe9", "e"), 1);  // bytes compare unsigned
    EXPECT_EQ(text_compare_n("abcx", "abcy", 3), 0);
    EXPECT_EQ(text_compare_n("abcx", "abcy", 4), -1);
    // A count beyond both strings must stop at their terminators.
    EXPECT_EQ(text_compare_n("ab", "ab", 100), 0);
    char a[] = "1234";
    char b[] = "abcd";
    // Only the first two bytes change places; the rest of both arrays stays.
    mem_swap(a, b, 2);
    EXPECT_STREQ(a, "ab34");
    EXPECT_STREQ(b, "12cd");
}

TEST(TextOlder, DifferingAndOwnOperations) {
    EXPECT_EQ(older::text_last("abc"), 'c');
    EXPECT_EQ(older::text_last(""), 0);
    // A minus sign survives only as the first kept character: "1-2" loses it, and "--5" keeps one.
    const std::pair<const char*, const char*> numbers[] = {
        {"-12-3a4", "-1234"}, {"1-2", "12"}, {"abc", ""}, {"-", "-"}, {"--5", "-5"}, {"7", "7"}};
    for (const auto& [in, want] : numbers) {
        Str s(in);
        EXPECT_STREQ(older::text_keep_number(s.b), want) << in;
    }
    Str k("a1b2");
    EXPECT_STREQ(older::text_keep_any(k.b, "ab"), "ab");
    EXPECT_EQ(older::text_index_text("abcabc", "bc", 0), 1);
    // Starting at 2 passes over the match at 1 and finds the one at 4.
    EXPECT_EQ(older::text_index_text("abcabc", "bc", 2), 4);
    // From 5 only one character is left, too few for "bc".
    EXPECT_EQ(older::text_index_text("abcabc", "bc", 5), -1);
    EXPECT_EQ(older::text_index_text("abc", "", 0), -1);
    EXPECT_EQ(older::text_index_text("abc", "abcd", 0), -1);
    EXPECT_EQ(older::text_index_text("abc", "a", -1), -1);
    char dest[16];
    EXPECT_STREQ(older::text_sub("abcdef", 2, 3, dest), "cde");
    // Nine characters are asked for, but copying ends with the source.
    EXPECT_STREQ(older::text_sub("abcdef", 4, 9, dest), "ef");
    EXPECT_STREQ(older::text_sub("abc", 5, 2, dest), "");
    Str o("abc");
    EXPECT_STREQ(older::text_overwrite_all(o.b, 1, "WXYZ"), "aWX");
    Str p("abcdef");
    EXPECT_STREQ(older::text_overwrite(p.b, 1, 2, "WXYZ"), "aWXdef");
    // Continues from the text changed above: 'e' at 4 becomes 'Q', and t ends before the count of
    // 5 is used up.
    EXPECT_STREQ(older::text_overwrite(p.b, 4, 5, "Q"), "aWXdQf");
    // Position 9 lies outside the six characters, so nothing changes.
    EXPECT_STREQ(older::text_overwrite(p.b, 9, 5, "Q"), "aWXdQf");
}

TEST(TextOlder, ToggleCycleAndDirectoryPrefix) {
    Str v("yes");
    // "yes" matches "YES" without regard to case and becomes "No". That does not match, so the
    // next call gives "YES".
    EXPECT_STREQ(older::text_toggle(v.b, "YES", "No"), "No");
    EXPECT_STREQ(older::text_toggle(v.b, "YES", "No"), "YES");
    const char* list[] = {"P", "Q", "B"};
    // "b" matches the last entry and wraps to "P"; "x" is not in the list and stays.
    const std::pair<const char*, const char*> cycle[] = {
        {"b", "P"}, {"q", "B"}, {"P", "Q"}, {"x", "x"}};
    for (const auto& [in, want] : cycle) {
        Str s(in);
        EXPECT_STREQ(older::text_cycle(s.b, list, 3), want) << in;
    }
    char dest[32];
    EXPECT_STREQ(older::path_dir_prefix("A:NAME", dest), "A:");
    EXPECT_STREQ(older::path_dir_prefix("\\DIR\\NAME", dest), "\\DIR\\");
    EXPECT_STREQ(older::path_dir_prefix("NAME", dest), "");
    // A path that ends in a separator comes back whole.
    EXPECT_STREQ(older::path_dir_prefix("C:\\A\\B\\", dest), "C:\\A\\B\\");
}

}  // namespace
