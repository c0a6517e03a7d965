// Library operations on a simulated machine whose file and search calls
// fail: each operation is run with the fault at its 1st, 2nd, ... call until
// it completes without reaching it, and must report the failure as its
// documentation says, change no byte it was not asked to change, and leave
// a rewritten executable whole (its old bytes or its new ones).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/dirs.h"
#include "platform/faults.h"
#include "platform/files.h"
#include "platform/sim/areas.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"
#include "platform/sim/vfs.h"
#include "platform/video.h"
#include "toolkit/dos/count_lines.h"
#include "toolkit/dos/file_find.h"
#include "toolkit/dos/file_stamp.h"
#include "toolkit/dos/older/save_struct.h"
#include "toolkit/dos/save_struct.h"
#include "toolkit/dos/text_file.h"
#include "toolkit/screen/screen_image.h"

namespace {

using namespace std::string_literals;
using pc::faults::Op;
namespace faults = pc::faults;
namespace vfs = pc::sim::vfs;

// The bound is there so that each_call cannot loop for ever: an operation that still reaches its
// call 2000 ends the loop with a test failure.
constexpr long max_calls = 2000;  // no operation here makes more calls of one kind

// Puts the file straight into the simulated disk, without going through the file calls under test.
// The attribute, date and time are set on the node itself, so a test knows the exact stamp it
// starts from. ASSERT_EQ leaves only this helper, before n is used; the calling test goes on with
// the failure recorded.
void put(const std::string& path, const std::string& data, int attr = vfs::attr_archive,
         uint16_t date = 0, uint16_t time = 0) {
    vfs::Node* n = nullptr;
    ASSERT_EQ(vfs::create(path.c_str(), attr, &n), 0) << path;
    n->attr = attr;
    n->data = data;
    n->date = date;
    n->time = time;
}

// Answers null when there is no such file, which the removal tests use to see that an entry is
// really gone.
const vfs::Node* node(const std::string& path) {
    return vfs::lookup(path.c_str());
}

// A missing file gives a marker text instead of a null pointer, so a comparison with the expected
// bytes fails readably and does not crash.
std::string data(const std::string& path) {
    const vfs::Node* n = node(path);
    return n ? n->data : "<none>";
}

// Base of all the fixtures here. A derived fixture or a test puts its files into setup, and each
// run then starts from the same disks, because fresh rebuilds them before every fault number. A
// body may therefore damage its files freely.
class FaultsTest : public ::testing::Test {
  protected:
    // fresh runs setup at once, so a derived SetUp has to assign setup, and build whatever setup
    // uses, before it calls this one.
    void SetUp() override {
        pc::machine_use(faults::machine_over(pc::sim_machine()));
        fresh();
    }
    void TearDown() override {
        // The fault is disarmed before the plain simulated machine goes back in, so nothing armed
        // here reaches a later test. setup is not run again, which matters because it may hold
        // references to locals of a test that has ended.
        faults::clear();
        pc::machine_use(pc::sim_machine());
    }
    // The disks back to their power-on state and no fault armed; then the
    // test's files.
    void fresh() {
        // Clearing comes first, so that a fault left from the previous run cannot strike while the
        // disks are being reset and filled.
        faults::clear();
        pc::sim::reset();
        if (setup) setup();
    }
    // Runs body with the fault at call 1, 2, ... of op until a run ends
    // without reaching call nth; check judges each run.  arm arms the fault
    // for a call number.  Answers the number of runs that met the fault.
    long each_call(Op op, const std::function<void(long nth)>& arm,
                   const std::function<void(long nth)>& body) {
        // For an operation that makes three reads, the runs with nth 1, 2 and 3 meet the fault;
        // the run with nth 4 sees calls(op) equal to 3, which is less than 4, and 3 is answered.
        // The body also runs in that last, undisturbed round, so every body must tell the two
        // situations apart, usually with the same comparison.
        long met = 0;
        for (long nth = 1; nth <= max_calls; ++nth) {
            fresh();
            arm(nth);
            body(nth);
            // Tested after the body, since only a finished run shows how many calls were made. The
            // comparison needs a count that starts over with each run.
            if (faults::calls(op) < nth) return met;
            ++met;
        }
        ADD_FAILURE() << faults::op_name(op) << " still called after " << max_calls << " runs";
        return met;
    }
    // The common form of each_call, in which the nth call of op fails with the given DOS error
    // code. Tests that cut or remove files in mid-operation use each_call with their own arm
    // function.
    long each_error(Op op, int error, const std::function<void(long nth)>& body) {
        return each_call(
            op,
            [&](long nth) {
                faults::arm({op, nth, error});
            },
            body);
    }
    // May be left empty, in which case fresh only resets the disks. A lambda that captures by
    // reference must be replaced before the captured variable goes out of scope, because each
    // fresh runs it again.
    std::function<void()> setup;
};

// --- text_file_kind and count_lines ------------------------------------------

std::string text_lines(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += i % 3 == 1 ? " \t\r\n" : "line " + std::to_string(i) + "\r\n";
    return s;
}

// One sample for text_file_kind: what names it in failure messages, data is the complete contents.
struct KindFile {
    const char* what;
    std::string data;
};

// The s suffix keeps the zero bytes, at which a plain literal would end. The object module is
// joined from two literals because a hexadecimal escape takes in every hex digit that follows:
// "\x00" directly before "0123" would be read as one escape.
const KindFile kind_files[] = {
    {"long text", text_lines(9000)},  // several buffers
    {"short text", "ab\ncd\n"},
    {"DOS executable", "MZ" + text_lines(10)},
    {"object module", "\x80\x0a\x00"s + "0123456789\x88\x00\x00"s},
    {"ZIP archive", "PK\x03\x04\x0a\x00"s + "x"},
    {"text then a 0 byte", text_lines(20) + "\0"s},
    {"a control character late", text_lines(7000) + "\x01"},
};

// One fault to inject: which kind of call fails and the DOS error it fails with. The expected
// result is left to the test that uses the table.
struct OpError {
    Op op;
    int error;
};

const OpError text_faults[] = {
    {Op::open, pc::dos_err_file_not_found},   {Op::open, pc::dos_err_access_denied},
    {Op::open, pc::dos_err_too_many_open},    {Op::read, pc::dos_err_read_fault},
    {Op::read, pc::dos_err_not_ready},        {Op::seek, pc::dos_err_function},
    {Op::length, pc::dos_err_invalid_handle}, {Op::close, pc::dos_err_invalid_handle},
};

class TextFaults : public FaultsTest {};

TEST_F(TextFaults, KindOfAFileReportsEveryFailingCallAsAnErrorOfTheFile) {
    for (const KindFile& f : kind_files) {
        setup = [&] { put("C:\\T\\FILE.DAT", f.data); };
        fresh();
        // The answer without a fault is the yardstick for all runs on this sample. It must not be
        // -4, or a failed read could not be told from a normal answer.
        const int kind = text_file_kind("C:\\T\\FILE.DAT");
        ASSERT_NE(kind, -4) << f.what;
        for (const OpError& e : text_faults) {
            SCOPED_TRACE(std::string(f.what) + ", " + faults::op_name(e.op) + " error " +
                         std::to_string(e.error));
            long met = each_error(e.op, e.error, [&](long nth) {
                int got = text_file_kind("C:\\T\\FILE.DAT");
                // Checked in every run, whatever the result: finding the kind may not alter the
                // file.
                EXPECT_EQ(data("C:\\T\\FILE.DAT"), f.data) << "call " << nth;
                if (faults::calls(e.op) < nth) {
                    EXPECT_EQ(got, kind);  // the fault was never reached
                } else if (e.op == Op::close) {
                    EXPECT_EQ(got, kind) << "call " << nth;  // a file only read: nothing lost
                } else if (e.op == Op::read || e.op == Op::seek) {
                    // A failed read or seek is never taken for the file's contents.
                    EXPECT_EQ(got, -4) << "call " << nth;
                } else {
                    // Open and length: the file cannot be found or opened.
                    EXPECT_TRUE(got == -2 || got == -3 || got == kind)
                        << "call " << nth << ": " << got;
                }
            });
            // An executable is known by its first two characters: no seek.
            EXPECT_TRUE(met > 0 || (e.op == Op::seek && kind == 3));
        }
    }
}

TEST_F(TextFaults, CountOfLinesReportsOpenLengthAndReadFailures) {
    const std::string text = text_lines(12000);  // three buffers of 30,720
    setup = [&] { put("C:\\T\\FILE.TXT", text); };
    for (int non_blank : {1, 0}) {
        fresh();
        // Starts at 1 so that a count_lines that did not store its error value would be noticed; a
        // leftover 0 would look like success.
        int16_t err = 1;
        const uint16_t lines = count_lines("C:\\T\\FILE.TXT", non_blank, &err);
        ASSERT_EQ(err, 0);
        ASSERT_EQ(lines, non_blank ? 8000 : 12000);
        // Open failures split into -2 for a missing file or path and -3 for a file that is there
        // but refused. Length and read failures give -4. A failing close gives 0, as the count is
        // complete by then.
        struct Case {
            Op op;
            int error;
            int16_t want;  // the error when the fault is met
        } cases[] = {
            {Op::open, pc::dos_err_file_not_found, -2},
            {Op::open, pc::dos_err_path_not_found, -2},
            {Op::open, pc::dos_err_access_denied, -3},
            {Op::open, pc::dos_err_too_many_open, -3},
            {Op::length, pc::dos_err_invalid_handle, -4},
            {Op::read, pc::dos_err_read_fault, -4},
            {Op::read, pc::dos_err_not_ready, -4},
            {Op::close, pc::dos_err_invalid_handle, 0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(faults::op_name(c.op)) + " error " + std::to_string(c.error) +
                         (non_blank ? ", non-blank lines" : ", all lines"));
            long met = each_error(c.op, c.error, [&](long nth) {
                int16_t e = 1;
                uint16_t n = count_lines("C:\\T\\FILE.TXT", non_blank, &e);
                bool reached = faults::calls(c.op) >= nth;
                EXPECT_EQ(e, reached ? c.want : 0) << "call " << nth;
                // A count and an error exclude each other: whenever the error is set the count
                // must be 0, so that a partial number cannot be taken for the real one.
                EXPECT_EQ(n, e ? 0 : lines) << "call " << nth;
                EXPECT_EQ(data("C:\\T\\FILE.TXT"), text);
            });
            // Without this, a kind of call that count_lines does not make would pass unnoticed,
            // since the single undisturbed run satisfies all the checks above.
            EXPECT_GT(met, 0);
        }
    }
}

TEST_F(TextFaults, ACountOfAFileCutShortCountsTheLinesThatWereRead) {
    const std::string text = text_lines(12000);
    setup = [&] { put("C:\\T\\FILE.TXT", text); };
    // The cuts stand for an emptied file, an end inside the first buffer and an end inside the
    // second: with buffers of 30,720 bytes, 40000 lies between 30,720 and 61,440.
    for (long long cut : {0LL, 100LL, 40000LL}) {
        long long pos = 0;  // where the reader stood when the file was cut
        long met = each_call(
            Op::read,
            [&](long nth) {
                faults::after(Op::read, nth, [&, cut](int h) {
                    // Moving by 0 from origin 1, the current position, only asks where the reader
                    // stands. The call goes to the simulated file operations directly and not
                    // through the machine with the faults.
                    pos = pc::sim::files_ops.seek(pc::sim_machine(), h, 0, 1);
                    // The smaller of the two sizes is used so that the file can shrink but not
                    // grow.
                    vfs::handle_node(h)->data.resize(
                        std::min(static_cast<size_t>(cut), text.size()));
                });
            },
            [&](long nth) {
                int16_t e = 1;
                uint16_t n = count_lines("C:\\T\\FILE.TXT", 0, &e);
                // In the undisturbed run the file was not cut and pos still belongs to the run
                // before, so there is nothing to compare.
                if (faults::calls(Op::read) < nth) return;
                // The reader has seen the bytes up to where it stood, and those
                // up to the new end when that lies beyond.
                faults::clear();
                // If the first read ended at 30,720, a cut to 100 leaves all 30,720 bytes seen,
                // while a cut to 40000 lets the reader go on to byte 40000. The larger of cut and
                // pos covers both. The expected answer then comes from counting an intact file
                // with just those bytes, error value included.
                put("C:\\T\\SEEN.TXT", text.substr(0, static_cast<size_t>(std::max(cut, pos))));
                int16_t e_seen = 1;
                uint16_t want = count_lines("C:\\T\\SEEN.TXT", 0, &e_seen);
                std::string how =
                    "cut to " + std::to_string(cut) + " after read " + std::to_string(nth);
                EXPECT_EQ(e, e_seen) << how;
                EXPECT_EQ(n, want) << how;
                EXPECT_EQ(data("C:\\T\\FILE.TXT"), text.substr(0, static_cast<size_t>(cut))) << how;
            });
        EXPECT_GT(met, 0);
    }
}

// --- save_struct_to_exe ---------------------------------------------------------

struct Values {
    // Twelve characters and the closing zero. The id is what the search looks for, so old and new
    // values must carry the same one.
    char id[13];
    char x[21];
    int16_t y;
};
// 13 + 21 + 2 bytes, with no padding. Padding would have no defined value, and these tests compare
// the images byte by byte; the number 36 is also written out in calls and messages below.
static_assert(sizeof(Values) == 36);

constexpr const char* exe = "C:\\PROGRAM.EXE";
// Byte 8123, so a search with a 4000-byte buffer has to go through two blocks without a match
// first. The structure ends at byte 8158, well inside the 11000 bytes of the image.
constexpr long id_at = 4000 * 2 + 123;  // in the third block of 4000

std::string exe_image(const Values& v) {
    // The first bytes are split into two literals because the E of ELF is a hex digit and would
    // otherwise become part of the escape. The filler repeats the alphabet in order, so the id,
    // whose letters do not follow each other that way, occurs only at id_at. The replacement keeps
    // the length at 11000.
    std::string s =
        "\x7f"
        "ELF"s;
    for (size_t i = s.size(); i < 11000; ++i) s += static_cast<char>('a' + i % 26);
    s.replace(id_at, sizeof v, reinterpret_cast<const char*>(&v), sizeof v);
    return s;
}

// Keeps both complete images of the executable, before and after a save, so that a test can
// compare the whole file and not just the 36 bytes of the structure.
class SaveFaults : public FaultsTest {
  protected:
    void SetUp() override {
        old_values = Values{"oneflewovert", "ABC", 123};
        new_values = Values{"oneflewovert", "NEW VALUE", -42};
        old_image = exe_image(old_values);
        new_image = exe_image(new_values);
        // Assigned after old_image is built and before the base SetUp, which runs it at once.
        setup = [this] { put(exe, old_image); };
        FaultsTest::SetUp();
    }
    // Saves a copy, so new_values stays as it is for later comparisons whatever the call does with
    // its argument. The work buffer of 4000 bytes sets the block size that id_at is chosen for.
    // The id passed is the one inside the structure itself.
    int save() {
        static char work[4000];
        Values v = new_values;
        return save_struct_to_exe(exe, &v, sizeof v, v.id, work, sizeof work);
    }
    // The executable holds its old bytes or its new ones, whole.
    void expect_whole(const std::string& how) {
        // Both images have the same length, so an equal size with other contents means mixed
        // bytes, and any other size means the file was cut or grew.
        std::string now = data(exe);
        EXPECT_TRUE(now == old_image || now == new_image)
            << how << ": the executable is " << now.size() << " bytes, "
            << (now.size() == old_image.size() ? "a mix of old and new" : "cut or grown");
    }
    Values old_values, new_values;
    std::string old_image, new_image;
};

TEST_F(SaveFaults, EachFailingCallGivesItsCodeAndTheExecutableStaysWhole) {
    ASSERT_EQ(save(), 0);
    ASSERT_EQ(data(exe), new_image);
    // The code tells the stage: -3 for opening, -4 for reading, -7 for everything concerned with
    // writing back, which includes the seek and the close.
    struct Case {
        Op op;
        int error;
        int want;  // the result when the fault is met
    } cases[] = {
        {Op::open, pc::dos_err_file_not_found, -3}, {Op::open, pc::dos_err_access_denied, -3},
        {Op::open, pc::dos_err_too_many_open, -3},  {Op::read, pc::dos_err_read_fault, -4},
        {Op::read, pc::dos_err_not_ready, -4},      {Op::seek, pc::dos_err_function, -7},
        {Op::write, pc::dos_err_write_protect, -7}, {Op::write, pc::dos_err_not_ready, -7},
        {Op::close, pc::dos_err_access_denied, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(faults::op_name(c.op)) + " error " + std::to_string(c.error));
        long met = each_error(c.op, c.error, [&](long nth) {
            int r = save();
            bool reached = faults::calls(c.op) >= nth;
            EXPECT_EQ(r, reached ? c.want : 0) << "call " << nth;
            expect_whole("call " + std::to_string(nth));
            // Before the write, a failure leaves the file as it was.
            if (r == -3 || r == -4 || (r == -7 && c.op != Op::close)) {
                EXPECT_EQ(data(exe), old_image) << "call " << nth;
            }
            if (r == 0) {
                EXPECT_EQ(data(exe), new_image);
            }
        });
        EXPECT_GT(met, 0);
    }
}

TEST_F(SaveFaults, AShortWriteLeavesTheOldStructureNotAMix) {
    // Old and new values agree in the 13 bytes of the id, so keeping 0, 1 or 12 bytes puts nothing
    // different into the file. Keeping 35 brings in the changed x and part of y, and is the case
    // where a mix would show.
    for (long long keep : {0LL, 1LL, 12LL, 35LL}) {
        fresh();
        faults::short_write(1, keep);
        int r = save();
        EXPECT_EQ(r, -7) << "a write of " << keep << " of 36 bytes";
        expect_whole("a write of " + std::to_string(keep) + " of 36 bytes");
    }
}

TEST_F(SaveFaults, AnExecutableCutShortWhileItIsSearched) {
    // The cuts empty the file, end it in the first block, end it in the second block, and end it
    // at byte 8133, ten bytes into the structure itself.
    for (long long cut : {0LL, 36LL, 4100LL, id_at + 10LL}) {
        long met = each_call(
            Op::read, [&](long nth) { faults::shrink_after_read(nth, cut); },
            [&](long nth) {
                int r = save();
                std::string how =
                    "cut to " + std::to_string(cut) + " after read " + std::to_string(nth);
                // What stayed keeps its old bytes; a structure found before the cut
                // is written where it was found.
                std::string want = old_image.substr(0, static_cast<size_t>(cut));
                if (faults::calls(Op::read) < nth) {
                    want = new_image;
                } else if (r == 0) {
                    // Writing beyond the end of the shortened file fills the gap with zeros. With
                    // a cut to 4100 the file becomes 8159 bytes: 4100 old ones, zeros up to 8122,
                    // then the 36 new ones. With a cut to 8133 there is no gap, and the
                    // structure's lost tail is written again.
                    want.resize(std::max(want.size(), static_cast<size_t>(id_at) + sizeof(Values)),
                                '\0');
                    want.replace(id_at, sizeof(Values), new_image.substr(id_at, sizeof(Values)));
                } else {
                    // The only failure accepted here is -5, and then the file must hold just what
                    // the cut left of it.
                    EXPECT_EQ(r, -5) << how;
                }
                EXPECT_EQ(data(exe), want) << how;
            });
        EXPECT_GT(met, 0);
    }
}

// --- find_id_in_exe and write_struct_at (the converter's older pair) -----------

TEST_F(SaveFaults, OlderSearchAnswersNotFoundWhenItCannotReadAndWriteIsSilentButClean) {
    static char work[4096];
    // The length 12 leaves out the closing zero of the id; 36 is the size of the structure. The
    // position found is used for all the writes further down, hence the ASSERT after it.
    const int32_t found = older::find_id_in_exe(exe, work, sizeof work, "oneflewovert", 12, 36);
    ASSERT_EQ(found, id_at);
    const OpError finds[] = {
        {Op::open, pc::dos_err_file_not_found},  {Op::open, pc::dos_err_access_denied},
        {Op::read, pc::dos_err_read_fault},      {Op::read, pc::dos_err_not_ready},
        {Op::close, pc::dos_err_invalid_handle},
    };
    for (const OpError& e : finds) {
        SCOPED_TRACE(std::string("find, ") + faults::op_name(e.op) + " error " +
                     std::to_string(e.error));
        long met = each_error(e.op, e.error, [&](long nth) {
            int32_t at = older::find_id_in_exe(exe, work, sizeof work, "oneflewovert", 12, 36);
            bool reached = faults::calls(e.op) >= nth;
            // A failed open or read gives -1, the same answer for each error code. A failed close
            // does not take back a position already found.
            EXPECT_EQ(at, reached && e.op != Op::close ? -1 : found) << "call " << nth;
            EXPECT_EQ(data(exe), old_image);
        });
        EXPECT_GT(met, 0);
    }
    const OpError writes[] = {
        {Op::open, pc::dos_err_access_denied}, {Op::open, pc::dos_err_too_many_open},
        {Op::seek, pc::dos_err_function},      {Op::write, pc::dos_err_write_protect},
        {Op::write, pc::dos_err_not_ready},    {Op::close, pc::dos_err_access_denied},
    };
    for (const OpError& e : writes) {
        SCOPED_TRACE(std::string("write, ") + faults::op_name(e.op) + " error " +
                     std::to_string(e.error));
        long met = each_error(e.op, e.error, [&](long nth) {
            // The call gives no result to check, so the contents of the file are the only
            // evidence.
            older::write_struct_at(exe, found, &new_values, sizeof new_values);
            // A failing close is counted as not reached because the new bytes are already in the
            // file by then; a failing open, seek or write must leave every old byte.
            bool reached = faults::calls(e.op) >= nth && e.op != Op::close;
            EXPECT_EQ(data(exe), reached ? old_image : new_image) << "call " << nth;
        });
        EXPECT_GT(met, 0);
    }
    // A write cut short keeps what reached the file, and nothing beyond the block.
    for (long long keep : {0LL, 5LL, 35LL}) {
        fresh();
        faults::short_write(1, keep);
        older::write_struct_at(exe, found, &new_values, sizeof new_values);
        std::string want = old_image;
        // The first keep bytes are new and the rest stay old. With keep at 35 only the last byte
        // of y is still the old one. Unlike save_struct_to_exe, this function is expected to leave
        // such a mix behind.
        want.replace(id_at, static_cast<size_t>(keep), new_image.substr(id_at, keep));
        EXPECT_EQ(data(exe), want) << "a write of " << keep << " of 36 bytes";
    }
}

// --- file_stamp_set_all (stampit's stamping) -----------------------------------

constexpr uint16_t old_date = (11 << 9) | (4 << 5) | 9;  // 1991-04-09
// A DOS time holds the hour from bit 11, the minute from bit 5 and the seconds in units of two
// below that.
constexpr uint16_t old_time = (5 << 11);                 // 05:00:00

struct Entry {
    const char* name;
    int attr;
    bool stamped;  // by the default filter
};
// The order matters: the files are created in it, and the tests expect the walk to meet and stamp
// them in it. It is not alphabetical, so a sorted walk would be noticed. Hidden entries and
// directories are left alone, read-only and system files are stamped, which makes five.
const Entry stamp_entries[] = {
    {"A.TXT", vfs::attr_archive, true},
    {"H.TXT", vfs::attr_hidden, false},
    {"B.TXT", vfs::attr_archive, true},
    {"R.TXT", vfs::attr_readonly, true},
    {"D.TXT", vfs::attr_directory, false},
    {"S.TXT", vfs::attr_system, true},
    {"C.TXT", 0, true},
};

class StampFaults : public FaultsTest {
  protected:
    void SetUp() override {
        setup = [] {
            // Each file contains its own name, which lets changed see that stamping did not touch
            // the contents. OTHER.DAT does not match *.TXT and must keep its old stamp.
            for (const Entry& e : stamp_entries)
                put("C:\\WORK\\"s + e.name, e.name, e.attr, old_date, old_time);
            put("C:\\WORK\\OTHER.DAT", "other", vfs::attr_archive, old_date, old_time);
        };
        FaultsTest::SetUp();
    }
    // Stamps C:\WORK\*.TXT with the date and/or the time below.
    int stamp(bool with_date, bool with_time) {
        char path[] = "C:\\WORK\\*.TXT";
        CalDate d{25, 12, 2001, 0, 0};
        TimeRec t{13, 45, 30, 0, 0, 0};
        // A null date or time asks for that half of the stamp to be kept. The path is a local
        // array because the function takes it as writable text.
        return file_stamp_set_all(path, nullptr, with_date ? &d : nullptr,
                                  with_time ? &t : nullptr, &missed);
    }
    // Filled by each call of stamp; the test of failing stamps reads from it how many files were
    // refused.
    StampMissed missed;
    static constexpr uint16_t new_date = (21 << 9) | (12 << 5) | 25;
    // 13:45:30 in packed form; the last field is 15 because seconds are stored halved. The date
    // above holds the year as 21, counted from 1980.
    static constexpr uint16_t new_time = (13 << 11) | (45 << 5) | 15;
    // The names whose stamps changed, in directory order; and that each
    // changed only the halves asked for.
    std::string changed(bool with_date, bool with_time) {
        // Each name is followed by one space, so the number of spaces in the result is the number
        // of files stamped. An entry that no longer exists is skipped, which the removal test
        // relies on.
        std::string s;
        for (const Entry& e : stamp_entries) {
            const vfs::Node* n = node("C:\\WORK\\"s + e.name);
            if (!n) continue;
            EXPECT_EQ(n->data, e.name);
            bool any = n->date != old_date || n->time != old_time;
            if (!any) continue;
            s += e.name + " "s;
            EXPECT_EQ(n->date, with_date ? new_date : old_date) << e.name;
            EXPECT_EQ(n->time, with_time ? new_time : old_time) << e.name;
        }
        const vfs::Node* other = node("C:\\WORK\\OTHER.DAT");
        EXPECT_TRUE(other->date == old_date && other->time == old_time);
        return s;
    }
};

TEST_F(StampFaults, AFailingCallStampsOnlyWhatItCouldAndCountsWhatItStamped) {
    std::string all;
    for (const Entry& e : stamp_entries)
        if (e.stamped) all += e.name + " "s;
    // Each fault is tried with both halves, the date alone and the time alone, because an
    // operation that changes one half must also preserve the other.
    struct Halves {
        bool date, time;
    } halves[] = {{true, true}, {true, false}, {false, true}};
    struct Case {
        Op op;
        int error;
    } cases[] = {
        {Op::dir_open, pc::dos_err_path_not_found},   {Op::dir_list, pc::dos_err_read_fault},
        {Op::dir_info, pc::dos_err_not_ready},        {Op::dir_info, pc::dos_err_no_more_files},
        {Op::open, pc::dos_err_access_denied},
        {Op::open, pc::dos_err_too_many_open},        {Op::stamp_get, pc::dos_err_invalid_handle},
        {Op::stamp_set, pc::dos_err_access_denied},   {Op::close, pc::dos_err_invalid_handle},
    };
    for (const Halves& h : halves) {
        fresh();
        ASSERT_EQ(stamp(h.date, h.time), 5);
        ASSERT_EQ(changed(h.date, h.time), all);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(faults::op_name(c.op)) + " error " + std::to_string(c.error) +
                         (h.date ? " date" : "") + (h.time ? " time" : ""));
            // A kind of call that stamp does not make in this mode gives one undisturbed run,
            // which has to stamp all five files.
            each_error(c.op, c.error, [&](long nth) {
                int n = stamp(h.date, h.time);
                std::string got = changed(h.date, h.time);
                int stamped = 0;
                for (char ch : got) stamped += ch == ' ';
                if (faults::calls(c.op) < nth) {
                    EXPECT_EQ(n, 5);
                    EXPECT_EQ(got, all);
                    return;
                }
                switch (c.op) {
                    case Op::dir_open:
                    case Op::dir_list:
                        // The walk's own search finds nothing; a failing probe of the
                        // path before it changes nothing.
                        EXPECT_TRUE((n == 0 && got.empty()) || (n == 5 && got == all))
                            << "call " << nth << ": " << n << " " << got;
                        break;
                    case Op::dir_info:
                        // The walk ends: what was stamped is a first part, and counted.
                        EXPECT_EQ(all.compare(0, got.size(), got), 0) << got;
                        // For example, a walk that ends after two files must leave "A.TXT B.TXT "
                        // and answer 2.
                        EXPECT_EQ(n, stamped);
                        break;
                    case Op::open:
                    case Op::stamp_get:
                        // That file is passed over, uncounted, its stamp kept whole.
                        EXPECT_EQ(n, 4) << "call " << nth;
                        EXPECT_EQ(stamped, 4) << got;
                        break;
                    case Op::stamp_set:
                        // A failed stamp is not counted but named; that file keeps its stamp.
                        EXPECT_EQ(n, 4);
                        EXPECT_EQ(stamped, 4) << got;
                        // Looked at only for a refused stamp: exactly one file is refused in each
                        // such run, so the list must hold one entry and nothing from earlier runs.
                        EXPECT_EQ(file_stamp_missed_count(&missed), 1);
                        break;
                    default:  // close
                        // The stamp is in place before the file is closed, so a failing close
                        // neither undoes it nor lowers the count.
                        EXPECT_EQ(n, 5);
                        EXPECT_EQ(got, all);
                }
            });
        }
    }
}

