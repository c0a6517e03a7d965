// The two machines stand side by side: neither includes the other's files.
#include <dirent.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run.h"

namespace {

// Files of dir (under the source tree) that include a header of other.
std::string includers(const std::string& dir, const std::string& other) {
    // This file lies in platform/tests of the source tree.
    std::string here = __FILE__;
    std::string base = here.substr(0, here.rfind("/tests/") + 1);
    std::string found;
    DIR* d = opendir((base + dir).c_str());
    EXPECT_NE(d, nullptr) << base + dir;
    if (!d) return found;
    std::string needle = "#include \"platform/" + other + "/";
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name.size() < 3 || (name.find(".cpp") == std::string::npos && name.find(".h") == std::string::npos))
            continue;
        if (testsupport::read_file(base + dir + "/" + name).find(needle) != std::string::npos)
            found += dir + "/" + name + "\n";
    }
    closedir(d);
    return found;
}

TEST(IncludeRules, NeitherMachineIncludesTheOther) {
    EXPECT_EQ(includers("sim", "host"), "");
    EXPECT_EQ(includers("host", "sim"), "");
}

}  // namespace
