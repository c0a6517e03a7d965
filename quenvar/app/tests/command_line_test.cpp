// The converter's subcommands run as a user runs them; every expected value
// comes from the reference calculations, not from the program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "quenvar/app/tests/calendar_reference.h"
#include "tests/support/run.h"
#include "tests/support/tmux_pane.h"

namespace {

using namespace reference;

// Links the two day counts used below: M.d.c. plus this number is the Julian day number. 1,872,000
// + 584,283 = 2,456,283, which is 21 December 2012 in the Gregorian calendar.
constexpr int64_t thompson = 584283;

// Puts the program's path in front of the arguments, so callers list only what a user would type
// after the name. Each call is a run of its own, so options given in one case have no effect on
// the next.
testsupport::RunResult quenvar(const std::vector<std::string>& args, const std::string& input = "") {
    std::vector<std::string> argv{testsupport::program("quenvar")};
    argv.insert(argv.end(), args.begin(), args.end());
    testsupport::RunOptions opt;
    opt.input = input;
    return testsupport::run(argv, opt);
}

// Text up to column 43, then "label =" and the number right-aligned in ten
// columns, a blank kept after the equals sign.
std::string labelled(std::string left, const char* label, int64_t n) {
    // resize cuts as well as pads, so a left text longer than 43 characters would lose its end.
    // With the number, 584,283 takes seven characters and gets three blanks; 1,872,000 takes nine
    // and gets one; ten characters or more also get one, which makes the line wider than usual.
    left.resize(43, ' ');
    std::string num = commas(n);
    return left + label + " =" + std::string(num.size() < 10 ? 10 - num.size() : 1, ' ') + num;
}

// The weekday that the command line's results put before a Western date:
// Julian day number 0 was a Monday.
std::string weekday(int64_t jdn) {
    static const char* const names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    return std::string(names[((jdn + 1) % 7 + 7) % 7]) + " ";
}

std::vector<std::string> lines_of(const std::string& s) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < s.size();) {
        // At the last piece without a line end nl is npos, and substr then takes all that is left.
        // A closing line end adds no empty line: "a\n" gives one line.
        size_t nl = s.find('\n', at);
        lines.push_back(s.substr(at, nl - at));
        at = nl == std::string::npos ? s.size() : nl + 1;
    }
    return lines;
}

// The padded form keeps one-digit numbers in line where dates stand in columns, as in
// western_block; running text such as "Tzolkin/haab: 8 Ben 6 Kankin" uses the plain form.
std::string round_text(const Round& r, bool padded = false) {
    char buf[64];
    std::snprintf(buf, sizeof buf, padded ? "%2d %s %2d %s" : "%d %s %d %s", r.tz_number,
                  day_names[r.tz_name], r.haab_day, month_names[r.haab_month]);
    return buf;
}

// The Long count screen's lines of one day, the blank line after them.
std::string long_count_block(int64_t mdc, int64_t correlation = thompson,
                             const char* system = "Tikal") {
    int64_t jdn = mdc + correlation;
    return labelled("L.c. = " + dotted(long_count_of(mdc)), "M.d.c.", mdc) + "\n" +
           labelled("Tzolkin/haab: " + round_text(round_of(mdc)) + " (" + system + ")", "C.n.  ",
                    correlation) +
           "\n" + labelled("Gregorian = " + weekday(jdn) + date_text(gregorian_of(jdn)), "J.d.n.", jdn) +
           "\n" + "Julian = " + weekday(jdn) + date_text(julian_of(jdn)) + "\n\n";
}

TEST(QuenvarCommandLine, LongCountsAcrossAndBeyondTheEra) {
    struct Case {
        const char* entry;
        int64_t mdc;
    } cases[] = {
        {"9.9.16.0.0", 9 * 144000 + 9 * 7200 + 16 * 360},
        {"0.0.0.0.0", 0},
        {"12.19.19.17.19", 1872000 - 1},
        {"13.0.0.0.0", 1872000},
        {"13.0.14.3.13", 1872000 + 14 * 360 + 3 * 20 + 13},
        {"14.0.0.0.0", 14 * 144000},
        {"  20.1.2.3.4 ", 20 * 144000 + 7200 + 2 * 360 + 3 * 20 + 4},
    };
    for (const Case& c : cases) {
        auto r = quenvar({"lc", c.entry});
        EXPECT_EQ(r.status, 0) << c.entry << r.err;
        EXPECT_EQ(r.out, long_count_block(c.mdc)) << c.entry;
        EXPECT_EQ(r.err, "");
    }
    // The published relations themselves.
    EXPECT_EQ(jdn_gregorian(2012, 12, 21) - thompson, 1872000);
    auto r = quenvar({"lc", "13.0.14.3.13"});
    EXPECT_NE(r.out.find("8 Ben 6 Kankin (Tikal)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Gregorian = Mon 21 Dec 2026"), std::string::npos) << r.out;
}

TEST(QuenvarCommandLine, LongCountWithAnOffset) {
    int64_t start = 10 * 144000 + 8 * 7200 + 12 * 360 + 5 * 20 + 7;
    for (const char* off : {"+18980", "+ 18980", "-1", "+1"}) {
        SCOPED_TRACE(off);
        int64_t days = std::stoll(std::string(off).erase(1, off[1] == ' ' ? 1 : 0));
        auto r = quenvar({"lc", "10.8.12.5.7", off});
        ASSERT_EQ(r.status, 0) << r.err;
        int64_t mag = days < 0 ? -days : days;
        std::string first = "L.c. = 10.8.12.5.7" + std::string(days < 0 ? " minus " : " plus ") +
                            commas(mag) + (mag == 1 ? " day" : " days") + "\n";
        EXPECT_EQ(r.out, first + long_count_block(start + days));
    }
    // The worked example: 27 December 1051 (Gregorian).
    auto r = quenvar({"lc", "10.8.12.5.7 +18980"});
    EXPECT_NE(r.out.find("Gregorian = Sat 27 Dec 1051"), std::string::npos);
}

TEST(QuenvarCommandLine, RefusedLongCountsPrintOnlyTheMessage) {
    // Several kinds of refusal are mixed here. 13.0.0.0.0+2147483647 passes the 32-bit range only
    // in the sum, and other entries are too large before adding. The fourth place runs from 0 to
    // 17, so 18 is refused, as is 20 in the third. A shortened count such as 9.9.16 is refused
    // once an offset follows it, although the sequence test takes 1.2.3 without one.
    for (const char* entry : {"0.0.0.0.0+99999999999", "13.0.0.0.0+2147483647", "0.0.0.0.0-1",
                              "0.0.0.0.0+999999999999999999999", "99999999999999999999.0.0.0.0",
                              "1.2.3.18.0", "1.2.20.0.0", "9.9.16+5", "9.9.x.0.0", "abc",
                              "1.2.3.4.5.6", "-1.0.0.0.0"}) {
        auto r = quenvar({"lc", entry});
        // Status 1 means that an entry was refused; misuse of options or arguments gives 2, as
        // BadOptionsAreUsageErrors expects. Standard output must stay empty, so that a script
        // never takes part of an answer for a result.
        EXPECT_EQ(r.status, 1) << entry;
        EXPECT_EQ(r.out, "") << entry;
        EXPECT_EQ(r.err, std::string("quenvar: ") + entry + ": Invalid!\n");
    }
}

