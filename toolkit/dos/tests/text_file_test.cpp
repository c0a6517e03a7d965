// Text file kinds and line counts on real temporary files.
#include "toolkit/dos/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/files.h"
#include "platform/host/host_machine.h"
#include "tests/support/run.h"
#include "toolkit/dos/alloc_largest.h"
#include "toolkit/dos/count_lines.h"

namespace {

using namespace std::string_literals;

// The clean-up after each test matters: CountErrors leaves a machine in use that is one of its
// locals, and the next test must not start on it.
class TextFile : public ::testing::Test {
  protected:
    void SetUp() override { pc::machine_use(pc::host_machine()); }
    void TearDown() override {
        pc::machine_use(pc::host_machine());
        alloc_set_heap_limit(-1);
    }
    testsupport::TempDir dir;
};

// The sum of 1 for every value means each character is text or control, never both or neither. The
// total is 227: 224 values from 32 up, and the three named.
TEST(TextChar, TextCharactersAreBlankAndAboveWithTabLineFeedAndFormFeed) {
    int text = 0;
    for (int c = 0; c < 256; ++c) {
        EXPECT_EQ(
            is_text_char(static_cast<uint16_t>(c)) + is_control_char(static_cast<uint16_t>(c)), 1);
        text += is_text_char(static_cast<uint16_t>(c));
    }
    EXPECT_EQ(text, 256 - 32 + 3);
    EXPECT_EQ(is_text_char(9) + is_text_char(10) + is_text_char(12) + is_text_char(32), 4);
    // Carriage return and Ctrl-Z count as control characters here, so the file check has to treat
    // them apart: the one before a line feed, the other as the end of the data.
    EXPECT_EQ(is_text_char(13) + is_text_char(26) + is_text_char(0) + is_text_char(31), 0);
}

// The s suffix keeps 0 bytes inside a literal, which a plain C string would end at. A signature
// wins over the contents, so text behind MZ is still kind 3. The long cases pass 65,535 bytes,
// beyond what a 16-bit count could reach.
TEST_F(TextFile, KindFollowsTheFirstBytesAndEveryCharacter) {
    // An object record: type 0x80, then the length 0x000a, low byte first, then exactly ten bytes,
    // and the next record at 0x88. The case with nine bytes ends inside the record, is taken as
    // ordinary data, and its 0 byte gives -7.
    std::string omf = "\x80\x0a\x00"s + "0123456789" + "\x88rest";
    // The 0x0a belongs to what is recognised. With 0x14 in its place the file is read as text, and
    // \x03, which comes before any 0 byte, gives -8.
    std::string zip = "PK\x03\x04\x0a\x00"s + "more";
    struct Case {
        std::string what, content;
        int kind;
    } cases[] = {
        {"two letters", "ab", -6},
        {"three letters", "abc", 2},
        {"one byte", "a", -6},
        {"empty", "", -5},
        {"carriage return + line feed", "one\r\ntwo\r\n", 2},
        {"lone carriage return", "one\rtwo\n", -8},
        {"data end at Ctrl-Z", "text\n\x1a\x00\x01\x02"s + "binary", 2},
        {"bytes above 127", "caf\xe9 \xff\n", 2},
        {"tab and form feed", "a\tb\fc\n", 2},
        {"MZ with text after it", "MZ this is text\n", 3},
        {"ELF executable",
         "\x7f"
         "ELF\x02\x01\x01\x00"s,
         3},
        {"0 byte among the first two", "a\0bc"s, -7},
        {"0 byte later", "abc\0"s, -7},
        {"control character first",
         "\x01"
         "abc",
         -8},
        {"control character later", "abc\x1b[0m", -8},
        {"object module", omf, 4},
        {"object module header too long", "\x80\x0a\x00"s + "012345678", -7},
        {"ZIP archive", zip, 5},
        {"ZIP of another version", "PK\x03\x04\x14\x00"s, -8},
        {"long text, bad byte deep inside", std::string(70000, 'x') + "\x02" + "yy", -8},
        {"long text, 0 deep inside", std::string(70001, 'x') + "\0"s + "yy", -7},
        {"long text", std::string(70000, 'x') + "\n", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text_file_kind(dir.write("f", c.content).c_str()), c.kind) << c.what;
}

// Three answers to keep apart: -1 for no name at all, -2 for nothing found, whether the file or
// its directory is missing, and -9 for something that exists but is no file.
TEST_F(TextFile, KindOfWhatIsNoPlainFile) {
    std::string fifo = dir.path() + "/pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_EQ(text_file_kind(nullptr), -1);
    EXPECT_EQ(text_file_kind(""), -1);
    EXPECT_EQ(text_file_kind((dir.path() + "/none.txt").c_str()), -2);
    EXPECT_EQ(text_file_kind((dir.path() + "/nodir/none.txt").c_str()), -2);
    // The size comes from a search for plain files: a directory is not
    // found; a pipe or a device exists but is no file, and is never opened
    // (no wait on the pipe, no endless read of /dev/zero).
    EXPECT_EQ(text_file_kind(dir.path().c_str()), -2);
    for (const std::string& n : {fifo, std::string("/dev/zero"), std::string("/dev/null")})
        EXPECT_EQ(text_file_kind(n.c_str()), -9) << n;
}

TEST_F(TextFile, SizesBeyond32BitsAreNotWrapped) {
    // Sparse files: their sizes taken modulo 2^32 would read as 0 and 1.
    const long long four_gb = 1LL << 32;
    // A wrapped size would give -5 for an empty file or -6 for one too short, instead of the -7
    // expected.
    struct Case {
        long long size;
        std::string head;
        int kind, lines;
    } cases[] = {{four_gb, "", -7, 0}, {four_gb + 1, "", -7, 0}, {four_gb, "x\n\x1a", 2, 1}};
    for (const Case& c : cases) {
        std::string path = dir.write("huge", c.head);
        // Growing the file fills it with 0 bytes. They give the -7 in the first two cases; in the
        // third the Ctrl-Z ends the data before they are reached.
        ASSERT_EQ(::truncate(path.c_str(), c.size), 0);
        EXPECT_EQ(text_file_kind(path.c_str()), c.kind) << c.size;
        if (c.lines) {  // the data end at the Ctrl-Z, long before the file does
            int16_t err = 1;
            EXPECT_EQ(count_lines(path.c_str(), 0, &err), c.lines);
            EXPECT_EQ(err, 0);
        }
    }
}

// A line feed ends a line, and text after the last one counts as one more, but only if it is not
// blank: "a\n   " has one line even when all are counted. In the Ctrl-Z case "b" is such a last
// piece, so the count is 2, and "c" and "d" are never seen.
TEST_F(TextFile, CountsAllAndNonBlankLines) {
    struct Case {
        std::string what, content;
        int all, non_blank;
    } cases[] = {
        {"middle line empty", "one\n\nthree\n", 3, 2},
        {"last line without line feed", "a\nb", 2, 2},
        {"blank fragment at the end", "a\n   ", 1, 1},
        {"tab only", "\t\nx\n", 2, 1},
        {"controls are blank", "\x01\x02\n", 1, 0},
        {"bytes above 127 are not blank", "\xe9\n", 1, 1},
        {"carriage return + line feed", "a\r\n\r\nb\r\n", 3, 2},
        {"lone carriage return is blank", " \r \n", 1, 0},
        {"Ctrl-Z ends the data",
         "a\nb\x1a"
         "c\nd\n",
         2, 2},
        {"only line feeds", "\n\n\n", 3, 0},
        {"one letter", "x", 1, 1},
    };
    for (const Case& c : cases) {
        std::string path = dir.write("f", c.content);
        // Set to a value no case expects, so the check for 0 shows that the call stores its
        // success too.
        int16_t err = 1;
        EXPECT_EQ(count_lines(path.c_str(), 0, &err), c.all) << c.what;
        EXPECT_EQ(err, 0) << c.what;
        err = 1;
        EXPECT_EQ(count_lines(path.c_str(), 1, &err), c.non_blank) << c.what;
        EXPECT_EQ(err, 0) << c.what;
    }
}

// A failed count returns 0 lines, so only err can tell it from a real 0, as with a file of blank
// lines.
TEST_F(TextFile, CountErrors) {
    int16_t err = 0;
    EXPECT_EQ(count_lines((dir.path() + "/none").c_str(), 0, &err), 0);
    EXPECT_EQ(err, -2);
    EXPECT_EQ(count_lines((dir.path() + "/nodir/none").c_str(), 0, &err), 0);
    EXPECT_EQ(err, -2);
    EXPECT_EQ(count_lines(dir.write("empty", "").c_str(), 1, &err), 0);
    EXPECT_EQ(err, -5);
    // A directory gives -3 here, where text_file_kind answers -2 for it.
    EXPECT_EQ(count_lines(dir.path().c_str(), 0, &err), 0);
    EXPECT_EQ(err, -3);
    std::string path = dir.write("f", "a\nb\n");
    alloc_set_heap_limit(255);
    EXPECT_EQ(count_lines(path.c_str(), 0, &err), 0);
    EXPECT_EQ(err, -7);
    alloc_set_heap_limit(256);  // the smallest read buffer still counts
    EXPECT_EQ(count_lines(path.c_str(), 0, &err), 2);
    EXPECT_EQ(err, 0);
    alloc_set_heap_limit(-1);

    // Only the read is replaced in this copy of the host machine, so the file is still found and
    // opened and the failure comes at the first read. Both calls turn it into -4.
    pc::Machine m = *pc::host_machine();
    pc::FileOps f = *m.files;
    f.read = [](const pc::Machine*, int, void*, long long) -> long long { return -30; };
    m.files = &f;
    pc::machine_use(&m);
    EXPECT_EQ(count_lines(path.c_str(), 0, &err), 0);
    EXPECT_EQ(err, -4);
    EXPECT_EQ(text_file_kind(path.c_str()), -4);
}

// 65,535 is the largest count 16 bits can hold; one more gives error -6 and a count of 0, not a
// wrapped number. Only lines of the kind asked for count towards the limit: an extra blank line
// overflows the full count, while the non-blank count stays at 65,535 without an error.
TEST_F(TextFile, CountStopsPast65535Lines) {
    std::string lines;
    for (int i = 0; i < 65535; ++i) lines += "x\n";
    struct Case {
        std::string what, content;
        int all_err, non_blank_err;
        uint16_t all, non_blank;
    } cases[] = {
        {"exactly 65,535", lines, 0, 0, 65535, 65535},
        {"one more line", lines + "x\n", -6, -6, 0, 0},
        {"one more without line feed", lines + "x", -6, -6, 0, 0},
        {"one more, blank", lines + "\n", -6, 0, 0, 65535},
        {"blank fragment after the last", lines + "  ", 0, 0, 65535, 65535},
    };
    for (const Case& c : cases) {
        std::string path = dir.write("many", c.content);
        int16_t err = 1;
        EXPECT_EQ(count_lines(path.c_str(), 0, &err), c.all) << c.what;
        EXPECT_EQ(err, c.all_err) << c.what;
        EXPECT_EQ(count_lines(path.c_str(), 1, &err), c.non_blank) << c.what;
        EXPECT_EQ(err, c.non_blank_err) << c.what;
    }
}

}  // namespace
