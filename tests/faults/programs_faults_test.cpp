// The programs run on a simulated machine whose file and search calls fail
// (TOOLKIT_FAULTS), the fault at each call in turn.  What a program prints
// is checked against its documented messages for the results that the same
// library operations give, in this process, under the same fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/faults.h"
#include "platform/files.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"
#include "platform/sim/vfs.h"
#include "tests/support/run.h"
#include "toolkit/dos/file_find.h"
#include "toolkit/dos/file_stamp.h"
#include "toolkit/dos/path_normalize.h"
#include "toolkit/dos/path_status.h"
#include "toolkit/dos/save_struct.h"
#include "toolkit/dos/text_file_tally.h"

namespace {

using namespace std::string_literals;
using pc::faults::Op;
namespace faults = pc::faults;
using testsupport::program;
using testsupport::run;
using testsupport::RunOptions;

// Upper bound on N for the loops that fail the Nth call. They normally end much sooner, at the
// first N that this process's own run does not reach.
constexpr long max_runs = 60;

// A value of a machine description: every byte that is not a plain letter
// or digit written as an escape, so blanks and zeros survive.
std::string escaped(const std::string& bytes) {
    // For example "row0\r\n" becomes row0\x0D\x0A, so a line break inside a file's data cannot end
    // the description line that holds it.
    std::string s;
    // Bytes are taken as unsigned so that one above 0x7F prints as two hex digits; a negative char
    // would widen to an int with eight.
    for (unsigned char c : bytes) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            s += static_cast<char>(c);
        } else {
            // Room for the four characters of one escape and the terminating zero.
            char e[5];
            std::snprintf(e, sizeof e, "\\x%02X", c);
            s += e;
        }
    }
    return s;
}

// The simulated machine in this process, set up as the description sets up
// the machine of the program, with the same fault armed.
class ProgramFaults : public ::testing::Test {
  protected:
    // The fault layer sits over the simulated machine, so the library calls made in this process
    // are counted and can be made to fail.
    void SetUp() override { pc::machine_use(faults::machine_over(pc::sim_machine())); }
    void TearDown() override {
        faults::clear();
        pc::machine_use(pc::sim_machine());
    }
    // The same text goes two ways: to a file whose path the program receives, and into desc_text,
    // which here() replays in this process. The fixed clock keeps both sides on one date and time.
    void machine(const std::string& lines) {
        desc_text = "clock.date = 1991-12-25\nclock.time = 12:00:00\n" + lines;
        desc = dir.write("machine.txt", desc_text);
    }
    // This process's machine as the description makes it, the fault armed.
    void here(const std::string& fault) {
        // Each run needs a fresh machine, since the run before may have stamped, rewritten or
        // removed files.
        pc::sim::reset();
        char why[300];
        std::string rest = desc_text;
        for (size_t at = 0; at < rest.size();) {
            size_t nl = rest.find('\n', at);
            // When the last line has no line feed, nl is npos; the oversized count then takes the
            // rest of the text, and the next statement ends the loop.
            std::string line = rest.substr(at, nl - at);
            at = nl == std::string::npos ? rest.size() : nl + 1;
            // The split is at the first " = ", so "file.C:\NOTES.TXT = data=abc" gives the key
            // "file.C:\NOTES.TXT" and the value "data=abc". Lines without the separator are
            // skipped.
            size_t eq = line.find(" = ");
            if (eq == std::string::npos) continue;
            ASSERT_EQ(pc::sim::configure(line.substr(0, eq).c_str(), line.substr(eq + 3).c_str(),
                                         why, sizeof why),
                      0)
                << why;
        }
        // An empty fault string arms nothing; the tests use that to check the expected text of a
        // run without faults.
        ASSERT_EQ(faults::configure(fault.c_str(), why, sizeof why), 0) << why;
    }
    // Call machine() first, because desc holds the path of the description it wrote.
    testsupport::RunResult run_with(const std::vector<std::string>& argv,
                                    const std::string& fault) {
        RunOptions o;
        o.env = {"TOOLKIT_MACHINE=" + desc, "TOOLKIT_FAULTS=" + fault};
        return run(argv, o);
    }
    // Runs the program with the fault "op=N:what" for N = 1, 2, ... until
    // this process's run of expect makes fewer than N calls of op; expect
    // answers the output the program must print (and its status).
    void each_call(Op op, const std::string& what, const std::vector<std::string>& argv,
                   const std::function<std::string(int* status)>& expect) {
        // If expect makes two calls of op, N = 1 and N = 2 each fail one of them, and N = 3 meets
        // no fault and ends the loop. That last pass still compares the outputs, so the faultless
        // case is covered too.
        for (long nth = 1; nth <= max_runs; ++nth) {
            std::string fault =
                std::string(faults::op_name(op)) + "=" + std::to_string(nth) + ":" + what;
            here(fault);
            // A status left at -1 means that the exit status is not compared.
            int status = -1;
            std::string want = expect(&status);
            // The count belongs to the run of expect just made in this process; the program runs
            // with its own machine and does not add to it.
            bool reached = faults::calls(op) >= nth;
            auto r = run_with(argv, fault);
            EXPECT_EQ(r.out, want) << fault;
            if (status >= 0) {
                EXPECT_EQ(r.status, status) << fault;
            }
            EXPECT_EQ(r.err, "") << fault;
            if (!reached) return;
        }
        ADD_FAILURE() << faults::op_name(op) << " still called after " << max_runs << " runs";
    }
    testsupport::TempDir dir;
    std::string desc, desc_text;
};