TEST(QuenvarCommandLine, ManyRandomLongCountsThroughStandardInput) {
    // The seed is fixed, so runs with the same library draw the same days. Input and expected
    // output are built from the same draw, so the test holds whatever values come out.
    std::mt19937 gen(20261221);
    std::string input, expected;
    for (int i = 0; i < 3000; ++i) {
        int64_t mdc = std::uniform_int_distribution<int64_t>(0, 20 * 144000)(gen);
        input += dotted(long_count_of(mdc)) + "\n";
        expected += long_count_block(mdc);
    }
    auto r = quenvar({"lc", "-"}, input);
    EXPECT_EQ(r.status, 0) << r.err;
    // Comparing through EXPECT_TRUE keeps a failure from printing both texts, each of which holds
    // 3,000 blocks.
    EXPECT_TRUE(r.out == expected) << "the output differs from the reference";
}

TEST(QuenvarCommandLine, ABatchReportsTheLinesItRefusesAndGoesOn) {
    auto r = quenvar({"lc", "-"},
                     "9.9.16.0.0\n14.0.0.0.20\n\r\n0.0.0.0.0\r\nnonsense\n\x1b]0;x\a9.9.16.0.0\n");
    // One refused line is enough for status 1, even though the good lines before and after it are
    // converted.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, long_count_block(9 * 144000 + 9 * 7200 + 16 * 360) + long_count_block(0));
    // A refused line is shown with its control characters escaped.
    EXPECT_EQ(r.err,
              "quenvar: line 2: 14.0.0.0.20: Invalid!\nquenvar: line 5: nonsense: Invalid!\n"
              "quenvar: line 6: \\e]0;x\\x079.9.16.0.0: Invalid!\n");
}

TEST(QuenvarCommandLine, ABatchReadsLinesOfAnyLengthAcrossItsReads) {
    // Lines longer than a read of standard input, lines cut by the end of a
    // read, a zero byte inside a line (refused, never read as the entry up
    // to it; the refusal shows the whole line) and a last line without a
    // line end.
    std::mt19937 gen(1221);
    std::string input, expected, errors;
    int line = 0;
    auto add = [&](const std::string& text) {
        input += text + "\n";
        ++line;
    };
    for (int i = 0; i < 9000; ++i) {
        int64_t mdc = std::uniform_int_distribution<int64_t>(0, 20 * 144000)(gen);
        if (i % 1500 == 7) {
            // The longest line taken: 4096 bytes, its tab included.
            std::string lc = dotted(long_count_of(mdc));
            add(std::string(4096 - lc.size() - 1, ' ') + lc + "\t");
        } else if (i % 1500 == 8) {
            // Longer lines, even much longer than a read, are refused whole,
            // shown by their start.
            add(std::string(70000 + i, ' ') + dotted(long_count_of(mdc)));
            errors += "quenvar: line " + std::to_string(line) + ": " + std::string(40, ' ') +
                      "...: Line longer than 4096 bytes.\n";
            continue;
        } else if (i % 1500 == 9) {
            std::string text = std::string(4097 - 8, '1') + ".0.0.0.0";
            add(text);
            errors += "quenvar: line " + std::to_string(line) + ": " + std::string(40, '1') +
                      "...: Line longer than 4096 bytes.\n";
            continue;
        } else if (i % 1500 == 11) {
            add(std::string(1, '\0') + dotted(long_count_of(mdc)));
            errors += "quenvar: line " + std::to_string(line) + ": \\x00" +
                      dotted(long_count_of(mdc)) + ": Invalid!\n";
            continue;
        } else if (i % 1500 == 13) {
            add(dotted(long_count_of(mdc)) + std::string(1, '\0') + " +5");
            errors += "quenvar: line " + std::to_string(line) + ": " + dotted(long_count_of(mdc)) +
                      "\\x00 +5: Invalid!\n";
            continue;
        } else {
            add(dotted(long_count_of(mdc)));
        }
        expected += long_count_block(mdc);
    }
    input += "0.0.0.0.1";
    expected += long_count_block(1);
    auto r = quenvar({"lc", "-"}, input);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out == expected) << "the output differs from the reference";
    EXPECT_TRUE(r.err == errors) << r.err.substr(0, 200);
}

