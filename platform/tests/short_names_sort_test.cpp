// A listing's names put in byte order by a radix sort on eight bytes at a
// time: names that tie on their first eight, sixteen or more bytes, names
// that are the beginning of others, bytes above 127, and lists whose names
// all share a long beginning.
#include "platform/host/short_names_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The names as names_sorted orders them, from a list in a shuffled order.
std::vector<std::string> sorted_by_radix(std::vector<std::string> names, unsigned seed) {
    std::mt19937 rng(seed);
    std::shuffle(names.begin(), names.end(), rng);
    pc::host::NameList list;
    for (const std::string& n : names) list.add(n);
    std::vector<pc::host::NameSpan> order;
    pc::host::names_sorted(list, &order);
    std::vector<std::string> out;
    for (const pc::host::NameSpan& s : order) out.emplace_back(list.text.data() + s.at, s.len);
    return out;
}

std::vector<std::string> sorted_plainly(std::vector<std::string> names) {
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return std::string_view(a) < b; });
    return names;
}

// Families of names that share a beginning of a given length, with tails
// that differ late, are beginnings of one another, or hold bytes above 127.
std::vector<std::string> families(const std::vector<std::string>& starts, int each) {
    std::vector<std::string> names;
    const char* tails[] = {"",   "a",  "b", "ab", "\x80", "\xff", "\xc3\xa9t\xc3\xa9",
                           "~1", " x", "A"};
    for (const std::string& s : starts) {
        names.push_back(s);
        for (int i = 0; i < each; ++i)
            names.push_back(s + std::to_string(i % 97) + tails[i % std::size(tails)] +
                            std::string(static_cast<size_t>(i % 11), 'z'));
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

TEST(NamesSorted, NamesInByteOrderWhateverTheyShare) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
    } cases[] = {
        {"few, no run long enough for the radix",
         {"abcdefgh", "abcdefg", "abcdefghi", "abcdefgh\x80", "abcdefgh~", "ABCDEFGH", "a", "b",
          "\xc3\xa9t\xc3\xa9", "z", "abcdefghabcdefgh", "abcdefghabcdefg"}},
        // Runs of hundreds that tie on 8, 16 and 24 bytes and beyond, each
        // family's beginning also a name of its own.
        {"families tied past one key and more",
         families({"Long name ", "Long name 000", "abcdefgh", "abcdefghijklmnop",
                   "abcdefghijklmnopqrstuvwx", "abcdefghijklmnopqrstuvwxyz012", "ABCDEFGH",
                   "\xff\xff\xff\xff\xff\xff\xff\xff"},
                  300)},
        // Every name begins with the same 19 bytes, some with no more.
        {"one beginning for every name",
         families({"Long name 000000000", "Long name 0000000001"}, 500)},
        {"one name", {"alone"}},
        {"names of one byte", {"b", "a", "\x01", "\xfe", "B", "A"}},
    };
    for (const Case& c : cases) {
        for (unsigned seed : {1u, 2u}) {
            EXPECT_EQ(sorted_by_radix(c.names, seed), sorted_plainly(c.names)) << c.what;
        }
    }
}

// The bytes of a run are packed into one number only while their values
// fit in 64 bits: names of random bytes fill those bits in eight bytes,
// names that share a beginning tie on what was packed and are sorted again
// from a depth that is no multiple of eight, and long runs of digits take
// many passes.
TEST(NamesSorted, NamesTooVariedToPackAtOnce) {
    std::mt19937 rng(7);
    auto random_name = [&](size_t len) {
        std::string s;
        for (size_t i = 0; i < len; ++i) s.push_back(static_cast<char>(1 + rng() % 255));
        return s;
    };
    struct Case {
        const char* what;
        std::vector<std::string> names;
    } cases[] = {
        {"random bytes throughout", {}},
        {"random beginnings shared by many", {}},
        {"a large run of long digits", {}},
    };
    for (int i = 0; i < 3000; ++i) cases[0].names.push_back(random_name(1 + rng() % 30));
    // Fourteen digits and a random byte fill the 64 bits: the names of a
    // beginning that tie on them, by the hundred, are sorted from byte 15.
    for (int stem = 0; stem < 20; ++stem) {
        std::string s;
        for (int i = 0; i < 14; ++i) s.push_back(static_cast<char>('0' + rng() % 10));
        for (int i = 0; i < 300; ++i)
            cases[1].names.push_back(s + static_cast<char>('A' + rng() % 3) + random_name(rng() % 10));
        cases[1].names.push_back(s);
    }
    for (int i = 0; i < 20000; ++i)
        cases[2].names.push_back("Long name " + std::to_string(rng() % 1000000007) + ".text");
    for (Case& c : cases) {
        std::sort(c.names.begin(), c.names.end());
        c.names.erase(std::unique(c.names.begin(), c.names.end()), c.names.end());
        EXPECT_EQ(sorted_by_radix(c.names, 3), sorted_plainly(c.names)) << c.what;
    }
}

TEST(NamesSorted, AnEmptyListGivesNoNames) {
    pc::host::NameList list;
    std::vector<pc::host::NameSpan> order(3);
    pc::host::names_sorted(list, &order);
    EXPECT_TRUE(order.empty());
}

}  // namespace
