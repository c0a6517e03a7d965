// selfsave run as a user runs it: every run works on a fresh copy of the
// built program, so the values it saves live in that copy alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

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
        // Not a whole number: asked again, never read as 0 or its leading digits.
        {"digits\n12x\n12\n", "digits", 12, 2},
        {"letters\nabc\n-5\n", "letters", -5, 2},
        {"dashes\n1-2\n+3\n", "dashes", 3, 2},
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

// The names in a directory other than the one given.
std::vector<std::string> others(const std::string& dir, const std::string& name) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename() != name) names.push_back(e.path().filename());
    return names;
}

TEST_F(Selfsave, ACopyLeftByAKilledSaveIsRemovedByTheNextButNotWhileItsRunLives) {
    std::string exe = copy("left/selfsave");
    std::string left = dir.path() + "/left";
    auto killed = [&] {
        return run({exe}, {.input = "gone\n1\n", .env = {"TOOLKIT_FAULT_REWRITE=2"}}).status;
    };
    // A run killed with its copy made leaves it; the next killed one removes
    // it and leaves its own.
    ASSERT_EQ(killed(), 128 + SIGKILL);
    std::vector<std::string> first = others(left, "selfsave");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].compare(0, 10, ".selfsave~"), 0) << first[0];
    ASSERT_EQ(killed(), 128 + SIGKILL);
    std::vector<std::string> second = others(left, "selfsave");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(second, first);
    // That copy is taken for one that a live run is writing: its lock says so.
    int live = ::open((left + "/" + second[0]).c_str(), O_RDONLY);
    ASSERT_GE(live, 0);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
    ASSERT_EQ(killed(), 128 + SIGKILL);
    EXPECT_EQ(others(left, "selfsave").size(), 2u);
    // A copy of another file's rewrite stays too.
    {
        FILE* f = std::fopen((left + "/.other~0123456789abcdef.AAAAAA").c_str(), "w");
        ASSERT_TRUE(f);
        std::fclose(f);
    }
    EXPECT_EQ(run({exe}, {.input = "kept\n2\n"}).status, 0);
    EXPECT_EQ(current(exe), values("kept", 2));
    std::vector<std::string> now = others(left, "selfsave");
    std::sort(now.begin(), now.end());
    EXPECT_EQ(now, (std::vector<std::string>{".other~0123456789abcdef.AAAAAA", second[0]}));
    // Its run has ended: the next save removes its copy.
    ::close(live);
    EXPECT_EQ(run({exe}, {.input = "last\n3\n"}).status, 0);
    EXPECT_EQ(others(left, "selfsave"), std::vector<std::string>{".other~0123456789abcdef.AAAAAA"});
    EXPECT_EQ(current(exe), values("last", 3));
}

TEST_F(Selfsave, AnExecutableWithALongNameIsSaved) {
    std::string name(250, 'n');
    std::string exe = copy("long/" + name);
    auto r = run({exe}, {.input = "long\n250\n"});
    EXPECT_NE(r.out.find("Values saved for next run."), std::string::npos) << r.out;
    EXPECT_EQ(current(exe), values("long", 250));
    EXPECT_TRUE(others(dir.path() + "/long", name).empty());
}

TEST_F(Selfsave, ASaveWithNoRoomForItsCopyIsAFailedWrite) {
    // A limit on file size stands for the full disk: the copy cannot be
    // written whole (the signal of the limit ignored, as a write then fails).
    std::string exe = copy("full/selfsave");
    std::string before = testsupport::read_file(exe);
    auto r = run({"/bin/sh", "-c", "trap '' XFSZ; ulimit -f 64; exec \"$0\"", exe},
                 {.input = "full\n9\n"});
    EXPECT_NE(r.out.find("value for y: Cannot write save structure to .EXE file.\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(testsupport::read_file(exe), before);
    EXPECT_TRUE(others(dir.path() + "/full", "selfsave").empty());
}

TEST_F(Selfsave, ASaveKeepsTheOwnerOrRefuses) {
    testsupport::TestUser u;
    std::string why;
    if (!testsupport::test_user(&u, &why)) GTEST_SKIP() << why;
    // Root saving a program of the user's: the program stays the user's.
    std::string mine = u.home + "/mine";
    std::filesystem::copy_file(testsupport::program("selfsave"), mine);
    ASSERT_EQ(::chown(mine.c_str(), static_cast<uid_t>(u.uid), static_cast<gid_t>(u.gid)), 0);
    ASSERT_EQ(::chmod(mine.c_str(), 0755), 0);
    // A save killed once its copy was made leaves a copy that is already
    // the user's; the next save removes it all the same.
    EXPECT_EQ(run({mine}, {.input = "killed\n0\n", .env = {"TOOLKIT_FAULT_REWRITE=2"}}).status,
              128 + SIGKILL);
    auto copies_of_mine = [&] {
        std::vector<std::string> names = others(u.home, "mine");
        return std::count_if(names.begin(), names.end(),
                             [](const std::string& n) { return n.rfind(".mine~", 0) == 0; });
    };
    EXPECT_EQ(copies_of_mine(), 1);
    EXPECT_EQ(run({mine}, {.input = "root\n1\n"}).status, 0);
    struct stat st;
    ASSERT_EQ(::stat(mine.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, static_cast<uid_t>(u.uid));
    EXPECT_EQ(st.st_gid, static_cast<gid_t>(u.gid));
    EXPECT_EQ(st.st_mode & 07777, 0755u);
    EXPECT_EQ(current(mine), values("root", 1));
    // The user saving root's program that anyone may write, in the user's
    // own directory: the copy could only be the user's, so it is refused.
    std::string roots = u.home + "/roots";
    std::filesystem::copy_file(testsupport::program("selfsave"), roots);
    ASSERT_EQ(::chmod(roots.c_str(), 0777), 0);
    std::string before = testsupport::read_file(roots);
    auto r = run({roots}, {.input = "user\n2\n", .uid = u.uid, .gid = u.gid});
    EXPECT_NE(r.out.find("value for y: Cannot find .EXE file.\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.status, 1);
    ASSERT_EQ(::stat(roots.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(testsupport::read_file(roots), before);
    for (const std::string& n : others(u.home, ""))  // no copy left
        EXPECT_TRUE(n.rfind(".mine~", 0) != 0 && n.rfind(".roots~", 0) != 0) << n;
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