TEST(QuenvarCommandLine, ABatchWhoseInputCannotBeReadFailsAndConvertsNoCutLine) {
    // Standard input is a file (or a directory), so that each read takes
    // what the one before left, up to 64 KB; TOOLKIT_FAULTS fails a read.
    testsupport::TempDir dir;
    // The first read ends inside "9.9.16.1.5": its start "9.9.16" alone
    // would read as 9.9.16.0.0.
    std::string cut;
    while (cut.size() < 65536 - 6) {
        size_t n = std::min<size_t>(999, 65536 - 6 - cut.size() - 1);
        cut += std::string(n, ' ') + "\n";
    }
    const std::string blank_lines = std::to_string(std::count(cut.begin(), cut.end(), '\n'));
    cut += "9.9.16" + std::string(".1.5\n");
    struct Case {
        const char* name;
        std::string input;
        const char* faults;
        std::string out, err;
    } cases[] = {
        {"first read", "9.9.16.0.0\n", "files.read=1:30", "",
         "quenvar: standard input: read failed\n"},
        {"second read", "9.9.16.0.0\n0.0.0.0.1", "files.read=2:30",
         long_count_block(9 * 144000 + 9 * 7200 + 16 * 360),
         "quenvar: standard input: read failed after line 1\n"},
        {"cut line", cut, "files.read=2:30", "",
         "quenvar: standard input: read failed after line " + blank_lines + "\n"},
        {"directory", "", "", "", "quenvar: standard input: read failed\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string from = c.input.empty() ? dir.path() : dir.write(c.name, c.input);
        testsupport::RunOptions opt;
        if (*c.faults) opt.env = {std::string("TOOLKIT_FAULTS=") + c.faults};
        auto r = testsupport::run(
            {"/bin/sh", "-c", "exec \"$0\" lc - < \"$1\"", testsupport::program("quenvar"), from},
            opt);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
    // Without the fault the same files convert whole.
    auto whole = testsupport::run({"/bin/sh", "-c", "exec \"$0\" lc - < \"$1\"",
                                   testsupport::program("quenvar"), dir.path() + "/cut line"});
    EXPECT_EQ(whole.status, 0) << whole.err;
    EXPECT_EQ(whole.out, long_count_block(9 * 144000 + 9 * 7200 + 16 * 360 + 20 + 5));
}

TEST(QuenvarCommandLine, ABatchTypedAtATerminalIsAnsweredLineByLine) {
    if (testsupport::TmuxPane::tmux_path().empty()) GTEST_SKIP() << "tmux is not installed";
    testsupport::TmuxPane pane;
    // The echo writes the exit status to the pane, which is how the test learns both that the
    // program has ended and that it ended with 0.
    ASSERT_TRUE(pane.start("'" + testsupport::program("quenvar") + "' lc -; echo ended $?", 80, 40));
    // Each answer shows while the input is still open, before the next
    // line is typed.
    struct Step {
        const char* typed;
        std::string answer;
    } steps[] = {
        {"9.9.16.0.0", labelled("L.c. = 9.9.16.0.0", "M.d.c.", 9 * 144000 + 9 * 7200 + 16 * 360)},
        {"13.0.0.0.0", labelled("L.c. = 13.0.0.0.0", "M.d.c.", 13 * 144000)},
    };
    for (const Step& s : steps) {
        ASSERT_TRUE(pane.keys({s.typed, "Enter"}));
        bool found = false;
        // Only the first line of the answer is looked for. It cannot be mistaken for the typed
        // entry, because it also holds the label and the day number.
        std::string screen = pane.wait_for(s.answer, &found, 10);
        ASSERT_TRUE(found) << s.typed << "\n" << screen;
    }
    // Control-D at the start of a line is the terminal's end of input, so the batch ends as it
    // would at the end of a file.
    ASSERT_TRUE(pane.keys({"C-d"}));
    bool found = false;
    std::string screen = pane.wait_for("ended 0", &found, 10);
    EXPECT_TRUE(found) << screen;
}

TEST(QuenvarCommandLine, EverySubcommandTakesItsEntriesFromStandardInput) {
    // A batch answers as the runs of its entries one by one would.
    struct Case {
        std::vector<std::string> batch;  // the arguments around "-"
        std::vector<std::vector<std::string>> singles;
    } cases[] = {
        {{"date", "-"}, {{"12/21/2026"}, {"7/4/1776 j"}}},
        {{"round", "-", "1000", "1100"}, {{"4 Ahau 3 Kankin"}, {"13 Imix 19 Kayub"}}},
        {{"pictun", "-"}, {{"1.0.0 - 1"}, {"13.0.0.0.0"}}},
        {{"sequence", "-", "2"}, {{"0.0.0.0.0"}, {"12/20/2026 g"}}},
    };
    for (const Case& c : cases) {
        std::string input, expected;
        for (const auto& entry : c.singles) {
            input += entry[0] + "\n";
            std::vector<std::string> args{c.batch[0], entry[0]};
            // What follows "-" in the batch goes behind each single entry too: {"round", "-",
            // "1000", "1100"} becomes {"round", "4 Ahau 3 Kankin", "1000", "1100"}. Where nothing
            // follows "-", the inserted range is empty.
            args.insert(args.end(), c.batch.begin() + 2, c.batch.end());
            auto one = quenvar(args);
            ASSERT_EQ(one.status, 0) << entry[0] << one.err;
            expected += one.out;
        }
        auto r = quenvar(c.batch, input);
        EXPECT_EQ(r.status, 0) << c.batch[0] << r.err;
        EXPECT_EQ(r.out, expected) << c.batch[0];
    }
    // A line of the round batch may carry its own years.
    auto own = quenvar({"round", "-"}, "4 Ahau 3 Kankin 1000 1100\n");
    EXPECT_EQ(own.out, quenvar({"round", "4 Ahau 3 Kankin", "1000", "1100"}).out);
}

// The Western date screen's lines: the date, its other calendar, the long
// count and the tzolkin/haab dates of the six systems, two to a line.
std::string western_block(int64_t jdn, char letter) {
    Ymd g = gregorian_of(jdn), j = julian_of(jdn);
    int64_t mdc = jdn - thompson;
    std::string day = weekday(jdn);
    std::string own = letter == 'J' ? "Julian = " + day + date_text(j) : "Gregorian = " + day + date_text(g);
    std::string other =
        letter == 'J' ? "Gregorian = " + day + date_text(g) : "Julian = " + day + date_text(j);
    std::string s = labelled(own, "J.d.n.", jdn) + "\n" + labelled(other, "C.n.  ", thompson) +
                    "\n" + labelled("L.c. = " + dotted(long_count_of(mdc)), "M.d.c.", mdc) + "\n";
    struct System {
        const char* name;
        int residue, base;
    } systems[] = {{"Yucatan", 3, 0}, {"Campeche", 2, 0}, {"Tikal", 1, 0},
                   {"Mayapan", 3, 1}, {"A", 2, 1},        {"B", 1, 1}};
    for (int i = 0; i < 6; i += 2) {
        std::string left = round_text(round_of(mdc, systems[i].residue, systems[i].base), true) +
                           " (" + systems[i].name + ")";
        left.resize(43, ' ');
        s += left + round_text(round_of(mdc, systems[i + 1].residue, systems[i + 1].base), true) +
             " (" + systems[i + 1].name + ")" + (i < 4 ? "\n" : "");
    }
    return s + "\n\n";
}

TEST(QuenvarCommandLine, WesternDates) {
    struct Case {
        std::vector<std::string> args;
        int64_t jdn;
        char letter;
    } cases[] = {
        {{"date", "12/21/2026"}, jdn_gregorian(2026, 12, 21), 'G'},
        {{"date", "12/21/2026", "g"}, jdn_gregorian(2026, 12, 21), 'G'},
        {{"date", "12/27/1051g"}, jdn_gregorian(1051, 12, 27), 'G'},
        {{"date", "12/21/2012 G"}, jdn_gregorian(2012, 12, 21), 'G'},
        {{"date", "7/4/1776 j"}, jdn_julian(1776, 7, 4), 'J'},
        {{"--dmy", "date", "4/7/1776j"}, jdn_julian(1776, 7, 4), 'J'},
        {{"date", "21/12/2026", "--dmy"}, jdn_gregorian(2026, 12, 21), 'G'},
        {{"date", "2/29/1900 J"}, jdn_julian(1900, 2, 29), 'J'},
        {{"date", "1/1/-3000"}, jdn_gregorian(-3000, 1, 1), 'G'},
        // ISO 8601, whatever the order of M/D/Y dates; the year numbered as
        // in M/D/Y, the calendar letter as there.
        {{"date", "2026-12-21"}, jdn_gregorian(2026, 12, 21), 'G'},
        {{"--dmy", "date", "2026-12-21"}, jdn_gregorian(2026, 12, 21), 'G'},
        {{"date", "1776-07-04 j"}, jdn_julian(1776, 7, 4), 'J'},
        {{"date", "-3000-01-01"}, jdn_gregorian(-3000, 1, 1), 'G'},
        {{"date", "+0629-02-15"}, jdn_gregorian(629, 2, 15), 'G'},
        // The last day whose Julian day number 32 bits hold.
        {{"date", "6/3/5874898"}, 2147483647, 'G'},
    };
    for (const Case& c : cases) {
        auto r = quenvar(c.args);
        EXPECT_EQ(r.status, 0) << c.args[1] << r.err;
        EXPECT_EQ(r.out, western_block(c.jdn, c.letter)) << c.args[1];
    }
}

TEST(QuenvarCommandLine, RefusedWesternDates) {
    struct Case {
        const char* entry;
        const char* message;
    } cases[] = {
        {"2/29/1900 G", "Invalid!"},
        {"12/31/-4000", "Long count date is earlier than 0.0.0.0.0."},
        {"1/1/-3200 g", "Long count date is earlier than 0.0.0.0.0."},
        {"12-31-1990", "Invalid input."},
        {"j1/1/1000", "Invalid input."},
        {"13/1/2000", "Invalid!"},
        {"1/1/2000 x", "Invalid input."},
        // Julian day number 2,147,483,648 and beyond: out of reach, as the
        // long counts past 14909.0.9.6.4 are, never shown as another day.
        {"6/4/5874898", "Invalid!"},
        {"1/1/5874899 g", "Invalid!"},
        {"2026-12-32", "Invalid!"},
        {"2026-1-21", "Invalid input."},
        {"26-12-21", "Invalid input."},
        {"2026-12-21x", "Invalid input."},
        {"99999999999-01-01", "Invalid!"},
    };
    for (const Case& c : cases) {
        auto r = quenvar({"date", c.entry});
        EXPECT_EQ(r.status, 1) << c.entry;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, std::string("quenvar: ") + c.entry + ": " + c.message + "\n");
    }
    // A day number too wide for the labelled column keeps its blank.
    auto r = quenvar({"date", "1/1/1000000"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("J.d.n. = " + commas(jdn_gregorian(1000000, 1, 1)) + "\n"),
              std::string::npos)
        << r.out;
}

TEST(QuenvarCommandLine, CorrelationsBearersAndMonthBase) {
    int64_t jdn = jdn_gregorian(2026, 12, 21);
    struct Case {
        std::vector<std::string> options;
        int64_t correlation;
        int residue, base;
        const char* system;
    } cases[] = {
        {{}, thompson, 1, 0, "Tikal"},
        {{"--correlation", "smiley"}, 482699, 1, 0, "Tikal"},
        {{"--correlation=SPIN"}, 489384, 1, 0, "Tikal"},
        {{"--correlation", "escalona"}, 679108, 1, 0, "Tikal"},
        {{"--correlation", "584285"}, 584285, 1, 0, "Tikal"},
        {{"--bearers", "0"}, thompson, 3, 0, "Yucatan"},
        {{"--bearers", "1"}, thompson, 2, 0, "Campeche"},
        {{"--month-base", "1", "--bearers", "0"}, thompson, 3, 1, "Mayapan"},
        {{"--month-base=1"}, thompson, 1, 1, "B"},
    };
    bool before = true;  // the options before the subcommand, then after it
    for (const Case& c : cases) {
        std::vector<std::string> args = c.options;
        args.insert(before ? args.begin() : args.end(), {"date", "12/21/2026"});
        before = !before;
        auto r = quenvar(args);
        ASSERT_EQ(r.status, 0) << c.system << r.err;
        int64_t mdc = jdn - c.correlation;
        Round expect = round_of(mdc, c.residue, c.base);
        std::string lc = labelled("L.c. = " + dotted(long_count_of(mdc)), "M.d.c.", mdc);
        EXPECT_NE(r.out.find(lc), std::string::npos) << c.system << "\n" << r.out;
        EXPECT_NE(r.out.find(labelled("Julian = Mon 8 Dec 2026", "C.n.  ", c.correlation)),
                  std::string::npos);
        // The lc subcommand names the current system.
        args = c.options;
        args.insert(args.end(), {"lc", dotted(long_count_of(mdc))});
        r = quenvar(args);
        EXPECT_NE(r.out.find("Tzolkin/haab: " + round_text(expect) + " (" + c.system + ")"),
                  std::string::npos)
            << c.system << "\n"
            << r.out;
    }
}

TEST(QuenvarCommandLine, BadOptionsAreUsageErrors) {
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"--correlation", "k", "lc", "9.9.16.0.0"},  // Kelley and Kreichgauer
             {"--correlation", "nobody", "lc", "9.9.16.0.0"},
             {"--correlation", "1000000", "lc", "9.9.16.0.0"},
             {"lc", "9.9.16.0.0", "--correlation"},
             {"--bearers", "3", "lc", "9.9.16.0.0"},
             {"--month-base", "2", "today"},
             {"--frobnicate", "today"},
             {"--json"},
             {"lc"},
             {"today", "now"},
             {"round", "4 Ahau 3 Kankin", "1000"},
             // Words that are no subcommand do not start the screens.
             {"tody"},
             {"help"},
             {"-x", "today"},
             {"--", "--json", "today"},
             {"--correlation", "-5", "today"},
             {"--correlation", "   ", "today"},
             {"--j"},                     // unique, but nothing to convert
             {"--d=1", "today"},          // --dmy takes no value
         }) {
        auto r = quenvar(args);
        EXPECT_EQ(r.status, 2) << args[0] << " " << args[1];
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("quenvar: "), std::string::npos);
    }
    auto r = quenvar({"--correlation", "k", "today"});
    EXPECT_NE(r.err.find("Kelley, Kreichgauer"), std::string::npos) << r.err;
    r = quenvar({"tody"});
    EXPECT_EQ(r.err, "quenvar: unknown subcommand tody\nTry 'quenvar --help'.\n");
    r = quenvar({"--correlation", "-5", "today"});
    EXPECT_EQ(r.err, "quenvar: --correlation: -5: Invalid input.\nTry 'quenvar --help'.\n");
}

