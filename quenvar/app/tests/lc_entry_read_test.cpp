// The command line's reader of long count entries against the same entries
// read with the general scanner of typed lines: both accept the same texts
// and give the same places and offset.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "quenvar/app/cli.h"
#include "quenvar/app/scan.h"
#include "quenvar/engine/long_count.h"

namespace quenvar {
namespace {

struct Read {
    bool ok;
    LongCount lc;
    int64_t offset;
};

bool operator==(const Read& a, const Read& b) {
    if (a.ok != b.ok) return false;
    if (!a.ok) return true;
    return a.lc.baktun == b.lc.baktun && a.lc.katun == b.lc.katun && a.lc.tun == b.lc.tun &&
           a.lc.uinal == b.lc.uinal && a.lc.kin == b.lc.kin && a.offset == b.offset;
}

// Blanks, places of digits through scan_wide held within 16 bits, and
// behind five places an offset whose sign and digits may have blanks
// between them.
Read general_read(const char* text, bool offset_allowed) {
    Read r{false, LongCount{}, 0};
    const char* p = text;
    auto blanks = [&] {
        while (*p == ' ' || *p == '\t') ++p;
    };
    auto number = [&](int64_t* v) { return *p >= '0' && *p <= '9' && scan_wide(&p, v); };
    int16_t* place[5] = {&r.lc.baktun, &r.lc.katun, &r.lc.tun, &r.lc.uinal, &r.lc.kin};
    blanks();
    int places = 0;
    for (;;) {
        int64_t v = 0;
        if (!number(&v)) return r;
        *place[places++] = clamp16(static_cast<int32_t>(v > INT16_MAX ? INT16_MAX : v));
        if (*p != '.' || places == 5) break;
        ++p;
    }
    blanks();
    if (offset_allowed && (*p == '+' || *p == '-')) {
        bool negative = *p++ == '-';
        if (places != 5) return r;
        blanks();
        if (!number(&r.offset)) return r;
        if (negative) r.offset = -r.offset;
        blanks();
    }
    r.ok = *p == 0;
    return r;
}

Read fast_read(const char* text, bool offset_allowed) {
    Read r{false, LongCount{}, 0};
    r.ok = lc_entry_read(text, &r.lc, &r.offset, offset_allowed);
    return r;
}

void expect_same(const std::string& text) {
    for (bool offset_allowed : {true, false}) {
        Read want = general_read(text.c_str(), offset_allowed);
        Read got = fast_read(text.c_str(), offset_allowed);
        EXPECT_TRUE(got == want) << "\"" << text << "\" offset allowed " << offset_allowed
                                 << ": read " << got.ok << ", general " << want.ok;
    }
}

TEST(QuenvarLongCountEntry, EdgesReadAsTheGeneralScannerReadsThem) {
    const char* const texts[] = {
        "", " ", "\t", "9.9.16.0.0", " 9.9.16.0.0 ", "\t9.9.16.0.0\t", "1", "1.2", "1.2.3.4",
        "1.2.3.4.5.6", "1.2.3.4.5.", ".1.2.3.4", "1..2.3.4", "1.2.3.4. 5", "1 .2.3.4.5",
        "-1.0.0.0.0", "+1.0.0.0.0", "1.2.3.4.5+", "1.2.3.4.5 + 1", "1.2.3.4.5 - 0",
        "1.2.3.4.5+-1", "1.2.3.4.5++1", "1.2.3.4.5 +18980 ", "1.2.3+5", "1.2.3.4.5 x",
        "32767.0.0.0.0", "32768.0.0.0.0", "99999999999999999999.0.0.0.0",
        "00000000000000000000000001.2.3.4.5", "0.0.0.0.0+999999999999999999",
        "0.0.0.0.0+1000000000000000000", "0.0.0.0.0-99999999999999999999999",
        "0.0.0.0.0+9223372036854775807", "0.0.0.0.0-2147483648", "1.2.3.4.5\n",
        "1.2.3.4.5\r", "1.2.3.4.5 #", "1,2.3.4.5", "١.2.3.4.5"};
    for (const char* text : texts) expect_same(text);
}

TEST(QuenvarLongCountEntry, RandomTextsReadAsTheGeneralScannerReadsThem) {
    // Texts from the characters an entry is made of and a few it is not,
    // and long counts with numbers of every length.
    std::mt19937 gen(20261221);
    const std::string alphabet = "0123456789..........  \t+-x";
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 28);
    for (int i = 0; i < 200000; ++i) {
        std::string text;
        for (int n = length(gen); n > 0; --n) text += alphabet[pick(gen)];
        expect_same(text);
    }
    std::uniform_int_distribution<int> digits(1, 22), coin(0, 3);
    for (int i = 0; i < 50000; ++i) {
        std::string text = coin(gen) == 0 ? " " : "";
        for (int place = 0; place < 5; ++place) {
            if (place > 0) text += '.';
            for (int n = digits(gen); n > 0; --n) text += static_cast<char>('0' + gen() % 10);
        }
        if (coin(gen) != 0) {
            text += coin(gen) == 0 ? " " : "";
            text += coin(gen) < 2 ? '+' : '-';
            for (int n = digits(gen); n > 0; --n) text += static_cast<char>('0' + gen() % 10);
        }
        expect_same(text);
    }
}

}  // namespace
}  // namespace quenvar
