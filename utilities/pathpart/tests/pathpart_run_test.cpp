/*
 * Feeds paths to pathpart and checks what it prints for each. Most tests pipe their input in and
 * compare the whole output, built from prompt and shown. The editing tests drive the program
 * through a pseudo-terminal instead, as a list of steps that each wait for some text and then send
 * keys. Further cases run as another user, or on a simulated machine with an empty diskette drive.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/host/short_names.h"
#include "tests/support/run.h"
#include "tests/support/xterm_keys.h"

namespace {

using testsupport::program;
using testsupport::run;
using testsupport::RunOptions;

const std::string prompt = "\nEnter path to be split into its components:\n";

// The lines pathpart prints for one path that splits.
std::string shown(const std::string& norm, const char* drive, const char* dir, const char* name,
                  const char* ext, bool exists, const std::string& remade) {
    // Mirrors the program's own rule that an empty part is shown as not specified.
    auto part = [](const char* label, const char* p) {
        return std::string(label) + (*p ? std::string("= ") + p + "\n" : "not specified.\n");
    };
    return "\nNormalized path:\n" + norm + "\n" + part("Drive ", drive) + part("Directory ", dir) +
           part("Filename ", name) + part("Extension ", ext) + "Path or file " +
           (exists ? "exists" : "does not exist") + ".\n" + "Path remade:\n" + remade + "\n";
}

// Slashes become backslashes while the typed letter case stays. D:\DOCS is an existing directory,
// so all of it goes to the directory part and the filename stays empty. The wildcard path counts
// as existing because readme.txt matches it.
TEST(PathpartHost, SplitsShowsAndRemakesTypedPaths) {
    testsupport::TempDir dir;
    dir.write("Docs/readme.txt", "x");
    dir.write("Docs/Long File Name.text", "x");
    std::string lfn = pc::host::short_alias("Long File Name.text", 0);
    RunOptions opt;
    opt.env = {"TOOLKIT_DRIVES=D=" + dir.path()};
    // The line of three blanks is empty once trimmed and ends the program, so the last line must
    // leave no trace in the output.
    opt.input =
        "d:/docs/readme.txt\n"
        "  D:\\DOCS  \n"
        "d:\\docs\\*.t*\n"
        "D:/DOCS/" + lfn + "\n"
        "D:\\DOCS\\NEW.TXT\n"
        "   \n"
        "never read\n";
    auto r = run({program("pathpart")}, opt);
    std::string want =
        prompt +
        shown("d:\\docs\\readme.txt", "d:", "\\docs", "readme.txt", "txt", true,
              "d:\\docs\\readme.txt") +
        prompt + shown("D:\\DOCS", "D:", "\\DOCS", "", "", true, "D:\\DOCS") + prompt +
        shown("d:\\docs\\*.t*", "d:", "\\docs", "*.t*", "t*", true, "d:\\docs\\*.t*") + prompt +
        shown("D:\\DOCS\\" + lfn, "D:", "\\DOCS", lfn.c_str(), "TEX", true, "D:\\DOCS\\" + lfn) +
        prompt +
        shown("D:\\DOCS\\NEW.TXT", "D:", "\\DOCS", "NEW.TXT", "TXT", false, "D:\\DOCS\\NEW.TXT") +
        prompt;
    EXPECT_EQ(r.out, want);
    EXPECT_EQ(r.status, 0);
}

// As a user who may search but not list the directory above the working
// one: a relative name lies in the working directory, as the kernel says.
TEST(PathpartUser, ARelativeNameBelowADirectoryThatCannotBeListed) {
    testsupport::TestUser u;
    std::string why;
    // Without a usable test user the test is skipped, with the reason, and does not fail.
    if (!testsupport::test_user(&u, &why)) GTEST_SKIP() << why;
    std::string inner = testsupport::unlisted_parent(u);
    ASSERT_FALSE(inner.empty());
    testsupport::TempDir scratch;
    std::string f = inner + "/f.txt";
    // The file is created in the scratch directory and then moved into place; rename works only
    // within one file system, so its result is asserted.
    ASSERT_EQ(rename(scratch.write("f.txt", "x").c_str(), f.c_str()), 0);
    RunOptions opt;
    opt.cwd = inner;
    opt.uid = u.uid;
    opt.gid = u.gid;
    opt.env = {"TOOLKIT_DRIVES=C=" + u.home};
    // The bare name is completed from the working directory, whose DOS form appears in upper case,
    // while f.txt keeps its typed case. The second path gains only the drive and does not exist.
    opt.input = "f.txt\n\\perm\\gone\\x.txt\n\n";
    auto r = run({program("pathpart")}, opt);
    EXPECT_EQ(r.out, prompt +
                         shown("C:\\PERM\\INNER\\f.txt", "C:", "\\PERM\\INNER", "f.txt", "txt", true,
                               "C:\\PERM\\INNER\\f.txt") +
                         prompt +
                         shown("C:\\perm\\gone\\x.txt", "C:", "\\perm\\gone", "x.txt", "txt", false,
                               "C:\\perm\\gone\\x.txt") +
                         prompt)
        << r.err;
    // The file was moved out of the scratch directory, so it is removed by name here.
    unlink(f.c_str());
}

// A path typed on the terminal: Delete and Backspace rub out, other control
// keys count for nothing, Escape abandons what was typed and starts afresh
// on a new line.
TEST(PathpartHost, TheTypedLineIsEditedOnTheTerminal) {
    testsupport::TempDir dir;
    dir.write("Docs/readme.txt", "x");
    RunOptions opt;
    opt.env = {"TOOLKIT_DRIVES=D=" + dir.path()};
    // Three rub-outs turn d:/dooxx into d:/do, and c and s complete d:/docs, with the control key
    // between them ignored. The literal is split before c because that letter would otherwise be
    // read as part of the hexadecimal escape. Escape shows a backslash after zzz, which the next
    // step waits for.
    auto r = testsupport::run_pty({program("pathpart")},
                                  {{"components:",
                                    "d:/dooxx\x7f\x08\x7f"
                                    "c\x01s\r"},
                                   {"components:", "zzz\x1b"},
                                   {"zzz\\", "d:/docs\r"},
                                   {"components:", "\r"}},
                                  opt);
    ASSERT_FALSE(r.timed_out) << r.out;
    EXPECT_EQ(r.status, 0);
    const std::string shown_docs = "Normalized path:\r\nd:\\docs\r\n";
    // The same path must appear twice: once from the corrected line and once from the line typed
    // after Escape.
    size_t first = r.out.find(shown_docs);
    ASSERT_NE(first, std::string::npos) << r.out;
    EXPECT_NE(r.out.find(shown_docs, first + 1), std::string::npos) << r.out;
}

// DOS's line-editing keys at the prompt, as xterm sends them in normal and
// in application cursor mode: each line's template is the line before.
TEST(PathpartHost, EditingKeysAtThePrompt) {
    struct Line {
        const char* keys;
        const char* path;  // the normalised path shown for it
    };
    // Each row builds on the one before. With d:/docs as the template, F3 copies it, four rub-outs
    // leave d:/ and x gives d:/x. From that, three single copies give d:/, the inserted docs/
    // leaves the template's x unused, and F3 adds it. Five Del keys then skip /docs. The abandoned
    // zzz does not become a template, so the last F3 still brings back d:/docs.
    const Line lines[] = {
        {"d:/abc{Left}Z", "d:\\abZ"},
        {"d:/doxx{Left}{Bs}cs", "d:\\docs"},
        {"{F3}{Bs}{Bs}{Bs}{Bs}x", "d:\\x"},
        {"{F1}{Right}{F1}{Ins}docs/{F3}", "d:\\docs\\x"},
        {"{F1}{F1}{Del}{Del}{Del}{Del}{Del}{F3}", "d:\\x"},
        {"{Up}{Home}{PgDn}{CtrlLeft}{AltX}{F2}d:/docs", "d:\\docs"},
        {"zzz{Esc}", nullptr},  // abandoned: the next keys go on afresh
        {"{F3}/y", "d:\\docs\\y"},
    };
    testsupport::TempDir dir;
    RunOptions opt;
    opt.env = {"TOOLKIT_DRIVES=D=" + dir.path()};
    for (bool application : {false, true}) {
        std::vector<testsupport::PtyStep> steps;
        std::string want;
        std::string wait = "components:";
        for (const Line& l : lines) {
            std::string keys = testsupport::xterm_text(l.keys, application);
            steps.push_back({wait, l.path ? keys + "\r" : keys});
            // An abandoned line brings no new prompt, so the next step waits for the echoed text
            // and its backslash instead.
            wait = l.path ? "components:" : "zzz\\";
            if (l.path) want += std::string("Normalized path:\r\n") + l.path + "\r\n";
        }
        steps.push_back({"components:", "\r"});
        auto r = testsupport::run_pty({program("pathpart")}, steps, opt);
        ASSERT_FALSE(r.timed_out) << r.out;
        EXPECT_EQ(r.status, 0);
        std::string got;
        // Each pass takes the heading and the line after it, up to the second newline, so both the
        // paths and their order are compared.
        for (size_t at = 0; (at = r.out.find("Normalized path:", at)) != std::string::npos; ++at)
            got += r.out.substr(at, r.out.find('\n', r.out.find('\n', at) + 1) + 1 - at);
        EXPECT_EQ(got, want) << (application ? "application" : "normal") << " cursor mode";
    }
}

TEST(PathpartHost, EveryErrorHasItsMessage) {
    RunOptions opt;
    opt.input =
        "C:\\LONGNAME1.TX\n"
        "C:\\FILE.TEXT\n"
        "C:\\LONGNAME1.TXT\n"
        "C:\\.PROFILE\n"
        "C:\\A\\\\B\n"
        "Q:\\X\n"
        "C:\\..\n" +
        std::string(76, 'A') + "\n" +
        "AAAAAAAA\\AAAAAAAA\\AAAAAAAA\\AAAAAAAA\\AAAAAAAA\\AAAAAAAA\\AAAAAAAA\\AAAAAAAA\\AAAA\n";
    opt.cwd = "/";
    auto r = run({program("pathpart")}, opt);
    std::string want = prompt + "\nBase exceeds 8 characters.\n" + prompt +
                       "\nExtension exceeds 3 characters.\n" + prompt +
                       "\nName exceeds 12 characters.\n" + prompt + "\nBase is of zero length.\n" +
                       prompt + "\nInvalid path.\n" + prompt + "\nInvalid drive in path.\n" +
                       prompt + "\nInvalid path.\n" + prompt + "\nName exceeds 12 characters.\n" +
                       prompt + "\nNormalized path is too long.\n" + prompt;
    EXPECT_EQ(r.out, want);
}

// A:FOO depends on the current directory of the drive, while A:\FOO is already complete. The
// output must contain both the disk message and a normalised path.
TEST(PathpartSim, ADriveWithoutADiskette) {
    testsupport::TempDir dir;
    std::string desc = dir.write("machine.txt", "bios.floppy.units = 1\nbios.floppy.A = empty\n");
    RunOptions opt;
    opt.env = {"TOOLKIT_MACHINE=" + desc};
    opt.input = "A:FOO\nA:\\FOO\n\n";
    auto r = run({program("pathpart")}, opt);
    EXPECT_NE(r.out.find("\nDisk not present in drive specified in path.\n"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Normalized path:\nA:\\FOO\n"), std::string::npos) << r.out;
}

}  // namespace
