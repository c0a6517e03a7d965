// The settings block in an executable file, its block transfers and the
// buffer allocator, on real temporary files.
#include "toolkit/dos/save_struct.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/files.h"
#include "platform/host/host_machine.h"
#include "tests/support/run.h"
#include "toolkit/dos/alloc_largest.h"
#include "toolkit/dos/file_long.h"
#include "toolkit/dos/older/save_struct.h"

namespace {

// The literal is split because a hex escape takes every hex digit after it: joined, the E of ELF
// would become part of the escape.
const char elf[] =
    "\x7f"
    "ELF";
// Twelve characters, 13 bytes with the terminator.
const char id[] = "oneflewovert";
constexpr uint16_t save_size = 36;
// With blocks of 4000 and a structure of 36, the last place in a block where a whole structure
// fits is 3964. The positions in the tests below turn on that number.
constexpr uint16_t buff_size = 4000;

// A save structure: the id with its terminator, then recognisable bytes.
std::string saved(char fill) {
    // The explicit length of 13 takes the terminator along; 23 fill bytes make up the rest of the
    // 36.
    return std::string(id, 13) + std::string(save_size - 13, fill);
}

// A file of size bytes: head first, the structure at pos when pos >= 0.
std::string image(const std::string& head, long pos, long size, char fill = 'o') {
    // The dots can hold neither the id nor a signature, so a search finds just what is put in. The
    // structure goes in last and would overwrite a head that reached as far as pos.
    std::string f(static_cast<size_t>(size), '.');
    f.replace(0, head.size(), head);
    if (pos >= 0) f.replace(static_cast<size_t>(pos), save_size, saved(fill));
    return f;
}

// The host machine with file reads or writes that fail.
struct Faulty {
    // Both tables are copies, so the host's own stay as they are. machine.files points into this
    // same object: it must not be copied, and it must outlive its use as the current machine.
    pc::Machine machine = *pc::host_machine();
    pc::FileOps files = *machine.files;
    explicit Faulty(bool reads, bool writes) {
        if (reads)
            files.read = [](const pc::Machine*, int, void*, long long) -> long long { return -30; };
        // A write that takes 0 bytes, where the read above gives a negative code: the two ways a
        // transfer can fail.
        if (writes)
            files.write = [](const pc::Machine*, int, const void*, long long) -> long long {
                return 0;
            };
        machine.files = &files;
    }
};

class SaveStruct : public ::testing::Test {
  protected:
    void SetUp() override { pc::machine_use(pc::host_machine()); }
    // The machine in use and the heap limit are global. A test may end with a limit still set or
    // with a machine that lives in its own locals, so both are put back here.
    void TearDown() override {
        pc::machine_use(pc::host_machine());
        alloc_set_heap_limit(-1);
    }
    // The structure written is filled with 'N' and the one in the file with 'o', so old and new
    // bytes can be told apart.
    int save(const std::string& path, uint16_t size = save_size, uint16_t buff = buff_size,
             const char* ident = id) {
        std::string s = saved('N');
        return save_struct_to_exe(path.c_str(), s.data(), size, ident, work, buff);
    }
    testsupport::TempDir dir;
    char work[8192];
};

// Positions at the edges: 4 is right behind the signature, 3964 the last fit in the first block
// (3964 + 36 = 4000), 4000 the start of the second and 11964 its last fit. In the 40-byte file the
// structure ends with the file. The whole file is compared, so a byte changed elsewhere fails too.
TEST_F(SaveStruct, RewritesTheStructureWhereTheIdStands) {
    struct Case {
        long pos;  // where the structure starts
        long size;
    } cases[] = {{4, 5000}, {3964, 5000}, {4000, 9000}, {8000 + 3964, 12000}, {4, 40}};
    for (const Case& c : cases) {
        std::string before = image(elf, c.pos, c.size);
        std::string path = dir.write("prog", before);
        EXPECT_EQ(save(path), 0) << c.pos;
        std::string want = before;
        want.replace(static_cast<size_t>(c.pos), save_size, saved('N'));
        EXPECT_EQ(testsupport::read_file(path), want) << c.pos;
    }
}

// At 3965 the id itself lies within the first block, but the structure would end at 4001, so it is
// not found. At 7990 even the id crosses the block end at 8000. The 8-byte file has a foreign
// signature as well and still answers -5, so being too short outranks a wrong signature.
TEST_F(SaveStruct, AnswersEachFailureWithItsCodeAndLeavesTheFileAlone) {
    const std::string good = image(elf, 100, 5000);
    struct Case {
        const char* what;
        std::string content;  // empty: no file at all
        uint16_t size, buff;
        const char* ident;
        int code;
    } cases[] = {
        {"id as long as the structure", good, 12, buff_size, id, -1},
        {"empty id", good, save_size, buff_size, "", -1},
        {"buffer one short of eight structures", good, save_size, 8 * save_size - 1, id, -2},
        {"missing file", "", save_size, buff_size, id, -3},
        {"shorter than the structure, not even an executable", "MZ short", save_size, buff_size, id,
         -5},
        {"id absent", image(elf, -1, 9000), save_size, buff_size, id, -5},
        {"id one past the last examined position", image(elf, 3965, 9000), save_size, buff_size, id,
         -5},
        {"id in the last byte span of the second block", image(elf, 4000 + 3990, 9000), save_size,
         buff_size, id, -5},
        {"DOS signature is not this machine's", image("MZ", 100, 5000), save_size, buff_size, id,
         -6},
        {"no signature, id present", image("", 100, 5000), save_size, buff_size, id, -6},
    };
    for (const Case& c : cases) {
        // Every case uses the same name, so the file of the case before must go first, or the
        // missing file case would find one.
        std::string path = dir.path() + "/case";
        ::unlink(path.c_str());
        if (!c.content.empty()) dir.write("case", c.content);
        EXPECT_EQ(save(path, c.size, c.buff, c.ident), c.code) << c.what;
        if (!c.content.empty()) {
            EXPECT_EQ(testsupport::read_file(path), c.content) << c.what;
        }
    }
    // Exactly eight structures of buffer is enough.
    EXPECT_EQ(save(dir.write("eight", good), save_size, 8 * save_size), 0);
}

// A file that may not be written answers -3, the same as a missing one, so the refusal comes
// before anything is read.
TEST_F(SaveStruct, ReadOnlyFileReadFailureAndWriteFailure) {
    const std::string good = image(elf, 100, 5000);
    std::string ro = dir.write("ro", good);
    ASSERT_EQ(::chmod(ro.c_str(), 0555), 0);
    EXPECT_EQ(save(ro), -3);
    EXPECT_EQ(testsupport::read_file(ro), good);

    std::string path = dir.write("rw", good);
    Faulty reads(true, false);
    pc::machine_use(&reads.machine);
    EXPECT_EQ(save(path), -4);
    Faulty writes(false, true);
    pc::machine_use(&writes.machine);
    EXPECT_EQ(save(path), -7);
    pc::machine_use(pc::host_machine());
    EXPECT_EQ(testsupport::read_file(path), good);

    // The reads need a transfer buffer from the heap. When none can be had the answer is -4, the
    // same as for a failed read.
    alloc_set_heap_limit(100);  // no transfer buffer for the block reads
    EXPECT_EQ(save(path), -4);
}

// The stated size of 4000 would be enough; a null buffer still answers -2, as one too small does.
TEST_F(SaveStruct, DataSegmentEntryRefusesANullBuffer) {
    std::string path = dir.write("prog", image(elf, 100, 5000));
    std::string s = saved('N');
    EXPECT_EQ(save_struct_to_exe(path.c_str(), s.data(), save_size, id, nullptr, buff_size), -2);
}

// The older search takes its own block and structure sizes. With 4096 and 814 the last place
// examined in a block is 3282, so a marker at 3283 gives -1 although its 12 bytes are all in the
// block. These files have no signature, and the search does not ask for one.
TEST_F(SaveStruct, OlderSearchAnswersThePositionAndSkipsBlockTails) {
    struct Case {
        long pos;
        int32_t found;
    } cases[] = {{0, 0},
                 {4096 - 814, 4096 - 814},
                 {4096 - 813, -1},
                 {4096, 4096},
                 {3 * 4096 + 7, 3 * 4096 + 7}};
    const char marker[] = "\xC7\xC8Quen*var\xD9\xBE";
    for (const Case& c : cases) {
        std::string f(5 * 4096, 'z');
        f.replace(static_cast<size_t>(c.pos), 12, marker, 12);
        std::string path = dir.write("conv", f);
        EXPECT_EQ(older::find_id_in_exe(path.c_str(), work, 4096, marker, 12, 814), c.found)
            << c.pos;
    }
    EXPECT_EQ(older::find_id_in_exe((dir.path() + "/none").c_str(), work, 4096, marker, 12, 814),
              -1);
}

// The older write returns nothing, so the file is the only evidence: 10 + 4 + 86 bytes, still 100
// long and with no trace of WXYZ. Position -1 is what a failed search hands on, so it must write
// nothing.
TEST_F(SaveStruct, OlderWriteLandsAtThePositionAndNeverAtAnUnreachableOne) {
    std::string path = dir.write("conv", std::string(100, '-'));
    older::write_struct_at(path.c_str(), 10, "ABCD", 4);
    older::write_struct_at(path.c_str(), -1, "WXYZ", 4);
    EXPECT_EQ(testsupport::read_file(path), std::string(10, '-') + "ABCD" + std::string(86, '-'));
    older::write_struct_at((dir.path() + "/none").c_str(), 0, "ABCD", 4);  // silently nothing
    EXPECT_FALSE(testsupport::read_file(dir.path() + "/none").size());
}

TEST_F(SaveStruct, LongTransfersRunInChunksOfTheTransferBuffer) {
    std::string data;
    // The pattern repeats every 23 bytes, which shares no factor with 300 or 60000, so a chunk
    // repeated or put one place off does not match.
    for (int i = 0; i < 100000; ++i) data += static_cast<char>('a' + i % 23);
    std::string path = dir.write("big", data);
    // Static, to keep 120000 bytes off the stack.
    static char buf[120000];
    for (long limit : {-1L, 300L}) {  // a full transfer buffer, and a small one
        alloc_set_heap_limit(limit);
        int h = pc::file_open(path.c_str(), pc::open_read);
        EXPECT_EQ(file_read_long(h, buf, 60000), 60000) << limit;
        // 40000 of the 60000 asked for are left. A short count marks the end of the file, and the
        // next read gives 0, not an error.
        EXPECT_EQ(file_read_long(h, buf + 60000, 60000), 40000) << limit;  // up to the end
        EXPECT_EQ(file_read_long(h, buf, 10), 0) << limit;
        pc::file_close(h);
        EXPECT_EQ(std::string(buf, 100000), data) << limit;

        std::string out = dir.path() + "/copy";
        h = pc::file_create(out.c_str());
        EXPECT_EQ(file_write_long(h, buf, 100000), 100000) << limit;
        pc::file_close(h);
        EXPECT_EQ(testsupport::read_file(out), data) << limit;
    }
    // 255 bytes is too small a transfer buffer, where 300 was enough above, so both calls answer
    // -2.
    alloc_set_heap_limit(255);
    int h = pc::file_open(path.c_str(), pc::open_readwrite);
    EXPECT_EQ(file_read_long(h, buf, 10), -2);
    EXPECT_EQ(file_write_long(h, buf, 10), -2);
    alloc_set_heap_limit(-1);
    // The handle was opened on the host and stays valid, because the faulty machine differs only
    // in its read and write. The host is put back before faults goes out of scope and before the
    // close.
    Faulty faults(true, true);
    pc::machine_use(&faults.machine);
    EXPECT_EQ(file_read_long(h, buf, 10), -1);
    EXPECT_EQ(file_write_long(h, buf, 10), -1);  // a write of nothing is an error
    pc::machine_use(pc::host_machine());
    pc::file_close(h);
}

// A request of 100 is raised to the minimum of 256, so a heap of 200 gives nothing. Where 32768
// does not fit, the search ends on the exact limit: 1000 gives 1000, and 32767, one less than
// asked, gives 32767. A heap of 255 is one below the minimum and fails.
TEST(AllocLargest, GivesTheRequestOrTheLargestBlockAboveTheMinimum) {
    struct Case {
        uint16_t request, minimum;
        long heap;  // largest block the heap gives, -1 any
        bool got;
        uint16_t size;  // the size left in the variable
    } cases[] = {
        {32768, 256, -1, true, 32768},   // fits: at once, unchanged
        {100, 256, -1, true, 256},       // below the minimum: the minimum
        {100, 256, 200, false, 256},     // the minimum alone is tried
        {32768, 256, 1000, true, 1000},  // the search finds the largest
        {32768, 256, 256, true, 256},    {32768, 256, 32767, true, 32767},
        {32768, 256, 255, false, 32768}, {30720, 256, 30719, true, 30719},
    };
    for (const Case& c : cases) {
        alloc_set_heap_limit(c.heap);
        uint16_t size = c.request;
        void* p = alloc_largest(&size, c.minimum);
        EXPECT_EQ(p != nullptr, c.got) << c.request << " " << c.heap;
        if (p) {
            EXPECT_EQ(size, c.size) << c.request << " " << c.heap;
            static_cast<char*>(p)[size - 1] = 1;  // the whole block is ours
        }
        // Failed cases come here with a null pointer, which the release has to accept.
        alloc_release(p);
    }
    // This is a plain TEST without the fixture's TearDown, so it has to lift the limit itself.
    alloc_set_heap_limit(-1);
}

}  // namespace
