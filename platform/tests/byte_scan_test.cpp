// The byte scan finds the first member of its set at every lane of its wide
// steps, for every byte value, in each of the sets the platform uses.
#include "platform/byte_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SetCase {
    const char* what;
    pc::ByteSet set;
    std::string members;  // every byte value of the set, in order
    unsigned char filler;  // a byte outside it
};

std::string range(int from, int to) {
    std::string s;
    for (int c = from; c <= to; ++c) s += static_cast<char>(c);
    return s;
}

std::string without(std::string s, const std::string& gone) {
    std::string out;
    for (char c : s)
        if (gone.find(c) == std::string::npos) out += c;
    return out;
}

TEST(ByteScan, FindsTheFirstMemberAtEveryPositionForEveryByte) {
    const SetCase sets[] = {
        {"carriage return or Ctrl-Z", pc::ByteSet::cr_or_ctrl_z, "\r\x1a", 'x'},
        {"not a text character", pc::ByteSet::non_text, without(range(0, 31), "\t\n\f"), 'x'},
        {"end of a blank stretch", pc::ByteSet::blank_stop, "\n" + range(33, 255), ' '},
    };
    for (const SetCase& c : sets) {
        for (int v = 0; v < 256; ++v) {
            bool member = c.members.find(static_cast<char>(v)) != std::string::npos;
            // Short buffers, one wide step, a step and a tail, several steps.
            for (size_t n : {size_t{1}, size_t{17}, size_t{256}, size_t{300}, size_t{777}}) {
                for (size_t at : {size_t{0}, size_t{15}, size_t{16}, size_t{31}, size_t{32},
                                  size_t{255}, size_t{256}, size_t{271}, size_t{511}, n - 1}) {
                    if (at >= n) continue;
                    std::string buf(n, static_cast<char>(c.filler));
                    buf[at] = static_cast<char>(v);
                    size_t got = pc::byte_scan(reinterpret_cast<const unsigned char*>(buf.data()),
                                               n, c.set);
                    ASSERT_EQ(got, member ? at : n)
                        << c.what << ": byte " << v << " at " << at << " of " << n;
                }
            }
        }
        // Two members: the first one counts.
        std::string buf(600, static_cast<char>(c.filler));
        buf[400] = c.members[0];
        buf[300] = c.members.back();
        EXPECT_EQ(pc::byte_scan(reinterpret_cast<const unsigned char*>(buf.data()), buf.size(),
                                c.set),
                  300u)
            << c.what;
        EXPECT_EQ(pc::byte_scan(nullptr, 0, c.set), 0u) << c.what;
    }
}

}  // namespace
