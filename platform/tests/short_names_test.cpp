#include "platform/host/short_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/support/run.h"

namespace {

std::map<std::string, std::string> view_of(const std::vector<std::string>& names) {
    pc::host::ShortView v;
    pc::host::short_view_build(names, &v);
    std::map<std::string, std::string> m;
    for (const auto& e : v.entries) m[e.host] = e.dos;
    return m;
}

TEST(ShortNames, ValidNamesShowUpperCasedOthersGetAliases) {
    auto m = view_of({"readme", "Config.Sys", "a.b", "Long File Name.text", ".bashrc",
                      "archive.tar.gz", "x.y.z", "two..dots", "+plus+", "UPPER.TXT", "toolongname",
                      "noext.", "caf\xc3\xa9.txt", "A~1", "...", "abc.defg"});
    std::map<std::string, std::string> want = {
        {"readme", "README"},
        {"Config.Sys", "CONFIG.SYS"},
        {"a.b", "A.B"},
        {"Long File Name.text", "LONGFI~1.TEX"},
        {".bashrc", "BASHRC~1"},
        {"archive.tar.gz", "ARCHIV~1.GZ"},
        {"x.y.z", "XY~1.Z"},
        {"two..dots", "TWO~1.DOT"},
        {"+plus+", "_PLUS_~1"},
        {"UPPER.TXT", "UPPER.TXT"},
        {"toolongname", "TOOLON~1"},
        {"noext.", "NOEXT~1"},
        {"caf\xc3\xa9.txt", "CAF__~1.TXT"},
        {"A~1", "A~1"},
        {"...", "_~1"},
        {"abc.defg", "ABC~1.DEF"},
    };
    EXPECT_EQ(m, want);
}

TEST(ShortNames, AliasesDependOnlyOnTheDirectoryContents) {
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i)
        names.push_back("report number " + std::to_string(i) + ".document");
    names.push_back("FOO.TXT");
    names.push_back("foo.txt");
    names.push_back("Foo.Txt");
    auto first = view_of(names);
    std::mt19937 rng(7);
    for (int k = 0; k < 5; ++k) {
        std::shuffle(names.begin(), names.end(), rng);
        EXPECT_EQ(view_of(names), first);
    }
    // Names that differ in case only: the first in byte order keeps the name.
    EXPECT_EQ(first["FOO.TXT"], "FOO.TXT");
    EXPECT_EQ(first["Foo.Txt"], "FOO~1.TXT");
    EXPECT_EQ(first["foo.txt"], "FOO~2.TXT");
    // Past nine aliases of a stem the number takes characters from the base.
    std::vector<std::string> dos;
    for (auto& [host, d] : first) dos.push_back(d);
    std::sort(dos.begin(), dos.end());
    EXPECT_TRUE(std::binary_search(dos.begin(), dos.end(), "REPORT~9.DOC"));
    EXPECT_TRUE(std::binary_search(dos.begin(), dos.end(), "REPOR~10.DOC"));
    EXPECT_TRUE(std::binary_search(dos.begin(), dos.end(), "REPOR~40.DOC"));
    EXPECT_EQ(std::adjacent_find(dos.begin(), dos.end()), dos.end()) << "two entries share a name";
    for (const std::string& d : dos) EXPECT_TRUE(pc::host::short_name_valid(d)) << d;
}

TEST(ShortNames, AliasesAvoidRealNamesThatLookLikeAliases) {
    auto m = view_of({"LONGNA~1.TXT", "longname one.txt", "longname two.txt"});
    EXPECT_EQ(m["LONGNA~1.TXT"], "LONGNA~1.TXT");
    EXPECT_EQ(m["longname one.txt"], "LONGNA~2.TXT");
    EXPECT_EQ(m["longname two.txt"], "LONGNA~3.TXT");
}

TEST(ShortNames, LookupIgnoresCaseAndTakesAliasesAndHostNames) {
    pc::host::ShortView v;
    pc::host::short_view_build({"Long File Name.text", "readme", "FOO.TXT", "foo.txt"}, &v);
    auto host_of = [&](const char* name) {
        int k = v.find(name);
        return k < 0 ? std::string("-") : v.entries[static_cast<size_t>(k)].host;
    };
    EXPECT_EQ(host_of("LONGFI~1.TEX"), "Long File Name.text");
    EXPECT_EQ(host_of("longfi~1.tex"), "Long File Name.text");
    EXPECT_EQ(host_of("long file name.TEXT"), "Long File Name.text");
    EXPECT_EQ(host_of("README"), "readme");
    EXPECT_EQ(host_of("Readme"), "readme");
    EXPECT_EQ(host_of("foo.txt"), "FOO.TXT");  // the 8.3 name wins over a host name
    EXPECT_EQ(host_of("FOO~1.TXT"), "foo.txt");
    EXPECT_EQ(host_of("LONGFI~2.TEX"), "-");
    EXPECT_EQ(host_of(""), "-");
}

TEST(ShortNames, ViewsOfHostDirectoriesFollowTheirChanges) {
    testsupport::TempDir dir;
    dir.write("Some Long Name.txt", "x");
    dir.write("sub dir/inner file.c", "y");
    EXPECT_EQ(pc::host::short_name_of(dir.path(), "Some Long Name.txt"), "SOMELO~1.TXT");
    EXPECT_EQ(pc::host::short_name_of(dir.path(), "some long name.txt"),
              "");                           // host names are exact
    dir.write("Some Long Name 2.txt", "z");  // sorts before: takes the first number
    EXPECT_EQ(pc::host::short_name_of(dir.path(), "Some Long Name 2.txt"), "SOMELO~1.TXT");
    EXPECT_EQ(pc::host::short_name_of(dir.path(), "Some Long Name.txt"), "SOMELO~2.TXT");
    std::string dos;
    EXPECT_EQ(pc::host::short_path_of(dir.path(), "sub dir/inner file.c", dos), 0);
    EXPECT_EQ(dos, "SUBDIR~1\\INNERF~1.C");
    EXPECT_EQ(pc::host::short_path_of(dir.path(), "", dos), 0);
    EXPECT_EQ(dos, "");
    EXPECT_EQ(pc::host::short_path_of(dir.path(), "missing/x", dos), -3);
    EXPECT_EQ(pc::host::short_view_of(dir.path() + "/Some Long Name.txt"), nullptr);
}

}  // namespace