TEST_F(StampFaults, AFileRemovedDuringTheWalkIsPassedOver) {
    // Removed after the nth search call: a name not reached yet is never
    // stamped, one already stamped keeps its stamp; no other file is lost.
    for (const char* gone : {"B.TXT", "C.TXT", "A.TXT"}) {
        for (Op op : {Op::dir_list, Op::dir_info}) {
            each_call(
                op, [&](long nth) { faults::remove_after(op, nth, "C:\\WORK\\"s + gone); },
                [&](long nth) {
                    int n = stamp(true, true);
                    if (faults::calls(op) < nth) return;
                    std::string got = changed(true, true);
                    std::string rest;
                    for (const Entry& e : stamp_entries)
                        if (e.stamped && std::strcmp(e.name, gone) != 0) rest += e.name + " "s;
                    // Every other file is stamped; the one that went counts only
                    // when it was stamped before it went.
                    EXPECT_EQ(got, rest) << gone << " after call " << nth;
                    // The removed file no longer shows in changed, so only the answer can tell
                    // whether it was stamped first: 5 if it was, 4 if not.
                    EXPECT_TRUE(n == 4 || n == 5) << gone << " after call " << nth << ": " << n;
                    // Makes sure the removal really took place, as otherwise the checks above
                    // would mean little.
                    EXPECT_EQ(node("C:\\WORK\\"s + gone), nullptr);
                    // Goes over all entries, also the hidden one and the directory that are not
                    // stamped: only the chosen file may have gone.
                    for (const Entry& e : stamp_entries)
                        if (std::strcmp(e.name, gone) != 0) {
                            EXPECT_NE(node("C:\\WORK\\"s + e.name), nullptr) << e.name;
                        }
                });
        }
    }
}

