// A program links only what it uses: the curses library and the presenter
// go into the full-screen programs alone.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run.h"

namespace {

// The shared libraries a built program needs, as its dynamic section lists them.
std::string needed(const std::string& name) {
    std::string path = name == "screen_demo" ? SCREEN_DEMO : testsupport::program(name);
    testsupport::RunResult r = testsupport::run({"/usr/bin/readelf", "-d", path});
    EXPECT_EQ(r.status, 0) << name << ": " << r.err;
    std::string libs;
    for (size_t at = r.out.find("(NEEDED)"); at != std::string::npos; at = r.out.find("(NEEDED)", at + 1))
        libs += r.out.substr(at, r.out.find('\n', at) - at) + "\n";
    return libs;
}

TEST(ProgramLinks, CursesOnlyInFullScreenPrograms) {
    struct Case {
        const char* program;
        bool full_screen;
    };
    const Case cases[] = {
        {"epochday", false}, {"nthslot", false}, {"dayfmt", false}, {"clockfmt", false},
        {"queuectl", false}, {"pathpart", false}, {"rowtally", false}, {"quenvar", true},
        {"screen_demo", true},
    };
    for (const Case& c : cases) {
        std::string libs = needed(c.program);
        ASSERT_NE(libs, "") << c.program << " is built and dynamically linked";
        EXPECT_EQ(libs.find("curses") != std::string::npos, c.full_screen) << c.program << ":\n" << libs;
    }
}

}  // namespace