// --- rowtally -------------------------------------------------------------------

// rowtally's documented steps, over this process's machine.
std::string rowtally_expected(const char* name, int* status) {
    // Indexed by the negated error code, so -2 gives "File not found." and -7 the near heap
    // message. Entries 0 and 1 only fill the places that have no message of their own.
    static const char* const count_texts[] = {
        "Unknown error.\n",
        "Unknown error.\n",
        "File not found.\n",
        "Error opening file.\n",
        "Error reading file.\n",
        "File is empty.\n",
        "Number of lines exceeds 65,565.\n",
        "Less than 256 bytes free in near heap.\n",
    };
    // Codes outside -7 to -1 fall back to entry 0, which keeps the index inside the table.
    auto count_text = [&](int16_t e) {
        return e < 0 && e >= -7 ? count_texts[-e] : count_texts[0];
    };
    *status = 1;
    // One read gives the kind and both counts; the messages are those of
    // the kind, then of the non-blank count, then of the count of all.
    TextTally t;
    text_file_tally(name, &t);
    if (t.kind == -2) return "File not found.\n";
    if (t.kind == -1 || t.kind == -3 || t.kind == -4) return "Error with this file.\n";
    if (t.kind != 2) return "This is not a text file.\n";
    if (t.non_blank_error) return count_text(t.non_blank_error);
    char line[200];
    std::snprintf(line, sizeof line, "Non-blank lines in file =%5u\n", t.non_blank);
    std::string out = line;
    // The non-blank line is already in the output at this point, so an error in the count of all
    // lines is printed after it rather than in its place.
    if (t.all_error) return out + count_text(t.all_error);
    std::snprintf(line, sizeof line, "Blank lines in file =    %5u\nTotal lines in file =    %5u\n",
                  static_cast<unsigned>(t.all - t.non_blank), t.all);
    *status = 0;
    return out + line;
}

TEST_F(ProgramFaults, RowtallyPrintsTheDocumentedMessageForEveryFailingCall) {
    // Forty short lines, then a last line of 'x' without a line feed, long
    // enough for three reads of the line counter.
    std::string text;
    // Every fourth line, from i = 2 to 38, holds only a tab and a blank: ten blank lines and
    // thirty rows. The closing line of 'x' makes 31 non-blank lines and 41 in all.
    for (int i = 0; i < 40; ++i)
        text += i % 4 == 2 ? "\t \r\n" : "row" + std::to_string(i) + "\r\n";
    machine("file.C:\\NOTES.TXT = data=" + escaped(text) + " size=70000\n");
    const std::vector<std::string> argv = {program("rowtally"), "C:\\NOTES.TXT"};
    here("");
    int status;
    // The expectation is itself checked against literal text first, so a mistake in it cannot pass
    // just because the program makes the same one.
    ASSERT_EQ(rowtally_expected("C:\\NOTES.TXT", &status),
              "Non-blank lines in file =   31\nBlank lines in file =       10\n"
              "Total lines in file =       41\n");
    struct Case {
        Op op;
        const char* what;
    } cases[] = {
        {Op::open, "2"},   {Op::open, "5"},  {Op::read, "30"},       {Op::seek, "1"},
        {Op::length, "6"}, {Op::close, "6"}, {Op::read, "shrink=0"},
    };
    for (const Case& c : cases)
        each_call(c.op, c.what, argv,
                  [](int* st) { return rowtally_expected("C:\\NOTES.TXT", st); });
}

