/*
 * Keeps the chosen correlation, its number and its display text in step within the shared
 * converter_settings. correlation_select finds or fills a table entry, stores its index and calls
 * correlation_describe, which derives the other two from that entry. Matching by name needs the
 * upper-case copies, so correlation_names_init or correlation_reset has to run first.
 */
#include "quenvar/engine/correlation.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "toolkit/text/number_text.h"

namespace quenvar {

namespace {

char upper_of(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

void upper_trim(char* s) {
    for (char* p = s; *p; ++p) *p = upper_of(*p);
    size_t start = 0, len = std::strlen(s);
    while (start < len && s[start] == ' ') ++start;
    while (len > start && s[len - 1] == ' ') --len;
    // Source and destination overlap when leading spaces are dropped, hence memmove. An all-space
    // text ends up empty.
    std::memmove(s, s + start, len - start);
    s[len - start] = 0;
}

}  // namespace

void correlation_names_init() {
    for (auto& e : converter_settings.correlations) {
        // The empty name marks the free slot, which is last and needs no copy.
        if (e.name[0] == 0) break;
        size_t i = 0;
        for (; e.name[i] && i + 1 < sizeof e.upper; ++i) e.upper[i] = upper_of(e.name[i]);
        e.upper[i] = 0;
    }
}

void correlation_reset() {
    for (int i = 0; i < correlation_count; ++i) {
        converter_settings.correlations[i] = named_correlations[i];
    }
    // The constant table has empty upper fields, so the copy above wiped them and they must be
    // made again before a name can match.
    correlation_names_init();
    converter_settings.correlation_index = correlation_default;
    correlation_describe();
}

// Expects correlation_index to be a valid entry already; callers set it first.
void correlation_describe() {
    const CorrelationEntry& e =
        converter_settings.correlations[converter_settings.correlation_index];
    converter_settings.correlation_number = e.value;
    static_assert(sizeof converter_settings.correlation_text >= number_text_size);
    long_text_commas(e.value, converter_settings.correlation_text);
    if (e.name[0] == 0) return;
    // "584,283 (Thompson)": the longest named text is 24 characters.
    size_t len = std::strlen(converter_settings.correlation_text);
    // The inner loop leaves one byte for the terminator, so a longer name would be cut rather than
    // overrun the text.
    for (const char* p : {" (", static_cast<const char*>(e.name), ")"})
        for (; *p && len + 1 < sizeof converter_settings.correlation_text; ++p)
            converter_settings.correlation_text[len++] = *p;
    converter_settings.correlation_text[len] = 0;
}

// A refusal leaves the settings as they were, because they are written only after a match; the
// caller's text has been upper-cased and trimmed by then.
CorrelationOutcome correlation_select(char* text) {
    if (text == nullptr || text[0] == 0) return correlation_unchanged;
    upper_trim(text);
    if (text[0] == 0) return correlation_unchanged;

    int found = -1;
    // The first character decides: a letter means a name, anything else a number.
    if (text[0] >= 'A' && text[0] <= 'Z') {
        for (int i = 0; i < correlation_count && converter_settings.correlations[i].name[0]; ++i) {
            if (std::strcmp(text, converter_settings.correlations[i].upper) == 0) {
                found = i;
                break;
            }
        }
        if (found < 0) return correlation_name_not_found;
    } else {
        // Keep the digits and a leading minus; anything above 999,999 (or
        // negative) is refused, so the reading saturates instead of
        // overflowing.  A text without any digit is refused as well rather
        // than read as correlation 0.
        bool negative = false, any_digit = false;
        int64_t value = 0;
        for (const char* p = text; *p; ++p) {
            if (*p == '-' && !any_digit && !negative) negative = true;  // first kept character
            // Other characters are skipped, so "584,283" reads as 584283, and a minus after a
            // digit is ignored.
            if (*p < '0' || *p > '9') continue;
            any_digit = true;
            if (value <= correlation_max) value = value * 10 + (*p - '0');
        }
        // "-0" passes as 0, while "-5" is refused.
        if (!any_digit || value > correlation_max || (negative && value != 0))
            return correlation_invalid;
        int32_t number = static_cast<int32_t>(value);
        // Named entries come before the free slot, so typing 584283 selects Thompson, and only an
        // unnamed number replaces the one in the free slot.
        for (int i = 0; i < correlation_count; ++i) {
            if (converter_settings.correlations[i].value == number ||
                converter_settings.correlations[i].name[0] == 0) {
                found = i;
                break;
            }
        }
        if (found < 0) return correlation_invalid;  // no free slot: cannot happen
        if (converter_settings.correlations[found].name[0] == 0)
            converter_settings.correlations[found].value = number;
    }
    converter_settings.correlation_index = static_cast<int16_t>(found);
    correlation_describe();
    return correlation_selected;
}

const char* correlation_message(CorrelationOutcome outcome) {
    switch (outcome) {
        case correlation_name_not_found:
            return "Name not found.";
        case correlation_invalid:
            return "Invalid input.";
        // Unchanged and selected both need no message.
        default:
            return nullptr;
    }
}

}  // namespace quenvar