// --- file_list_matches (flagscan's search) -------------------------------------

class FindFaults : public FaultsTest {
  protected:
    void SetUp() override {
        // Files 3, 7 and 11 are hidden. With the directory SUB that leaves ten entries for the
        // listing.
        setup = [] {
            put("C:\\LIST\\SUB", "", vfs::attr_directory);
            for (int i = 0; i < 12; ++i)
                put("C:\\LIST\\F" + std::to_string(i) + ".TXT", "x",
                    i % 4 == 3 ? vfs::attr_hidden : vfs::attr_archive);
        };
        FaultsTest::SetUp();
    }
    std::vector<std::string> list(int* count) {
        // The table has room for 100 entries, far more than are created, and the loop below stays
        // inside it even if a larger count came back.
        static FileEntry table[100];
        char spec[] = "!HSV";
        *count = file_list_matches("C:\\LIST\\*.*", spec, table);
        std::vector<std::string> names;
        for (int i = 0; i < *count && i < 100; ++i) names.push_back(table[i].name);
        return names;
    }
};

TEST_F(FindFaults, ASearchFailingMidWalkListsAFirstPartOfTheEntries) {
    int all_count;
    const std::vector<std::string> all = list(&all_count);
    ASSERT_EQ(all_count, 10);  // SUB and the nine files that are not hidden
    for (int error : {pc::dos_err_not_ready, pc::dos_err_no_more_files, pc::dos_err_read_fault}) {
        for (Op op : {Op::dir_open, Op::dir_list, Op::dir_info}) {
            SCOPED_TRACE(std::string(faults::op_name(op)) + " error " + std::to_string(error));
            long met = each_error(op, error, [&](long nth) {
                int n;
                std::vector<std::string> got = list(&n);
                // Has to come before the comparison, which takes the first n names of all: a
                // larger n would run past the end of that list.
                ASSERT_LE(n, all_count);
                EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + n), got)
                    << "call " << nth;
                // When the search cannot be opened or listed there is nothing to show at all. A
                // failing dir_info may come after some entries, so for it any first part is
                // accepted.
                if (op != Op::dir_info && faults::calls(op) >= nth) {
                    EXPECT_EQ(n, 0);
                }
            });
            EXPECT_GT(met, 0);
        }
    }
}