// --- selfsave ---------------------------------------------------------------------

struct Values {
    // The id takes twelve letters and a zero, and x ends at offset 34, so y is aligned without
    // padding. The bytes of this structure are placed in the image as they stand.
    char id[13];
    char x[21];
    int16_t y;
};

// Turns the result of save_struct_to_exe into the program's closing message; codes without a case,
// such as -1 and -2, give "Unknown error."
std::string selfsave_text(int r) {
    switch (r) {
        case 0:
            return "\nValues saved for next run.\n";
        case -3:
            return "Cannot find .EXE file.\n";
        case -4:
            return "Error when reading .EXE file.\n";
        case -5:
            return "Cannot locate save structure in .EXE file.\n";
        case -6:
            return "File is not an .EXE file.\n";
        case -7:
            return "Cannot write save structure to .EXE file.\n";
        default:
            return "Unknown error.\n";
    }
}

TEST_F(ProgramFaults, SelfsavePrintsTheDocumentedMessageForEveryFailingCall) {
    Values old_v{"oneflewovert", "OLD", 7};
    // The literal is split after \x7f because the E that follows is a hex digit and would be read
    // as part of the escape. The structure starts at offset 64, after 4 + 60 bytes.
    std::string image =
        "\x7f"
        "ELF"s +
        std::string(60, 'z') + std::string(reinterpret_cast<const char*>(&old_v), sizeof old_v) +
        std::string(100, 'q');
    std::string own = "C:\\PROGRAM.EXE";
    char own_path[64];
    // The description has to plant the image under the path that the platform reports as the
    // program's own, so that path is confirmed before it is used.
    ASSERT_EQ(pc::own_exe_path(own_path, sizeof own_path), 0);
    ASSERT_EQ(own, own_path);
    machine("file." + own + " = data=" + escaped(image) + "\nconsole.keys = new\\r42\\r\n");
    // What the program prints before the outcome of the save (the prompts
    // and the echo of the lines typed), from a run without faults.
    const std::string saved = "\nValues saved for next run.\n";
    auto plain = run_with({program("selfsave")}, "");
    ASSERT_EQ(plain.status, 0) << plain.out << plain.err;
    // Without this check a shorter output would make the subtraction below wrap around and substr
    // throw.
    ASSERT_GE(plain.out.size(), saved.size());
    ASSERT_EQ(plain.out.substr(plain.out.size() - saved.size()), saved) << plain.out;
    ASSERT_EQ(plain.out.rfind("The current values are: ABC, 123\n", 0), 0u) << plain.out;
    // The prompts and the echo come before the save, so they are taken as the same in every run;
    // only the text after lead varies with the fault.
    const std::string lead = plain.out.substr(0, plain.out.size() - saved.size());
    auto expect = [&](int* status) {
        static char work[4000];
        // These are the values the program holds once the typed lines "new" and "42" are read,
        // under the same id as the old structure in the image.
        Values v{"oneflewovert", "new", 42};
        int r = save_struct_to_exe(own.c_str(), &v, sizeof v, v.id, work, sizeof work);
        *status = r == 0 ? 0 : 1;
        return lead + selfsave_text(r);
    };
    here("");
    int st;
    ASSERT_EQ(expect(&st), lead + "\nValues saved for next run.\n");
    struct Case {
        Op op;
        const char* what;
    } cases[] = {
        {Op::open, "2"},   {Op::open, "5"},         {Op::read, "30"}, {Op::seek, "1"},
        {Op::write, "19"}, {Op::write, "short=10"}, {Op::close, "5"}, {Op::read, "shrink=20"},
    };
    const std::vector<std::string> argv = {program("selfsave")};
    for (const Case& c : cases) each_call(c.op, c.what, argv, expect);
}