// Options as users of other command-line tools give them: shortened to a
// prefix only one option has, "--" ending them, the correlation read as its
// dialogue reads it; several entries converted one after another.
TEST(QuenvarCommandLine, OptionsAndEntriesAsOtherToolsTakeThem) {
    const int64_t a = 9 * 144000 + 9 * 7200 + 16 * 360, b = 9 * 144000 + 10 * 7200;
    struct Case {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"--cor", "584285", "lc", "9.9.16.0.0"}, long_count_block(a, 584285)},
        {{"--corr=584285", "lc", "9.9.16.0.0"}, long_count_block(a, 584285)},
        {{"--correlation", " 584,283 ", "lc", "9.9.16.0.0"}, long_count_block(a)},
        {{"--correlation", "  thompson ", "lc", "9.9.16.0.0"}, long_count_block(a)},
        {{"lc", "9.9.16.0.0", "9.10.0.0.0"}, long_count_block(a) + long_count_block(b)},
        {{"lc", "9.9.16.0.0", "+", "5", "9.10.0.0.0"},
         "L.c. = 9.9.16.0.0 plus 5 days\n" + long_count_block(a + 5) + long_count_block(b)},
        {{"lc", "--", "9.9.16.0.0", "-5"},
         "L.c. = 9.9.16.0.0 minus 5 days\n" + long_count_block(a - 5)},
        {{"date", "12/21/2026", "2026-12-22", "j"},
         western_block(jdn_gregorian(2026, 12, 21), 'G') +
             western_block(jdn_julian(2026, 12, 22), 'J')},
        {{"date", "1/1/2000", "-0100-03-01"},
         western_block(jdn_gregorian(2000, 1, 1), 'G') +
             western_block(jdn_gregorian(-100, 3, 1), 'G')},
    };
    for (const Case& c : cases) {
        auto r = quenvar(c.args);
        std::string label;
        for (const std::string& w : c.args) label += "'" + w + "' ";
        EXPECT_EQ(r.status, 0) << label << r.err;
        EXPECT_EQ(r.out, c.out) << label;
    }
    // Each entry is answered or refused on its own; one refusal fails the run.
    auto r = quenvar({"lc", "9.9.16.0.0", "9.20.0.0.0", "9.10.0.0.0"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, long_count_block(a) + long_count_block(b));
    EXPECT_EQ(r.err, "quenvar: 9.20.0.0.0: Invalid!\n");
    // --b is --bearers, the only option it begins.
    EXPECT_EQ(quenvar({"--b", "1", "lc", "9.9.16.0.0"}).out,
              quenvar({"--bearers", "1", "lc", "9.9.16.0.0"}).out);
    // The prefixes of --help and --version answer as they do.
    EXPECT_EQ(quenvar({"--vers"}).out, quenvar({"--version"}).out);
    EXPECT_EQ(quenvar({"--he"}).out, quenvar({"--help"}).out);
    // The correlation the JSON names, by name or as a number of one's own.
    r = quenvar({"--json", "--correlation", "500000", "lc", "13.0.0.0.0"});
    EXPECT_NE(r.out.find(",\"correlation\":500000,\"correlation_name\":null}"), std::string::npos)
        << r.out;
}

