// selfsave run as a user runs it: every run works on a fresh copy of the
// built program, so the values it saves live in that copy alone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "tests/support/run.h"
#include "tests/support/xterm_keys.h"

namespace {

using testsupport::run;

const char prompt_x[] = "Enter new string value for x: ";

class Selfsave : public ::testing::Test {
  protected:
    // A copy of the program at rel below the temporary directory.
    std::string copy(const std::string& rel) {
        std::string path = dir.path() + "/" + rel;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::filesystem::copy_file(testsupport::program("selfsave"), path);
        ::chmod(path.c_str(), 0755);
        return path;
    }
    static std::string current(const std::string& exe) {
        std::string out = run({exe}).out;
        return out.substr(0, out.find('\n') + 1);
    }
    testsupport::TempDir dir;
};

std::string values(const std::string& x, int y) {
    return "The current values are: " + x + ", " + std::to_string(y) + "\n";
}

TEST_F(Selfsave, SavesTheEnteredValuesForTheNextRunOfThatFile) {
    struct Case {
        std::string input, then_x;
        int then_y;
        int asks = 1;  // times y is asked for
    } cases[] = {
        {"new\n42\n", "new", 42},
        {"  spaced out  \n -7 \n", "spaced out", -7},
        {"digits\n12x\n", "digits", 12},
        {"letters\nabc\n", "letters", 0},
        // Beyond 16 bits: asked again, never stored held or wrapped.
        {"big\n99999\n32768\n-1234\n", "big", -1234, 3},
        {"edge\n32767\n", "edge", 32767},
        {"twenty-one characters\n1\n", "twenty-one character", 1},
    };
    for (const Case& c : cases) {
        std::string exe = copy("run/selfsave");
        auto r = run({exe}, {.input = c.input});
        std::string asked;
        for (int i = 0; i < c.asks; ++i) asked += "\nEnter new integer value for y: ";
        EXPECT_EQ(r.out, values("ABC", 123) + prompt_x + asked + "\nValues saved for next run.\n")
            << c.input;
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(current(exe), values(c.then_x, c.then_y)) << c.input;
        // The copy that was written has taken the file's place: nothing is left beside it.
        auto entries = std::distance(std::filesystem::directory_iterator(dir.path() + "/run"),
                                     std::filesystem::directory_iterator());
        EXPECT_EQ(entries, 1) << c.input;
        std::filesystem::remove(exe);
    }
}

TEST_F(Selfsave, BlankAnswersEndWithoutSaving) {
    for (const char* input : {"   \n", "", "kept only in memory\n  \n", "big\n99999\n\n"}) {
        std::string exe = copy("run/selfsave");
        std::string before = testsupport::read_file(exe);
        auto r = run({exe}, {.input = input});
        EXPECT_EQ(r.status, 0) << input;
        EXPECT_EQ(r.out.find("saved"), std::string::npos) << input;
        EXPECT_EQ(testsupport::read_file(exe), before) << input;
        std::filesystem::remove(exe);
    }
}

TEST_F(Selfsave, CopiesUnderOtherNamesAndDirectoriesKeepTheirOwnValues) {
    std::string a = copy("one/selfsave");
    std::string b = copy("two/deeper/keeper");
    std::filesystem::create_symlink(b, dir.path() + "/link");
    EXPECT_EQ(run({a}, {.input = "first\n1\n"}).status, 0);
    // Started through a link and with a relative name: the kernel names the file.
    EXPECT_EQ(run({dir.path() + "/link"}, {.input = "second\n2\n"}).status, 0);
    EXPECT_EQ(current(a), values("first", 1));
    EXPECT_EQ(current(b), values("second", 2));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() + "/link"));
    auto r = run({"./keeper"}, {.input = "third\n3\n", .cwd = dir.path() + "/two/deeper"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(current(b), values("third", 3));
    struct stat st;
    ASSERT_EQ(::stat(b.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0755u);  // the rewrite keeps the mode
}

TEST_F(Selfsave, ReadOnlyExecutableIsLeftAsItWas) {
    std::string exe = copy("ro/selfsave");
    ASSERT_EQ(::chmod(exe.c_str(), 0555), 0);
    std::string before = testsupport::read_file(exe);
    auto r = run({exe}, {.input = "new\n5\n"});
    EXPECT_NE(r.out.find("\nEnter new integer value for y: Cannot find .EXE file.\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(testsupport::read_file(exe), before);
}

TEST_F(Selfsave, ReadsItsAnswersFromATerminal) {
    std::string exe = copy("tty/selfsave");
    auto r = testsupport::run_pty({exe}, {{prompt_x, "typed\r"}, {"value for y: ", "77\r"}});
    EXPECT_NE(r.out.find("Values saved for next run."), std::string::npos) << r.out;
    EXPECT_EQ(current(exe), values("typed", 77));
}

// Both answers edit with DOS's keys, as xterm sends them in normal and in
// application cursor mode; y's template is the line typed for x.
TEST_F(Selfsave, AnswersEditWithTheLineKeys) {
    for (bool application : {false, true}) {
        std::string exe = copy(application ? "app/selfsave" : "normal/selfsave");
        auto keys = [&](const char* k) { return testsupport::xterm_text(k, application); };
        auto r = testsupport::run_pty(
            {exe}, {{prompt_x, keys("7yxx{Left}{Bs}ped{Esc}")},
                    {"ped\\", keys("{F3}typed\r")},  // no line before: nothing to copy
                    {"value for y: ", keys("7{Del}{Del}{F3}{Bs}{Bs}4{Up}\r")}});
        EXPECT_NE(r.out.find("Values saved for next run."), std::string::npos) << r.out;
        EXPECT_EQ(current(exe), values("typed", 74)) << (application ? "application" : "normal");
    }
}

TEST_F(Selfsave, KilledDuringTheSaveTheFileHoldsTheOldOrTheNewValues) {
    // Halfway through the copy, after it, before the rename, after it.
    struct Case {
        int step;
        bool saved;
    } cases[] = {{1, false}, {2, false}, {3, false}, {4, true}};
    for (const Case& c : cases) {
        std::string exe = copy("kill/selfsave");
        auto r = run({exe}, {.input = "after\n9\n",
                             .env = {"TOOLKIT_FAULT_REWRITE=" + std::to_string(c.step)}});
        EXPECT_EQ(r.status, 128 + SIGKILL) << c.step;
        auto next = run({exe});
        EXPECT_EQ(next.status, 0) << c.step;  // still starts
        EXPECT_EQ(next.out.substr(0, next.out.find('\n') + 1),
                  c.saved ? values("after", 9) : values("ABC", 123))
            << c.step;
        std::filesystem::remove_all(dir.path() + "/kill");
    }
}

TEST(SelfsavePlacement, TheBuildPicksTheSlotTheBlockSearchExamines) {
    // A structure at 3968 of a 4000-byte block is skipped by the search; the
    // second slot, 36 bytes on, is not.  The check refuses a skipped one.
    testsupport::TempDir dir;
    const std::string id = "oneflewovert";
    struct Case {
        size_t pos;
        int slot;
    } cases[] = {{3964, 0}, {3968, 1}, {4000 + 3968, 1}, {4000 + 32, 0}};
    for (const Case& c : cases) {
        std::string image(9000, '.');
        image.replace(c.pos, id.size(), id);
        std::string exe = dir.write("probe", image);
        std::string header = dir.path() + "/slot.h";
        auto r = run({SELFSAVE_PLACE, "slot", exe, id, "36", "4000", header});
        EXPECT_EQ(r.status, 0) << c.pos;
        EXPECT_EQ(testsupport::read_file(header),
                  "#define SELFSAVE_SLOT " + std::to_string(c.slot) + "\n")
            << c.pos;
        EXPECT_EQ(run({SELFSAVE_PLACE, "check", exe, id, "36", "4000"}).status, c.slot == 0 ? 0 : 1)
            << c.pos;
    }
}

}  // namespace