// --- stampit ----------------------------------------------------------------------

// stampit's documented steps from the normalised path on, over this
// process's machine; the lines before the report are left out.
std::string stampit_report(const char* spec, int* status) {
    char arg[80], path[path_size];
    std::snprintf(arg, sizeof arg, "%s", spec);
    int st = path_normalize(arg, path);
    if (st < 0) return *status = 1, "\nInvalid file specification.\n";
    if (!(st & path_exists)) return *status = 3, "\nNo files found.\n";
    CalDate d{25, 12, 1991, 0, 0};
    TimeRec t{10, 30, 0, 0, 0, 0};
    StampMissed missed;
    int n = file_stamp_set_all(path, nullptr, &d, &t, &missed);
    *status = n & 0xFF;
    char out[64];
    if (n > 0)
        std::snprintf(out, sizeof out, "\n%d file%s modified.\n", n, n == 1 ? "" : "s");
    else if (n == 0)
        std::snprintf(out, sizeof out, "\nNo files modified.\n");
    else
        std::snprintf(out, sizeof out, "\nError %d", n);
    std::string report = out;
    // The files matched and not stamped are named after the count.
    for (int i = 0; n >= 0 && i < file_stamp_missed_count(&missed); ++i)
        report += "Not modified: " + std::string(file_stamp_missed(&missed, i)) + "\n";
    return report;
}

TEST_F(ProgramFaults, StampitCountsTheFilesItStampedWhateverFails) {
    // Four files and one directory match *.TXT; a run without faults reports three files modified.
    machine(
        "file.C:\\WORK\\A.TXT = data=a date=1990-01-01\n"
        "file.C:\\WORK\\H.TXT = attrs=HA date=1990-01-01\n"
        "file.C:\\WORK\\B.TXT = attrs=RA date=1990-01-01\n"
        "dir.C:\\WORK\\D.TXT = attrs=D\n"
        "file.C:\\WORK\\C.TXT = attrs=SA date=1990-01-01\n");
    const std::vector<std::string> argv = {program("stampit"), "C:\\WORK\\*.TXT", "12-25-91",
                                           "10:30"};
    here("");
    int st;
    ASSERT_EQ(stampit_report("C:\\WORK\\*.TXT", &st), "\n3 files modified.\n");
    struct Case {
        Op op;
        const char* what;
    } cases[] = {
        {Op::dir_open, "21"},  {Op::dir_info, "21"}, {Op::open, "5"},
        {Op::stamp_set, "5"},  {Op::close, "6"},     {Op::dir_info, "remove=C:\\WORK\\C.TXT"},
    };
    // each_call compares the whole output, but stampit_report covers only its end, so this loop
    // repeats the same scheme and compares the tail.
    for (const Case& c : cases) {
        for (long nth = 1; nth <= max_runs; ++nth) {
            std::string fault =
                std::string(faults::op_name(c.op)) + "=" + std::to_string(nth) + ":" + c.what;
            here(fault);
            int status = -1;
            std::string want = stampit_report("C:\\WORK\\*.TXT", &status);
            bool reached = faults::calls(c.op) >= nth;
            auto r = run_with(argv, fault);
            ASSERT_GE(r.out.size(), want.size()) << fault;
            EXPECT_EQ(r.out.substr(r.out.size() - want.size()), want) << fault << "\n" << r.out;
            EXPECT_EQ(r.status, status) << fault;
            if (!reached) break;
        }
    }
}

// --- flagscan ---------------------------------------------------------------------