// No result line ends in blanks, and the columns of the round and sequence
// tables keep a blank between them when the numbers are wide.
TEST(QuenvarCommandLine, ResultLinesEndWithoutBlanksAndWideFieldsStayApart) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"lc", "9.9.16.0.0"},
             {"date", "12/21/2012"},
             {"round", "4 Ahau 3 Kankin", "5874890", "5874898"},
             {"round", "4 Ahau 7 Cumku"},
             {"sequence", "14909.0.9.6.2", "3"},
             {"pictun", "1.2.3+4.5"},
             {"today"},
         }) {
        auto r = quenvar(args);
        EXPECT_EQ(r.status, 0) << args[0] << r.err;
        for (const std::string& line : lines_of(r.out))
            EXPECT_TRUE(line.empty() || line.back() != ' ') << args[0] << ": '" << line << "'";
    }
    // A day of the last calendar round in reach: every field wide.
    auto r = quenvar({"round", "4 Ahau 3 Kankin", "5874890", "5874898"});
    int64_t wide_jdn = 2147480983;
    std::string row = "2,146,896,700 14909.00.01.17.00 2,147,480,983 " + weekday(wide_jdn) +
                      "16 Feb 5874891 " + weekday(wide_jdn) + " 2 Jul 5874770";
    EXPECT_NE(r.out.find("\n" + row + "\n"), std::string::npos) << r.out;
    // A sequence that reaches the last day says so and fails.
    r = quenvar({"sequence", "14909.0.9.6.3", "5"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(lines_of(r.out).size(), 2u + 2 + 1) << r.out;  // the heading, two days, a blank line
    std::string last_day = weekday(jdn_gregorian(5874898, 6, 3));
    EXPECT_NE(r.out.find("14909.00.09.06.04   " + last_day + " 3 Jun 5874898 " + last_day +
                         "17 Oct 5874777\n\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.err, "quenvar: 14909.0.9.6.3: The days end at the last one the day numbers reach.\n");
}

// A line of a batch longer than the limit is refused as one line, shown by
// its start, without being held whole: a line of 100 MB takes no more
// memory than a short batch.
TEST(QuenvarCommandLine, ABatchLineBeyondTheLimitIsRefusedWithoutBeingHeld) {
    testsupport::TempDir dir;
    std::string big = dir.path() + "/big";
    {
        FILE* f = std::fopen(big.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("9.9.16.0.0\n", f);
        std::string piece(1 << 20, '7');
        for (int i = 0; i < 100; ++i) std::fwrite(piece.data(), 1, piece.size(), f);
        std::fputs("\n9.10.0.0.0\n", f);
        std::fclose(f);
    }
    // The address space is capped too, except under AddressSanitizer,
    // whose shadow memory alone is larger; the peak resident size of the
    // program is checked either way.
#if defined(__SANITIZE_ADDRESS__)
    const char* script = "exec \"$0\" lc - < \"$1\"";
#else
    const char* script = "ulimit -v 60000; exec \"$0\" lc - < \"$1\"";
#endif
    auto r = testsupport::run({"/bin/sh", "-c", script, testsupport::program("quenvar"), big});
    struct rusage used {};
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &used), 0);
    EXPECT_LT(used.ru_maxrss, 60000) << "kilobytes at the peak";
    EXPECT_EQ(r.status, 1) << r.err.substr(0, 300);
    EXPECT_EQ(r.out, long_count_block(9 * 144000 + 9 * 7200 + 16 * 360) +
                         long_count_block(9 * 144000 + 10 * 7200));
    EXPECT_EQ(r.err, "quenvar: line 2: " + std::string(40, '7') + "...: Line longer than 4096 bytes.\n");
}

// Standard input left non-blocking by whoever shares it is waited on: a
// line written a while after the start is converted, not lost to a failed
// read.
TEST(QuenvarCommandLine, ANonBlockingStandardInputIsWaitedOn) {
    std::signal(SIGPIPE, SIG_IGN);  // a program that ended early fails the test, not kills it
    int in[2], out[2];
    ASSERT_EQ(::pipe(in), 0);
    ASSERT_EQ(::pipe(out), 0);
    ASSERT_EQ(::fcntl(in[0], F_SETFL, O_NONBLOCK), 0);
    std::string exe = testsupport::program("quenvar");
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
        ::execl(exe.c_str(), "quenvar", "lc", "-", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::usleep(300 * 1000);  // the program is reading by now, and finds nothing
    const char line[] = "9.9.16.0.0\n";
    EXPECT_EQ(::write(in[1], line, sizeof line - 1), static_cast<ssize_t>(sizeof line - 1));
    ::close(in[1]);
    std::string got;
    char buf[4096];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) got.append(buf, n);
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(got, long_count_block(9 * 144000 + 9 * 7200 + 16 * 360));
}

// Every day from the first of one year to the last of another that carries
// a tzolkin/haab date, found by trying each day.
std::vector<int64_t> days_carrying(int tz_number, int tz_name, int haab_day, int haab_month,
                                   int64_t y1, int64_t y2) {
    // Both years are included whole, from 1 January of y1 to 31 December of y2 in the Gregorian
    // calendar. Days before 0.0.0.0.0 are passed over, which matters for a range starting in
    // -3114. round_of runs with its defaults, so the days found are those of the Tikal system.
    std::vector<int64_t> days;
    for (int64_t mdc = jdn_gregorian(y1, 1, 1) - thompson; mdc <= jdn_gregorian(y2, 12, 31) - thompson;
         ++mdc) {
        Round r = round_of(mdc);
        if (mdc >= 0 && r.tz_number == tz_number && r.tz_name == tz_name &&
            r.haab_day == haab_day && r.haab_month == haab_month)
            days.push_back(mdc);
    }
    return days;
}

TEST(QuenvarCommandLine, TzolkinHaabDatesInARangeOfYears) {
    struct Case {
        const char* years[2];
    } cases[] = {{{"1000", "1500"}}, {{"2000", "2200"}}, {{"-3114", "-3000"}}};
    for (const Case& c : cases) {
        auto r = quenvar({"round", "4 AHAU 3 KANKIN", c.years[0], c.years[1]});
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<int64_t> days =
            days_carrying(4, 19, 3, 13, std::stoll(c.years[0]), std::stoll(c.years[1]));
        ASSERT_FALSE(days.empty());
        std::string expected =
            "Tzolkin/haab: 4 Ahau 3 Kankin\nPossible in:  Tikal  A\n" +
            labelled("Calendar round position = " + std::to_string(days[0] % 18980), "C.n.  ",
                     thompson) +
            "\nDates in current era within range 1 Jan " + c.years[0] + " through 31 Dec " +
            c.years[1] + " (Gregorian)\n" +
            "  M.d.c.         L.c.         J.d.n.      Gregorian          Julian";
        for (int64_t mdc : days) {
            char row[160];
            int64_t jdn = mdc + thompson;
            std::snprintf(row, sizeof row, "\n%-12s%-17s%-13s%-19s%s", commas(mdc).c_str(),
                          dotted(long_count_of(mdc), true).c_str(), commas(jdn).c_str(),
                          (weekday(jdn) + date_text(gregorian_of(jdn), true)).c_str(),
                          (weekday(jdn) + date_text(julian_of(jdn), true)).c_str());
            expected += row;
        }
        EXPECT_EQ(r.out, expected + "\n\n") << c.years[0];
    }
}

TEST(QuenvarCommandLine, TzolkinHaabLookupAndRefusals) {
    auto r = quenvar({"round", "4 Ahau 7 Cumku"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "Tzolkin/haab: 4 Ahau 7 Cumku\nPossible in:  Campeche  Mayapan\n"
              "Not possible in Tikal system.\n\n");
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"round", "14 Imix 0 Pop"}, "Tzolkin number invalid!"},
        {{"round", "4 Ahau"}, "Haab month name not given!"},
        {{"round", "4"}, "Tzolkin day name not given!"},
        {{"--month-base", "1", "--bearers", "0", "round", "4 Ahau 0 Cumku"},
         "In the Mayapan system this haab number is invalid!"},
        {{"round", "4 Ahau 3 Kankin", "abc", "1500"}, "A year is a whole number."},
        {{"round", "4 Ahau 3 Kankin", "1500", "1000"}, "Ending year cannot precede beginning year."},
        // A word left over behind the haab month, where a number ran into
        // the month name, is refused, not dropped.
        {{"round", "4 Ahau 3Mol K"}, "Invalid input."},
        // Years past the reach of the day numbers keep their order, and a
        // word too long to be read whole is refused, not read in two.
        {{"round", "4 Ahau 3 Kankin", "99999999999", "33333333"}, "Year out of reach."},
        {{"round", "4 Ahau 3 Kankin", "1", "99999999999999999999999"}, "Year out of reach."},
        {{"round", "4 Ahau 3 Kankin", "-2147483649", "1"}, "Year out of reach."},
        {{"round", "4 Ahau 3 Kankin", "4000000000", "4000000001"}, "Year out of reach."},
        {{"round", "4 Ahau 3 Kankin 333333333333333333333333333333333333333"}, "Invalid input."},
    };
    for (const Case& c : cases) {
        r = quenvar(c.args);
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(std::string(": ") + c.message + "\n"), std::string::npos) << r.err;
    }
}