TEST_F(FindFaults, AnEntryVanishingDuringTheWalkIsNotListed) {
    int all_count;
    const std::vector<std::string> all = list(&all_count);
    // F11.TXT is hidden and not listed in the first place, so for it all and rest are equal and
    // its removal must change nothing. The others are an early file, one in the middle and the
    // directory.
    for (const std::string& gone : {"F0.TXT"s, "F5.TXT"s, "F11.TXT"s, "SUB"s}) {
        each_call(
            Op::dir_info,
            [&](long nth) { faults::remove_after(Op::dir_info, nth, "C:\\LIST\\" + gone); },
            [&](long nth) {
                int n;
                std::vector<std::string> got = list(&n);
                std::vector<std::string> rest;
                for (const std::string& s : all)
                    if (s != gone) rest.push_back(s);
                // Listed when it was reached before it went, else left out.
                if (n == all_count) {
                    EXPECT_EQ(got, all) << gone << " after " << nth;
                } else {
                    EXPECT_EQ(got, rest) << gone << " after " << nth;
                }
            });
    }
}

// --- screen-image files ----------------------------------------------------------

class ImageFaults : public FaultsTest {
  protected:
    // Painting comes after the base SetUp because that resets the simulated machine. The tests
    // paint again inside their bodies, since fresh resets it before each run.
    void SetUp() override {
        FaultsTest::SetUp();
        paint();
    }
    static unsigned char* mem() { return pc::video_memory(pc::video_seg_colour); }
    // Fills 25 rows of 80 cells, a character byte followed by an attribute byte. The attribute is
    // the row number plus one and the character changes with the cell, so text copied to the wrong
    // place shows. Cell 81, in the second row and second column, gets 'r' with attribute 2.
    static void paint() {
        for (int i = 0; i < 4000; i += 2) {
            mem()[i] = static_cast<unsigned char>('!' + (i / 2) % 90);
            mem()[i + 1] = static_cast<unsigned char>(i / 160 + 1);
        }
    }
    // The length is given explicitly, so the copy is the raw 4000 bytes and does not end at a zero
    // byte.
    static std::string screen() { return std::string(reinterpret_cast<char*>(mem()), 4000); }
};

