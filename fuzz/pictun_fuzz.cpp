// Pictun numbers on any typed line: pictun_parse against the place rules,
// its text form read back, addition and subtraction against the values in
// days; then the Pictun arithmetic screen run on the simulated machine with
// the line typed as keys, its verdict (invalid or not) compared with the
// operator split the screen's rules give.
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_keys.h"
#include "platform/sim/screen_sim.h"
#include "quenvar/app/app_state.h"
#include "quenvar/app/screens.h"
#include "quenvar/engine/pictun.h"

using namespace quenvar;

namespace {

int top(int i) {
    return i == 1 ? 17 : 19;
}

// The places of a dotted text, lowest last; false when it is not a number.
bool expect_parse(const std::string& text, PictunNumber* num) {
    *num = PictunNumber{};
    int place = 0;
    std::string group;
    auto close_group = [&]() {
        // Leading zeros are free; a value is in range or the text is not a number.
        size_t nz = group.find_first_not_of('0');
        std::string digits = nz == std::string::npos ? "" : group.substr(nz);
        if (digits.size() > 2) return false;
        int v = digits.empty() ? 0 : std::atoi(digits.c_str());
        if (v > top(place)) return false;
        num->place[place] = static_cast<int16_t>(v);
        group.clear();
        return true;
    };
    for (size_t i = text.size(); i-- > 0;) {
        char c = text[i];
        if (c == '.') {
            if (!close_group()) return false;
            if (++place >= pictun_places) return false;
        } else if (c >= '0' && c <= '9') {
            group.insert(group.begin(), c);
        } else {
            return false;
        }
    }
    return close_group();
}

void check_places(const PictunNumber& n) {
    for (int i = 0; i < pictun_places; ++i)
        if (n.place[i] < 0 || n.place[i] > top(i)) std::abort();
    if (n.place[8] != 0) std::abort();
}

// pictun_parse of text into a cleared record, checked; answers validity.
int parse_checked(const std::string& text, PictunNumber* num) {
    *num = PictunNumber{};
    int ok = pictun_parse(text.c_str(), num);
    if (ok != 0 && ok != 1) std::abort();
    PictunNumber want;
    bool valid = expect_parse(text, &want);
    if (ok != (valid ? 1 : 0)) std::abort();
    if (!ok) return 0;
    if (std::memcmp(num, &want, sizeof want) != 0) std::abort();
    check_places(*num);
    if (pictun_days(*num) > pictun_max_days) std::abort();
    char out[32];
    std::memset(out, 'x', sizeof out);
    pictun_format(*num, out, sizeof out);
    if (std::strlen(out) != 23) std::abort();  // eight places of two digits
    PictunNumber back{};
    if (pictun_parse(out, &back) != 1 || std::memcmp(&back, num, sizeof back) != 0) std::abort();
    char small[9];
    pictun_format(*num, small, sizeof small);
    if (!std::memchr(small, 0, sizeof small)) std::abort();
    return 1;
}

void check_add(const PictunNumber& a, const PictunNumber& b, char op) {
    PictunNumber first = a, second = b;
    int carry = pictun_add(&first, &second, op);
    long long want = static_cast<long long>(pictun_days(a)) +
                     (op == '-' ? -1 : 1) * static_cast<long long>(pictun_days(b));
    bool fits = want >= 0 && want <= static_cast<long long>(pictun_max_days);
    if ((carry != 0) == fits) std::abort();
    if (!fits) return;
    check_places(first);
    if (pictun_days(first) != static_cast<uint64_t>(want)) std::abort();
}

// The screen's rules: what survives the filter, then at most one sign.
bool expect_screen_valid(const std::string& filtered) {
    size_t signs = 0;
    for (char c : filtered) signs += c == '+' || c == '-';
    if (signs > 1) return false;
    PictunNumber n;
    if (signs == 0) return expect_parse(filtered, &n);
    size_t at = filtered.find('+');
    if (at == std::string::npos) at = filtered.find('-');
    return expect_parse(filtered.substr(at + 1), &n) && expect_parse(filtered.substr(0, at), &n);
}

void check_screen(std::string line) {
    for (char& c : line)
        if (c == '\n' || c == '\r' || c == 0x08) c = ' ';
    if (line.size() > 47) line.resize(47);  // the field takes no more
    std::string filtered;
    for (char c : line)
        if (std::strchr(".0123456789+-", c) && c) filtered += c;
    fuzzkeys::power_on();
    clear_screen(output_attr);
    cursor_set(0, 0);
    fuzzkeys::type(line + "\n");
    fuzzkeys::enters(2);
    pictun_screen();
    fuzzkeys::check_cursor();
    if (filtered.empty() || line.find("Invalid") != std::string::npos) return;
    std::string shown = pc::sim::screen_text();
    bool refused = shown.find("Invalid input") != std::string::npos;
    if (refused == expect_screen_valid(filtered)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> p = fuzzinput::pieces(data, size, 3);
    PictunNumber a, b;
    int va = parse_checked(p[0], &a);
    int vb = parse_checked(p[1], &b);
    if (va && vb) {
        check_add(a, b, '+');
        check_add(a, b, '-');
    }
    check_screen(p[2]);
    return 0;
}