// Eight places of a number of days, highest first, as the screen writes them.
std::string places(uint64_t days) {
    // Each weight is 20 times the next, except 360, which is 18 times 20. Dividing by a weight
    // gives the place and the remainder goes on to the next, so 359 ends in 17.19. Eight full
    // places reach 23,039,999,999 days, more than 32 bits hold.
    const uint64_t weights[] = {1152000000, 57600000, 2880000, 144000, 7200, 360, 20, 1};
    std::string s;
    for (uint64_t w : weights) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%s%02llu", s.empty() ? "" : ".",
                      static_cast<unsigned long long>(days / w));
        s += buf;
        days %= w;
    }
    return s;
}

TEST(QuenvarCommandLine, PictunArithmetic) {
    auto days_of = [](std::vector<uint64_t> p) {  // lowest place last
        uint64_t d = 0;
        // The value so far is multiplied by the size of the place being added, and the place
        // before the last holds only 18. For {1, 0, 0} this runs 1, then 1 * 18 = 18, then 18 * 20
        // = 360.
        for (size_t i = 0; i < p.size(); ++i) d = d * (p.size() - i == 2 ? 18 : 20) + p[i];
        return d;
    };
    uint64_t a = days_of({1, 11, 19, 0, 0, 0, 0, 0}), b = days_of({18, 0, 8, 0, 16});
    auto r = quenvar({"pictun", "1.11.19.0.0.0.0.0 - 18.0.8.0.16"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "       " + places(a) + "\n     - " + places(b) + "\n     = " +
                         places(a - b) + "\n     = " + commas(static_cast<int64_t>(a - b)) +
                         " days\n\n");
    // A sum is printed without a day count, whereas a difference and a single entry end with one.
    // The entry comes as three arguments here and must read the same as one joined by blanks.
    r = quenvar({"pictun", "13.0.0.0.0", "+", "1"});
    EXPECT_EQ(r.out, "       " + places(days_of({13, 0, 0, 0, 0})) + "\n     + " + places(1) +
                         "\n     = " + places(days_of({13, 0, 0, 0, 1})) + "\n\n");
    r = quenvar({"pictun", "13.0.0.0.0"});
    EXPECT_EQ(r.out, "       " + places(1872000) + "\n     = 1,872,000 days\n\n");

    // The first entry goes one day past the largest number eight places can show and the second
    // one below zero. 1.18.0 fails because 18 stands in the place that ends at 17.
    struct Case {
        const char* entry;
        const char* message;
    } refused[] = {
        {"19.19.19.19.19.19.17.19 + 1", "Result exceeds 19.19.19.19.19.19.17.19!"},
        {"1 - 2", "Result is less than 0.0.0.0.0.0.0.0!"},
        {"1.18.0", "Invalid input"},
        {"1 + 2 + 3", "Invalid input"},
        {"one", "Invalid input"},
    };
    for (const Case& c : refused) {
        r = quenvar({"pictun", c.entry});
        EXPECT_EQ(r.status, 1) << c.entry;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

std::string sequence_row(int64_t mdc) {
    Round r = round_of(mdc);
    int64_t jdn = mdc + thompson;
    char row[120];
    char tz[32], haab[32];
    std::snprintf(tz, sizeof tz, "%2d %s", r.tz_number, day_names[r.tz_name]);
    std::snprintf(haab, sizeof haab, "%2d %s", r.haab_day, month_names[r.haab_month]);
    std::snprintf(row, sizeof row, "%-15s%-15s%-20s%-19s%s", tz, haab,
                  dotted(long_count_of(mdc), true).c_str(),
                  (weekday(jdn) + date_text(gregorian_of(jdn), true)).c_str(),
                  (weekday(jdn) + date_text(julian_of(jdn), true)).c_str());
    return row;
}

TEST(QuenvarCommandLine, DateSequenceGoesOnPastTheEra) {
    const std::string head =
        "Tikal system (Dresden Codex)\nTzolkin date   Haab date        Long count        "
        "Gregorian          Julian";
    struct Case {
        std::vector<std::string> args;
        int64_t first;
        int rows;
    } cases[] = {
        {{"sequence", "12.19.19.17.18", "4"}, 1872000 - 2, 4},
        {{"sequence", "12/20/2026"}, jdn_gregorian(2026, 12, 20) - thompson, 3},
        {{"sequence", "1/1/1000", "j", "2"}, jdn_julian(1000, 1, 1) - thompson, 2},
        {{"sequence", "0.0.0.0.0"}, 0, 3},
        {{"sequence", "1.2.3"}, 144000 + 2 * 7200 + 3 * 360, 3},
    };
    for (const Case& c : cases) {
        auto r = quenvar(c.args);
        ASSERT_EQ(r.status, 0) << c.args[1] << r.err;
        std::string expected = head;
        for (int i = 0; i < c.rows; ++i) expected += "\n" + sequence_row(c.first + i);
        EXPECT_EQ(r.out, expected + "\n\n") << c.args[1];
    }
    auto r = quenvar({"sequence", "1/1/-3200 g"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "quenvar: 1/1/-3200 g: Long count date is earlier than 0.0.0.0.0.\n");
}

TEST(QuenvarCommandLine, TodayFromTheHostClock) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        auto r = quenvar({"today"});
        std::time_t after = std::time(nullptr);
        std::tm local_after{};
        localtime_r(&after, &local_after);
        if (local_after.tm_mday != local.tm_mday) continue;  // run across midnight
        ASSERT_EQ(r.status, 0) << r.err;
        int64_t jdn = jdn_gregorian(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
        int64_t mdc = jdn - thompson;
        Round rd = round_of(mdc);
        std::string expected =
            "Today's date is " + weekday(jdn) + date_text(gregorian_of(jdn)) +
            " in the Gregorian calendar.  This corresponds\nto " + weekday(jdn) +
            date_text(julian_of(jdn)) +
            " in the Julian calendar.  The Julian day number is " + commas(jdn) +
            ".\nUsing the correlation number 584,283 (Thompson) today is " + commas(mdc) +
            " days\nsince day 0.0.0.0.0 and the long count for today is " +
            dotted(long_count_of(mdc)) +
            ".\nIn the Tikal system (Dresden Codex) the Mayan tzolkin date is " +
            std::to_string(rd.tz_number) + " " + day_names[rd.tz_name] +
            "\nand the Mayan haab date is " + std::to_string(rd.haab_day) + " " +
            month_names[rd.haab_month] + ".";
        if (rd.haab_day == 0 && rd.haab_month == 0) expected += "  Today is New Year's Day.";
        EXPECT_EQ(r.out, expected + "\n\n");
        return;
    }
    FAIL() << "the date changed during both attempts";
}

// The weekdays of the rows of round and sequence and of today's sentences,
// told apart from the program: from the day number each printed date has
// (Julian day number 0 was a Monday), and for a Gregorian date of years 1
// to 9999 from GNU date as well.
class QuenvarWeekdays : public ::testing::Test {
  protected:
    // A date as the rows print it, after its weekday: "21 Dec 2012".
    static bool read_date(const std::vector<std::string>& w, size_t at, Ymd* d) {
        if (at + 2 >= w.size()) return false;
        for (int m = 0; m < 12; ++m)
            if (w[at + 1] == months[m]) d->month = m + 1;
        d->day = std::stoi(w[at]);
        d->year = std::stoll(w[at + 2]);
        return d->month != 0;
    }

    // "Fri" before the Gregorian date g and "Fri" before the Julian date j,
    // the two dates of one day; jdn_shown, when given, is the row's own
    // day number.  Answers the day's Julian day number.
    static int64_t expect_day(const std::string& g_day, const Ymd& g, const std::string& j_day,
                              const Ymd& j, int64_t jdn_shown = -1) {
        int64_t jdn = jdn_gregorian(g.year, g.month, g.day);
        EXPECT_EQ(jdn_julian(j.year, j.month, j.day), jdn) << date_text(j) << " J";
        if (jdn_shown >= 0) {
            EXPECT_EQ(jdn, jdn_shown);
        }
        EXPECT_EQ(g_day + " ", weekday(jdn)) << date_text(g);
        EXPECT_EQ(j_day + " ", weekday(jdn)) << date_text(j) << " J";
        if (g.year >= 1 && g.year <= 9999 && have_date_tool()) {
            static const char* const iso[] = {"", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
            char ymd[16];
            std::snprintf(ymd, sizeof ymd, "%04lld-%02d-%02d", static_cast<long long>(g.year),
                          g.month, g.day);
            testsupport::RunOptions opt;
            opt.env = {"LC_ALL=C", "TZ=UTC0"};
            auto r = testsupport::run({date_tool, "-u", "-d", ymd, "+%u"}, opt);
            int n = r.status == 0 ? std::atoi(r.out.c_str()) : 0;
            EXPECT_TRUE(n >= 1 && n <= 7) << ymd << ": " << r.err;
            if (n >= 1 && n <= 7) {
                EXPECT_EQ(g_day, iso[n]) << ymd;
            }
        }
        return jdn;
    }

    static bool have_date_tool() { return access(date_tool, X_OK) == 0; }

    // The words of a line.
    static std::vector<std::string> words(const std::string& line) {
        std::vector<std::string> w;
        for (size_t at = 0; (at = line.find_first_not_of(' ', at)) != std::string::npos;) {
            size_t end = line.find(' ', at);
            w.push_back(line.substr(at, end - at));
            at = end;
        }
        return w;
    }

    // Where a table's rows hold what is checked, by word: a range's (M.d.c.,
    // L.c., J.d.n., two dates with their weekdays), a sequence's (tzolkin,
    // haab, long count, two dates with their weekdays).
    struct RowShape {
        size_t words;
        size_t long_count;
        size_t gregorian;   // its weekday; the date follows
        size_t julian;
        int jdn;            // the row's day number, or -1
    };
    static constexpr RowShape range_row = {11, 1, 3, 7, 2};
    static constexpr RowShape sequence_row = {13, 4, 5, 9, -1};

    // Every row of the shape checked, and that they follow one another by
    // day or, with a step, by that many days; answers how many there were.
    static int expect_rows(const std::string& out, const RowShape& shape, int64_t step) {
        int rows = 0;
        int64_t before = 0;
        for (const std::string& line : lines_of(out)) {
            std::vector<std::string> w = words(line);
            if (w.size() != shape.words || w[shape.long_count].find('.') == std::string::npos)
                continue;
            SCOPED_TRACE(line);
            Ymd g{}, j{};
            EXPECT_TRUE(read_date(w, shape.gregorian + 1, &g) && read_date(w, shape.julian + 1, &j));
            int64_t shown = -1;
            if (shape.jdn >= 0) {
                std::string n = w[static_cast<size_t>(shape.jdn)];
                n.erase(std::remove(n.begin(), n.end(), ','), n.end());
                shown = std::stoll(n);
            }
            int64_t jdn = expect_day(w[shape.gregorian], g, w[shape.julian], j, shown);
            if (rows > 0) {
                EXPECT_EQ(jdn, before + step);
            }
            before = jdn;
            ++rows;
        }
        return rows;
    }

    static constexpr const char* date_tool = "/usr/bin/date";
};

TEST_F(QuenvarWeekdays, RowsOfRoundAndSequenceOnTheCommandLineAndInABatch) {
    struct Case {
        std::vector<std::string> args;  // the entry is args[1]
        int rows;
    } cases[] = {
        // Inside the era, far past it (the last calendar round in reach),
        // years before 1.
        {{"round", "4 Ahau 3 Kankin", "2000", "2100"}, 2},
        {{"round", "4 Ahau 3 Kankin", "5874890", "5874898"}, 1},
        {{"round", "4 Ahau 8 Cumku", "-3114", "-3000"}, 3},
        {{"sequence", "12/21/2012", "3"}, 3},
        {{"sequence", "14909.0.9.6.0", "4"}, 4},
        {{"sequence", "0.0.0.0.0", "3"}, 3},
        // Julian dates: the day the Gregorian calendar began, and before it.
        {{"sequence", "10/4/1582 j", "2"}, 2},
        {{"sequence", "2/28/1000 j", "3"}, 3},
        {{"sequence", "2000-02-28", "3"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        auto r = quenvar(c.args);
        ASSERT_EQ(r.status, 0) << r.err;
        bool round = c.args[0] == "round";
        const RowShape& shape = round ? range_row : sequence_row;
        int64_t step = round ? 18980 : 1;  // a range's days lie a calendar round apart
        EXPECT_EQ(expect_rows(r.out, shape, step), c.rows) << r.out;
        // The same entry as a line of a batch.
        std::vector<std::string> batch = c.args;
        batch[1] = "-";
        auto b = quenvar(batch, c.args[1] + "\n");
        ASSERT_EQ(b.status, 0) << b.err;
        EXPECT_EQ(expect_rows(b.out, shape, step), c.rows) << b.out;
    }
}

TEST_F(QuenvarWeekdays, TodaysSentencesOnTheSimulatedClock) {
    // The simulated clock answers DOS dates, 1980 to 2099.
    for (const char* date : {"1980-01-01", "2000-02-29", "2012-12-21", "2024-03-01", "2099-12-31"}) {
        SCOPED_TRACE(date);
        testsupport::TempDir dir;
        testsupport::RunOptions opt;
        opt.env = {"TOOLKIT_MACHINE=" +
                   dir.write("machine.pc", std::string("clock.date = ") + date + "\n")};
        auto r = testsupport::run({testsupport::program("quenvar"), "today"}, opt);
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<std::string> lines = lines_of(r.out);
        ASSERT_GE(lines.size(), 2u) << r.out;
        const std::string g_head = "Today's date is ", j_head = "to ";
        ASSERT_EQ(lines[0].rfind(g_head, 0), 0u) << r.out;
        ASSERT_EQ(lines[1].rfind(j_head, 0), 0u) << r.out;
        std::vector<std::string> g = words(lines[0].substr(g_head.size()));
        std::vector<std::string> j = words(lines[1].substr(j_head.size()));
        Ymd gd{}, jd{};
        ASSERT_TRUE(g.size() > 4 && j.size() > 4 && read_date(g, 1, &gd) && read_date(j, 1, &jd));
        char typed[16];
        std::snprintf(typed, sizeof typed, "%04lld-%02d-%02d", static_cast<long long>(gd.year),
                      gd.month, gd.day);
        EXPECT_EQ(std::string(typed), date);  // the clock's day, not another
        int64_t jdn = expect_day(g[0], gd, j[0], jd);
        EXPECT_NE(r.out.find("The Julian day number is " + commas(jdn) + "."), std::string::npos)
            << r.out;
    }
}

// The text of a named number field of a JSON line.
std::string json_field(const std::string& line, const std::string& name) {
    // Takes the first field of that name and returns its value as written, so strings keep their
    // quotes. The skip of name.size() + 3 covers two quotes and the colon. A plain value ends at
    // the next comma or brace, an object at its first closing brace, and a list therefore breaks
    // off at its first comma.
    size_t at = line.find("\"" + name + "\":");
    if (at == std::string::npos) return "<missing>";
    at += name.size() + 3;
    size_t end = line.find_first_of(",}", at);
    if (line[at] == '{') end = line.find('}', at) + 1;
    return line.substr(at, end - at);
}

std::string json_date(const Ymd& d, int64_t jdn) {
    static const char* const names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
    return "{\"year\":" + std::to_string(d.year) + ",\"month\":" + std::to_string(d.month) +
           ",\"day\":" + std::to_string(d.day) + ",\"weekday\":\"" + names[((jdn + 1) % 7 + 7) % 7] +
           "\"}";
}

void expect_json_day(const std::string& line, int64_t mdc) {
    SCOPED_TRACE(line);
    LongCount lc = long_count_of(mdc);
    int64_t jdn = mdc + thompson;
    Round rd = round_of(mdc);
    EXPECT_EQ(json_field(line, "long_count"),
              "{\"baktun\":" + std::to_string(lc.baktun) + ",\"katun\":" + std::to_string(lc.katun) +
                  ",\"tun\":" + std::to_string(lc.tun) + ",\"uinal\":" + std::to_string(lc.uinal) +
                  ",\"kin\":" + std::to_string(lc.kin) + "}");
    EXPECT_EQ(json_field(line, "mdc"), std::to_string(mdc));
    EXPECT_EQ(json_field(line, "jdn"), std::to_string(jdn));
    EXPECT_EQ(json_field(line, "gregorian"), json_date(gregorian_of(jdn), jdn));
    EXPECT_EQ(json_field(line, "julian"), json_date(julian_of(jdn), jdn));
    EXPECT_EQ(json_field(line, "tzolkin"), "{\"number\":" + std::to_string(rd.tz_number) +
                                               ",\"name\":\"" + day_names[rd.tz_name] + "\"}");
    EXPECT_EQ(json_field(line, "haab"), "{\"number\":" + std::to_string(rd.haab_day) +
                                            ",\"month\":\"" + month_names[rd.haab_month] + "\"}");
    EXPECT_EQ(json_field(line, "system"), "\"Tikal\"");
    EXPECT_EQ(json_field(line, "correlation"), std::to_string(thompson));
    EXPECT_EQ(json_field(line, "correlation_name"), "\"Thompson\"");
}


TEST(QuenvarCommandLine, JsonLines) {
    int64_t d2026 = jdn_gregorian(2026, 12, 21) - thompson;
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::vector<int64_t> days;
    } cases[] = {
        {{"--json", "lc", "13.0.14.3.13"}, "", {d2026}},
        {{"lc", "-", "--json"}, "9.9.16.0.0\n14.0.0.0.0\n", {1366560, 14 * 144000}},
        {{"date", "12/21/2026", "--json"}, "", {d2026}},
        {{"sequence", "13.0.14.3.12", "3", "--json"}, "", {d2026 - 1, d2026, d2026 + 1}},
        {{"round", "4 Ahau 3 Kankin", "1000", "1100", "--json"}, "", {1511380, 1530360}},
    };
    for (const Case& c : cases) {
        auto r = quenvar(c.args, c.input);
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<std::string> lines = lines_of(r.out);
        ASSERT_EQ(lines.size(), c.days.size()) << r.out;
        for (size_t i = 0; i < lines.size(); ++i) expect_json_day(lines[i], c.days[i]);
    }
    auto r = quenvar({"round", "4 Ahau 3 Kankin", "--json"});
    EXPECT_EQ(json_field(r.out, "possible_in"), "[\"Tikal\"");  // up to the first comma
    EXPECT_NE(r.out.find("\"possible_in\":[\"Tikal\",\"A\"]"), std::string::npos) << r.out;
    EXPECT_EQ(json_field(r.out, "position"), std::to_string(days_carrying(4, 19, 3, 13, 1000, 1100)[0] % 18980));
    r = quenvar({"pictun", "1.0.0 - 1", "--json"});
    EXPECT_EQ(r.out, "{\"first\":\"" + places(360) + "\",\"op\":\"-\",\"second\":\"" + places(1) +
                         "\",\"result\":\"" + places(359) + "\",\"days\":359}\n");
    // today's day from the host clock, asked again when the run crossed midnight
    for (int attempt = 0;; ++attempt) {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        r = quenvar({"today", "--json"});
        std::time_t after = std::time(nullptr);
        std::tm local_after{};
        localtime_r(&after, &local_after);
        if (local_after.tm_mday != local.tm_mday && attempt == 0) continue;
        ASSERT_EQ(local_after.tm_mday, local.tm_mday) << "the date changed during both attempts";
        expect_json_day(r.out.substr(0, r.out.size() - 1),
                        jdn_gregorian(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) - thompson);
        break;
    }
}

TEST(QuenvarCommandLine, HelpNamesEverySubcommandAndOption) {
    // "lc" has no entry here, which without --help would be a usage error with status 2; the help
    // request has to win.
    auto r = quenvar({"lc", "--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* word : {"-i", "lc ", "date ", "round ", "pictun ", "sequence ", "today",
                             "--correlation", "--bearers", "--month-base", "--dmy", "--json"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
}

}  // namespace