TEST_F(ImageFaults, SavingAnswersMinusOneForEveryFailingCall) {
    const std::string before = "previous contents of the image file, longer than the image";
    const OpError cases[] = {
        {Op::open, pc::dos_err_access_denied},  {Op::create, pc::dos_err_write_protect},
        {Op::write, pc::dos_err_write_protect}, {Op::write, pc::dos_err_not_ready},
        {Op::close, pc::dos_err_not_ready},
    };
    for (bool exists : {false, true}) {
        setup = [&] {
            // Without BOX.SCR, the other file still gives the directory an entry, so the save
            // meets an existing directory but no image.
            if (exists)
                put("C:\\IMG\\BOX.SCR", before);
            else
                put("C:\\IMG\\KEEP", "");
        };
        for (const OpError& c : cases) {
            SCOPED_TRACE(std::string(faults::op_name(c.op)) + (exists ? ", over a file" : ", new"));
            // A kind of call not made in this state of the disk gives one undisturbed run, which
            // must answer 0; that is why the number of runs is not checked.
            each_error(c.op, c.error, [&](long nth) {
                paint();
                int r = screen_file_save(2, 5, 10, 3, "C:\\IMG\\BOX.SCR");
                bool reached = faults::calls(c.op) >= nth;
                EXPECT_EQ(r, reached ? -1 : 0) << "call " << nth;
                std::string now = data("C:\\IMG\\BOX.SCR");
                // An existing file is written from its start, never shortened.
                if (exists) {
                    EXPECT_GE(now.size(), before.size());
                }
                if (r == 0) {
                    // An image begins with its width and height, here 10 columns and 3 rows.
                    EXPECT_EQ(now.substr(0, 2), "\x0A\x03");
                }
            });
            // Short writes: the failure is seen.
            for (long k = 1; k <= 4; ++k) {
                fresh();
                paint();
                faults::short_write(k, 1);
                EXPECT_EQ(screen_file_save(2, 5, 10, 3, "C:\\IMG\\BOX.SCR"), -1) << "write " << k;
            }
        }
    }
}

