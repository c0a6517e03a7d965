// correlation_select on any typed text, several in a row so that the free
// slot fills and is found again: the outcome against the rules for names and
// numbers, refusals that change nothing, the text left upper-cased and
// trimmed, the settings consistent with the table after a selection.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_input.h"
#include "quenvar/engine/correlation.h"

using namespace quenvar;

namespace {

struct Snapshot {
    CorrelationEntry table[correlation_count];
    int16_t index;
    int32_t number;
    char text[correlation_text_size];
};

Snapshot take() {
    Snapshot s;
    std::memcpy(s.table, converter_settings.correlations, sizeof s.table);
    s.index = converter_settings.correlation_index;
    s.number = converter_settings.correlation_number;
    std::memcpy(s.text, converter_settings.correlation_text, sizeof s.text);
    return s;
}

bool same(const Snapshot& a, const Snapshot& b) {
    return std::memcmp(a.table, b.table, sizeof a.table) == 0 && a.index == b.index &&
           a.number == b.number && std::memcmp(a.text, b.text, sizeof a.text) == 0;
}

// The expected outcome and, when selected, the entry and its value.
struct Want {
    CorrelationOutcome outcome;
    int index;
    int32_t value;
};

Want expect(const std::string& typed, const Snapshot& before) {
    std::string t;
    for (char c : typed) t += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    size_t b = t.find_first_not_of(' ');
    if (b == std::string::npos) return {correlation_unchanged, -1, 0};
    t = t.substr(b, t.find_last_not_of(' ') - b + 1);
    if (t[0] >= 'A' && t[0] <= 'Z') {
        for (int i = 0; i < correlation_count && before.table[i].name[0]; ++i)
            if (t == before.table[i].upper) return {correlation_selected, i, before.table[i].value};
        return {correlation_name_not_found, -1, 0};
    }
    std::string kept;
    for (char c : t)
        if ((c >= '0' && c <= '9') || (c == '-' && kept.empty())) kept += c;
        else if (c == '-' && !kept.empty()) continue;
    bool negative = !kept.empty() && kept[0] == '-';
    std::string digits = negative ? kept.substr(1) : kept;
    if (digits.empty()) return {correlation_invalid, -1, 0};  // nothing to read
    size_t nz = digits.find_first_not_of('0');
    digits = nz == std::string::npos ? "0" : digits.substr(nz);
    if (digits.size() > 6 || (negative && digits != "0")) return {correlation_invalid, -1, 0};
    int32_t v = std::atoi(digits.c_str());
    for (int i = 0; i < correlation_count; ++i)
        if (before.table[i].value == v || before.table[i].name[0] == 0)
            return {correlation_selected, i, v};
    return {correlation_invalid, -1, 0};
}

void check_one(const std::string& typed) {
    Snapshot before = take();
    Want want = expect(typed, before);
    std::string buf = typed;
    CorrelationOutcome got = correlation_select(buf.data());
    Snapshot after = take();
    if (got != want.outcome) std::abort();
    const char* message = correlation_message(got);
    if ((message != nullptr) != (got < 0)) std::abort();
    const char* t = buf.c_str();
    if (got != correlation_unchanged && t[0] != 0) {
        size_t n = std::strlen(t);
        if (t[0] == ' ' || t[n - 1] == ' ') std::abort();  // trimmed in place
        for (const char* p = t; *p; ++p)
            if (*p >= 'a' && *p <= 'z') std::abort();  // upper-cased in place
    }
    if (got != correlation_selected) {
        if (!same(before, after)) std::abort();
        return;
    }
    if (after.index != want.index || after.number != want.value) std::abort();
    if (after.number < 0 || after.number > correlation_max) std::abort();
    // Only the free slot's value may have changed in the table.
    for (int i = 0; i < correlation_count; ++i) {
        bool free_slot = before.table[i].name[0] == 0 && i == want.index;
        if (!free_slot && std::memcmp(&before.table[i], &after.table[i], sizeof before.table[i]))
            std::abort();
        if (free_slot && after.table[i].value != want.value) std::abort();
    }
    if (std::memchr(after.text, 0, sizeof after.text) == nullptr) std::abort();
    // The text begins with the number grouped by threes.
    std::string digits;
    for (const char* p = after.text; *p && *p != ' '; ++p)
        if (*p != ',') digits += *p;
    if (std::atol(digits.c_str()) != after.number) std::abort();
    const CorrelationEntry& e = after.table[after.index];
    if (e.name[0] && std::strstr(after.text, e.name) == nullptr) std::abort();
    // The same text again selects the same entry.
    std::string again = buf;
    if (correlation_select(again.data()) != correlation_selected || converter_settings.correlation_index != after.index)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    correlation_reset();
    for (const std::string& typed : fuzzinput::pieces(data, size, 4)) check_one(typed);
    return 0;
}