// flagscan's documented listing, over this process's machine.
std::string flagscan_expected(const char* path_arg) {
    char path[81], spec[] = "!HSV";
    std::snprintf(path, sizeof path, "%s", path_arg);
    // A null table asks for the count alone. The heading is built from this first search, before
    // the second one fills the table.
    int n = file_list_matches(path, spec, nullptr);
    if (n == 0) return "\nNo files.\n";
    char line[200];
    std::snprintf(line, sizeof line, "\nFiles %s with attributes %s: %d\n", path, spec, n);
    std::string out = line;
    static FileEntry table[100];
    // The second search can find fewer entries than the first, when it fails or an entry has gone,
    // so the listing stops at the smaller number while the heading keeps the first.
    n = std::min(n, file_list_matches_up_to(path, spec, table, 100));
    int counts[6] = {};
    int rows = (n + 3) / 4;
    for (int i = 0; i < 4 * rows; ++i) {
        // Entries run down the columns. Seven entries give two rows: the first shows 0, 2, 4 and
        // 6, the second 1, 3 and 5, and the eighth cell is empty.
        int k = i / 4 + (i % 4) * rows;
        // Each empty cell adds a line feed of its own, so a row with two empty cells at its end
        // gives two.
        if (k >= n) {
            out += "\n";
            continue;
        }
        char flags[7] = {};
        for (int a = 0; a < 6; ++a) {
            // Bit 0 is R and bit 5 is A, so an attribute of 0x21 prints as "R....A".
            bool has = (table[k].attr >> a) & 1;
            flags[a] = has ? "RHSVDA"[a] : '.';
            counts[a] += has;
        }
        std::snprintf(line, sizeof line, "%12s %s%c", table[k].name, flags,
                      (i + 1) % 4 == 0 ? '\n' : ' ');
        out += line;
    }
    for (int a = 0; a < 6; ++a) {
        std::snprintf(line, sizeof line, " %c=%d  ", "RHSVDA"[a], counts[a]);
        out += line;
    }
    return out + "\n";
}

TEST_F(ProgramFaults, FlagscanListsWhatItsSearchesFoundWhenOneFailsOrAnEntryGoes) {
    machine(
        "file.C:\\LIST\\F##.TXT = count=5 attrs=A\n"
        "file.C:\\LIST\\HID.TXT = attrs=HA\n"
        "file.C:\\LIST\\RO.TXT = attrs=RA\n"
        "dir.C:\\LIST\\SUB = attrs=D\n");
    const std::vector<std::string> argv = {program("flagscan"), "C:\\LIST\\*.*"};
    here("");
    std::string whole = flagscan_expected("C:\\LIST\\*.*");
    // The description makes eight entries, five of them from the count; seven pass the attribute
    // filter.
    ASSERT_NE(whole.find(": 7\n"), std::string::npos) << whole;
    struct Case {
        Op op;
        const char* what;
    } cases[] = {
        {Op::dir_open, "21"},
        {Op::dir_list, "21"},
        {Op::dir_info, "21"},
        {Op::dir_info, "remove=C:\\LIST\\F05.TXT"},
        {Op::dir_list, "remove=C:\\LIST\\SUB"},
    };
    for (const Case& c : cases)
        each_call(c.op, c.what, argv, [](int* st) {
            *st = -1;  // the exit status carries no meaning
            return flagscan_expected("C:\\LIST\\*.*");
        });
}

TEST_F(ProgramFaults, AFaultSettingThatCannotBeReadStopsTheProgramBeforeItRuns) {
    machine("file.C:\\NOTES.TXT = data=abc\n");
    for (const char* bad : {"files.bogus=1:3", "files.read=0:30", "files.read=1"}) {
        auto r = run_with({program("rowtally"), "C:\\NOTES.TXT"}, bad);
        EXPECT_EQ(r.status, 2) << bad;
        EXPECT_EQ(r.out, "") << bad;
        EXPECT_EQ(r.err.rfind("TOOLKIT_FAULTS: ", 0), 0u) << bad << ": " << r.err;
        // The same over the host, where --help would be answered otherwise.
        RunOptions o;
        o.env = {"TOOLKIT_FAULTS=" + std::string(bad)};
        auto h = run({program("rowtally"), "--help"}, o);
        EXPECT_EQ(h.status, 2) << bad << " on the host";
        EXPECT_EQ(h.out, "") << bad << " on the host";
        EXPECT_EQ(h.err.rfind("TOOLKIT_FAULTS: ", 0), 0u) << bad << " on the host: " << h.err;
    }
}

}  // namespace