TEST_F(ImageFaults, LoadingAnswersItsCodeAndKeepsTheRowsAlreadyCopied) {
    const int rows = 6, columns = 12, top = 4, left = 20;
    // Two size bytes, 12 columns and 6 rows, then 24 bytes for each row. Every row has its own
    // letter, so the comparison shows exactly which rows reached the screen.
    std::string image = "\x0C\x06"s;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) image += static_cast<char>('a' + r) + "\x70"s;
    setup = [&] { put("C:\\IMG\\BOX.SCR", image); };
    struct Case {
        Op op;
        int error;
        // The first read fetches the size and later ones the rows, which is why the same read
        // error has two results. A failing close still answers 0, as the picture is already on the
        // screen.
        int want_first, want_later;  // the result when the fault is met at call 1, later
    } cases[] = {
        {Op::open, pc::dos_err_file_not_found, image_not_found, image_not_found},
        {Op::open, pc::dos_err_path_not_found, image_not_found, image_not_found},
        {Op::open, pc::dos_err_access_denied, image_cannot_open, image_cannot_open},
        {Op::open, pc::dos_err_too_many_open, image_cannot_open, image_cannot_open},
        {Op::read, pc::dos_err_read_fault, image_no_size, image_read_failed},
        {Op::read, pc::dos_err_not_ready, image_no_size, image_read_failed},
        {Op::close, pc::dos_err_invalid_handle, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(faults::op_name(c.op)) + " error " + std::to_string(c.error));
        long met = each_error(c.op, c.error, [&](long nth) {
            paint();
            const std::string painted = screen();
            int r = screen_file_load(top, left, "C:\\IMG\\BOX.SCR");
            bool reached = faults::calls(c.op) >= nth;
            EXPECT_EQ(r, !reached ? 0 : nth == 1 ? c.want_first : c.want_later) << "call " << nth;
            EXPECT_EQ(data("C:\\IMG\\BOX.SCR"), image);
            // Rows before the failing read are copied, the rest of the screen is as it was.
            int copied = r == 0 ? rows : c.op == Op::read ? static_cast<int>(nth) - 2 : 0;
            if (copied < 0) copied = 0;
            std::string want = painted;
            // The row y of the image starts at byte 2 + 24y of the file and goes to screen byte (4
            // + y) * 160 + 40, so the first row lands at 680. Everything outside these 24-byte
            // stretches must still be as painted.
            for (int y = 0; y < copied; ++y)
                want.replace(static_cast<size_t>((top + y) * 160 + left * 2), columns * 2,
                             image.substr(2 + static_cast<size_t>(y) * columns * 2, columns * 2));
            EXPECT_EQ(screen(), want) << "call " << nth;
        });
        EXPECT_GT(met, 0);
    }
    // Cut short after a read: the row that is missing is a failed read.
    for (long long cut : {1LL, 2LL, 30LL, 40LL}) {
        each_call(
            Op::read, [&](long nth) { faults::shrink_after_read(nth, cut); },
            [&](long nth) {
                // One read for the size and one for each of the six rows make seven, so nth
                // greater than 6 means that everything had been read when the file shrank.
                int r = screen_file_load(top, left, "C:\\IMG\\BOX.SCR");
                if (faults::calls(Op::read) < nth) return;
                // Every cut lies inside the image: only a cut after the
                // last read leaves a whole image behind the reader.
                EXPECT_EQ(r, nth > rows ? 0 : image_read_failed)
                    << "cut to " << cut << " after read " << nth;
            });
    }
}

// The companion file services: a wipe keeps the file's length whatever
// fails, and a check that cannot read the file says so.
TEST_F(ImageFaults, WipeAndCheckReportFailingCalls) {
    std::string bytes;
    // The values run through 0 to 250 in a scattered order, so nearly all bytes differ from the
    // zeros of a wiped file, and some are above 127, which matters for the signed sum below.
    for (int i = 0; i < 10000; ++i) bytes += static_cast<char>(i * 7 % 251);
    setup = [&] { put("C:\\IMG\\SECRET.DAT", bytes); };
    static std::uint8_t buffer[4096];
    const OpError wipes[] = {
        {Op::open, pc::dos_err_access_denied},  {Op::length, pc::dos_err_invalid_handle},
        {Op::write, pc::dos_err_write_protect}, {Op::write, pc::dos_err_not_ready},
        {Op::close, pc::dos_err_not_ready},
    };
    for (const OpError& c : wipes) {
        SCOPED_TRACE(std::string("wipe, ") + faults::op_name(c.op));
        long met = each_error(c.op, c.error, [&](long nth) {
            int r = file_wipe("C:\\IMG\\SECRET.DAT", buffer, sizeof buffer);
            bool reached = faults::calls(c.op) >= nth;
            EXPECT_EQ(r, reached ? -1 : 0) << "call " << nth;
            std::string now = data("C:\\IMG\\SECRET.DAT");
            // Stops this run's checks when the length is wrong, as comparing the contents would
            // then tell nothing more.
            ASSERT_EQ(now.size(), bytes.size()) << "call " << nth;
            // A failing close comes after all the zeros are written. A failing write may leave the
            // file partly wiped, so for it only the length is checked.
            if (!reached || c.op == Op::close) {
                EXPECT_EQ(now, std::string(bytes.size(), '\0')) << "call " << nth;
            }
            // Nothing has been written yet when opening or measuring the file fails, so every byte
            // must still be there.
            if (r == -1 && (c.op == Op::open || c.op == Op::length)) {
                EXPECT_EQ(now, bytes) << "call " << nth;
            }
        });
        EXPECT_GT(met, 0);
    }
    // With a 4096-byte buffer, 10000 bytes are wiped in three writes of 4096, 4096 and 1808 bytes,
    // and each is cut short in turn.
    for (long k = 1; k <= 3; ++k) {
        fresh();
        faults::short_write(k, 100);
        EXPECT_EQ(file_wipe("C:\\IMG\\SECRET.DAT", buffer, sizeof buffer), -1) << "write " << k;
        EXPECT_EQ(data("C:\\IMG\\SECRET.DAT").size(), bytes.size()) << "write " << k;
    }

    // The sum of the bytes at 0, 3, 6 ... of each block of the buffer's size.
    uint16_t sum = 0;
    // The step of three starts again at each block. The first block ends with byte 4095, and the
    // next byte added is 4096, not 4098. Bytes count as signed, so 250 adds -6, and the sum wraps
    // at 16 bits. A buffer of another size would give another sum.
    for (size_t b = 0; b < bytes.size(); b += sizeof buffer)
        for (size_t i = b; i < std::min(bytes.size(), b + sizeof buffer); i += 3)
            sum = static_cast<uint16_t>(sum + static_cast<signed char>(bytes[i]));
    const std::string read_error = "Error when attempting to read file C:\\IMG\\SECRET.DAT";
    struct Case {
        Op op;
        int error;
        int want;
        std::string message;  // when the fault is met
    } checks[] = {
        {Op::open, pc::dos_err_access_denied, 1, ""},
        {Op::length, pc::dos_err_invalid_handle, 0, read_error},
        {Op::read, pc::dos_err_read_fault, 0, read_error},
        {Op::close, pc::dos_err_invalid_handle, 1, ""},
    };
    for (const Case& c : checks) {
        SCOPED_TRACE(std::string("check, ") + faults::op_name(c.op));
        long met = each_error(c.op, c.error, [&](long nth) {
            // Not initialised, so the comparison below also requires file_check to store an empty
            // text when it has nothing to report.
            char message[file_check_message_size];
            int r = file_check("C:\\IMG\\SECRET.DAT", buffer, sizeof buffer, 10000, sum, message);
            bool reached = faults::calls(c.op) >= nth;
            EXPECT_EQ(r, reached ? c.want : 1) << "call " << nth;
            EXPECT_EQ(message, reached ? c.message : "") << "call " << nth;
            EXPECT_EQ(data("C:\\IMG\\SECRET.DAT"), bytes);
        });
        EXPECT_GT(met, 0);
    }
}

}  // namespace
