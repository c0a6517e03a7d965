/*
 * Turns lists of long host names into 8.3 names and checks both directions: the name an entry is
 * shown under, and the entry that a typed name finds. Most tests build a view in memory with
 * short_view_build and compare it with short_alias called directly, where 0 gives a name's first
 * alias and 1 the next one it moves to. The last test asks the same of a real temporary directory
 * through the look-ups that take a cache. That cache is one object for the whole process, so files
 * written halfway through a test also show whether answers keep up with the directory.
 */
#include "platform/host/short_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/tests/short_names_support.h"
#include "tests/support/run.h"

namespace {

using short_names_support::entries_of;
using short_names_support::names_kept;

// Keyed by host name, so results compare equal whatever order the view lists them in. Reading a
// name the view lacks gives an empty string through operator[], which then fails the comparison.
std::map<std::string, std::string> view_of(const std::vector<std::string>& names) {
    pc::host::ShortView v;
    pc::host::short_view_build(names, &v);
    std::map<std::string, std::string> m;
    for (const auto& e : entries_of(v)) m[e.host] = e.dos;
    return m;
}

// Whether dos has the shape of an alias: prefix, "~", four hash characters,
// and ext after a dot when ext is not empty.
bool alias_shape(const std::string& dos, const std::string& prefix, const std::string& ext) {
    std::string want_tail = ext.empty() ? "" : "." + ext;
    // The length is checked first so that the indexes below stay inside the string. For LON and
    // TEX it must be 3 + 5 + 4 = 12, as in LON~0000.TEX.
    if (dos.size() != prefix.size() + 5 + want_tail.size()) return false;
    if (dos.compare(0, prefix.size(), prefix) != 0 || dos[prefix.size()] != '~') return false;
    for (size_t i = prefix.size() + 1; i < prefix.size() + 5; ++i)
        if (!((dos[i] >= '0' && dos[i] <= '9') || (dos[i] >= 'A' && dos[i] <= 'Z'))) return false;
    return dos.compare(prefix.size() + 5, std::string::npos, want_tail) == 0;
}

TEST(ShortNames, ValidNamesShowUpperCasedOthersGetAliasesOfTheirOwnCharacters) {
    // These fit 8.3 once in upper case, so none may get an alias. A~1 and A~1234.TXT hold a tilde
    // of their own and still count as ordinary names.
    std::vector<std::string> names = {"readme", "Config.Sys", "a.b",    "UPPER.TXT",
                                      "A~1",    "A~1234.TXT", "-dash-", "x_y.z"};
    // The last dot parts the extension, and dots before it are dropped: x.y.z gives XY and Z. A
    // leading dot, as in .bashrc, or a trailing one, as in noext., gives no extension. Spaces
    // vanish, a plus sign becomes an underscore, and at most three characters are kept on each
    // side.
    struct Long {
        std::string host, prefix, ext;
    } longs[] = {
        {"Long File Name.text", "LON", "TEX"},
        {".bashrc", "BAS", ""},
        {"archive.tar.gz", "ARC", "GZ"},
        {"x.y.z", "XY", "Z"},
        {"two..dots", "TWO", "DOT"},
        {"+plus+", "_PL", ""},
        {"toolongname", "TOO", ""},
        {"noext.", "NOE", ""},
        {"caf\xc3\xa9.txt", "CAF", "TXT"},
        {"...", "_", ""},
        {"abc.defg", "ABC", "DEF"},
        {"a b", "AB", ""},
    };
    // All names go into one view, so the aliases must also differ from one another there, not only
    // when each name is alone.
    std::vector<std::string> all = names;
    for (const Long& l : longs) all.push_back(l.host);
    auto m = view_of(all);
    for (const std::string& n : names) {
        std::string u = n;
        for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(m[n], u);
    }
    std::set<std::string> shown;
    for (const Long& l : longs) {
        EXPECT_TRUE(alias_shape(m[l.host], l.prefix, l.ext)) << l.host << " " << m[l.host];
        // An alias must itself be a valid 8.3 name.
        EXPECT_TRUE(pc::host::short_name_valid(m[l.host])) << m[l.host];
        shown.insert(m[l.host]);
    }
    EXPECT_EQ(shown.size(), std::size(longs));
}

// The fault that made aliases move: a sibling that appears takes the alias
// a name had before.
TEST(ShortNames, AnAliasStaysWhateverTheDirectoryGains) {
    // Both names begin with LON and have no extension, so only the four characters after the tilde
    // can tell them apart.
    std::string before = view_of({"longdirname_b"})["longdirname_b"];
    auto after = view_of({"longdirname_a", "longdirname_b"});
    EXPECT_EQ(after["longdirname_b"], before);
    EXPECT_NE(after["longdirname_a"], before);

    // Among many others, a name that no other name collides with keeps the
    // alias it has alone; the order of the listing changes nothing.
    std::vector<std::string> names;
    // A fixed seed gives the same 2000 names on each run, so the number of collisions counted
    // below does not vary.
    std::mt19937 rng(7);
    for (int i = 0; i < 2000; ++i)
        names.push_back("report number " + std::to_string(rng()) + ".doc");
    auto many = view_of(names);
    int kept = 0;
    pc::host::ShortView v;
    pc::host::short_view_build(names, &v);
    // The record and the entry at one index belong to the same name, so its first alias can be
    // held against the name shown.
    for (size_t i = 0; i < v.size(); ++i) {
        const auto e = v.entry(i);
        if (e.dos != v.recs[i].first.text) continue;  // moved by a collision
        ++kept;
        EXPECT_EQ(view_of({e.host})[e.host], e.dos) << e.host;
    }
    // At most 49 of the 2000 may have moved. Without this bound the loop could skip every entry
    // and still pass.
    EXPECT_GT(kept, 1950);
    std::shuffle(names.begin(), names.end(), rng);
    EXPECT_EQ(view_of(names), many);
    std::set<std::string> dos;
    for (auto& [h, d] : many) dos.insert(d);
    EXPECT_EQ(dos.size(), many.size()) << "two entries share a name";
}

TEST(ShortNames, NamesDifferingInCaseOnlyTheUpperCaseSpellingKeepsTheName) {
    auto m = view_of({"foo.txt", "Foo.Txt", "FOO.TXT"});
    EXPECT_EQ(m["FOO.TXT"], "FOO.TXT");
    EXPECT_TRUE(alias_shape(m["foo.txt"], "FOO", "TXT")) << m["foo.txt"];
    EXPECT_TRUE(alias_shape(m["Foo.Txt"], "FOO", "TXT")) << m["Foo.Txt"];
    // The two spellings share prefix and extension, so the hash characters must differ although
    // the names differ in case alone.
    EXPECT_NE(m["foo.txt"], m["Foo.Txt"]);
    // Without the upper-case spelling, the first in byte order keeps it, and
    // the other keeps the alias it had with its twin present.
    auto two = view_of({"foo.txt", "Foo.Txt"});
    // In byte order F (0x46) comes before f (0x66), so Foo.Txt is the first.
    EXPECT_EQ(two["Foo.Txt"], "FOO.TXT");
    EXPECT_EQ(two["foo.txt"], m["foo.txt"]);
}

// Two long names whose first aliases are one, found by trying names.
std::pair<std::string, std::string> colliding_pair() {
    std::map<std::string, std::string> seen;
    // The loop needs no limit: prefix and extension are the same for each name tried, and four
    // characters out of 36 allow at most 1,679,616 aliases, so one must repeat.
    for (int i = 0;; ++i) {
        std::string n = "colliding name " + std::to_string(i) + ".txt";
        std::string a = pc::host::short_alias(n, 0);
        // When the alias is already there, emplace leaves the old entry alone, so it->second is
        // the earlier name and n the later.
        auto [it, fresh] = seen.emplace(a, n);
        if (!fresh) return {it->second, n};
    }
}

TEST(ShortNames, CollidingNamesBothMoveAndTheirSharedAliasMeansNeither) {
    auto [one, two] = colliding_pair();
    std::string shared = pc::host::short_alias(one, 0);
    // The rest of the test means nothing unless the two names do collide, so it stops here if they
    // don't.
    ASSERT_EQ(pc::host::short_alias(two, 0), shared);
    pc::host::ShortView v;
    pc::host::short_view_build({one, two, "other.txt"}, &v);
    std::map<std::string, std::string> m;
    for (const auto& e : entries_of(v)) m[e.host] = e.dos;
    EXPECT_NE(m[one], shared);
    EXPECT_NE(m[two], shared);
    EXPECT_NE(m[one], m[two]);
    // Only the colliding names decide: the same pair alone shows the same.
    EXPECT_EQ(view_of({one, two}),
              (std::map<std::string, std::string>{{one, m[one]}, {two, m[two]}}));
    // A negative index means that no single entry answers to the name; it is shown as a dash,
    // which none of the host names here equals.
    auto host_of = [&](const std::string& name) {
        int k = v.find(name);
        return k < 0 ? std::string("-") : std::string(v.host(static_cast<size_t>(k)));
    };
    EXPECT_EQ(host_of(shared), "-");  // could mean either: refused
    EXPECT_EQ(host_of(m[one]), one);
    EXPECT_EQ(host_of(m[two]), two);
    // Alone, a name keeps the shared alias and is found by it.
    pc::host::ShortView alone;
    // The view refuses the shared alias only while both names are present.
    pc::host::short_view_build({one}, &alone);
    EXPECT_EQ(std::string(alone.dos(0)), shared);
    EXPECT_EQ(alone.find(shared), 0);
}

TEST(ShortNames, AnAliasNeverTakesARealName) {
    std::string name = "longname one.txt";
    std::string a0 = pc::host::short_alias(name, 0);
    pc::host::ShortView v;
    // The first alias of the long name is listed here as a file in its own right. It is already
    // valid and in upper case, so it keeps its name and the long name has to move to alias 1.
    pc::host::short_view_build({a0, name}, &v);
    std::map<std::string, std::string> m;
    for (const auto& e : entries_of(v)) m[e.host] = e.dos;
    EXPECT_EQ(m[a0], a0);
    EXPECT_EQ(m[name], pc::host::short_alias(name, 1));
    int k = v.find(a0);
    ASSERT_GE(k, 0);
    EXPECT_EQ(std::string(v.host(static_cast<size_t>(k))), a0);  // the real name wins
}

TEST(ShortNames, LookupIgnoresCaseAndTakesAliasesAndHostNames) {
    pc::host::ShortView v;
    pc::host::short_view_build(
        {"Long File Name.text", "readme", "FOO.TXT", "foo.txt", "Twin Name", "twin name"}, &v);
    std::string lfn = pc::host::short_alias("Long File Name.text", 0);
    std::string low = lfn;
    for (char& c : low) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto host_of = [&](const std::string& name) {
        int k = v.find(name);
        return k < 0 ? std::string("-") : std::string(v.host(static_cast<size_t>(k)));
    };
    // A host name spelled exactly comes first: foo.txt finds itself although its 8.3 name is an
    // alias. Foo.txt matches no host name exactly, so it goes by its upper-case form to FOO.TXT. A
    // long name in another case is found only if one entry fits, which is why TWIN NAME fails.
    // LON~0000.TEX has the right shape, but its hash belongs to no entry.
    struct Case {
        std::string typed, host;
    } cases[] = {
        {lfn, "Long File Name.text"},
        {low, "Long File Name.text"},
        {"long file name.TEXT", "Long File Name.text"},
        {"README", "readme"},
        {"Readme", "readme"},
        {"foo.txt", "foo.txt"},  // a host name spelled exactly
        {"Foo.txt", "FOO.TXT"},  // otherwise the 8.3 name
        {pc::host::short_alias("foo.txt", 0), "foo.txt"},
        {"twin name", "twin name"},
        {"TWIN NAME", "-"},  // either twin: refused
        {"LON~0000.TEX", "-"},
        {"", "-"},
    };
    for (const Case& c : cases) EXPECT_EQ(host_of(c.typed), c.host) << c.typed;
}

TEST(ShortNames, HostDirectoriesAnswerWithoutListingWhereTheNameAloneTells) {
    testsupport::TempDir dir;
    dir.write("Some Long Name.txt", "x");
    dir.write("sub dir/inner file.c", "y");
    dir.write("UPPER.TXT", "u");
    std::string some = pc::host::short_name_of(names_kept(), dir.path(), "Some Long Name.txt");
    EXPECT_EQ(some, pc::host::short_alias("Some Long Name.txt", 0));
    EXPECT_EQ(pc::host::short_name_of(names_kept(), dir.path(), "some long name.txt"),
              "");  // host names are exact
    EXPECT_EQ(pc::host::short_name_of(names_kept(), dir.path(), "UPPER.TXT"), "UPPER.TXT");
    // A sibling with the same prefix and extension appears after the first answer, and the alias
    // already given out must not change.
    dir.write("Some Long Name 2.txt", "z");
    EXPECT_EQ(pc::host::short_name_of(names_kept(), dir.path(), "Some Long Name.txt"), some);
    std::string host;
    EXPECT_EQ(pc::host::short_lookup(names_kept(), dir.path(), some, &host), 0);
    EXPECT_EQ(host, "Some Long Name.txt");
    EXPECT_EQ(pc::host::short_lookup(names_kept(), dir.path(), "upper.txt", &host), 0);
    EXPECT_EQ(host, "UPPER.TXT");
    // A name that nothing matches gives -2, one that could mean two files -5, and a path through a
    // missing directory -3.
    EXPECT_EQ(pc::host::short_lookup(names_kept(), dir.path(), "missing", &host), -2);
    // Spellings that differ in case only, found from the listing of names.
    dir.write("readme", "r");
    // These are two files only where the file system keeps case apart; elsewhere this write would
    // replace the first.
    dir.write("README", "R");
    dir.write("Twin Name", "1");
    dir.write("twin name", "2");
    // The files were added after look-ups through the same cache, so an answer from an older
    // listing would miss them. README wins over readme because it is already spelled as the 8.3
    // name.
    EXPECT_EQ(pc::host::short_lookup(names_kept(), dir.path(), "Readme", &host), 0);
    EXPECT_EQ(host, "README");
    EXPECT_EQ(pc::host::short_name_of(names_kept(), dir.path(), "README"), "README");
    EXPECT_EQ(pc::host::short_name_of(names_kept(), dir.path(), "readme"), pc::host::short_alias("readme", 0));
    EXPECT_EQ(pc::host::short_lookup(names_kept(), dir.path(), "TWIN NAME", &host), -5);  // either twin
    EXPECT_EQ(pc::host::short_lookup(names_kept(), dir.path(), "twin name", &host), 0);
    EXPECT_EQ(host, "twin name");
    std::string dos;
    EXPECT_EQ(pc::host::short_path_of(names_kept(), dir.path(), "sub dir/inner file.c", dos), 0);
    // Each part of the path gets its own alias, and a backslash replaces the slash.
    EXPECT_EQ(
        dos, pc::host::short_alias("sub dir", 0) + "\\" + pc::host::short_alias("inner file.c", 0));
    // The empty path succeeds with an empty result; dos still held the previous answer, so this
    // also shows that it is cleared.
    EXPECT_EQ(pc::host::short_path_of(names_kept(), dir.path(), "", dos), 0);
    EXPECT_EQ(dos, "");
    EXPECT_EQ(pc::host::short_path_of(names_kept(), dir.path(), "missing/x", dos), -3);
    // A path that is no directory gives a null pointer rather than an empty view.
    EXPECT_EQ(pc::host::short_view_of(names_kept(), dir.path() + "/Some Long Name.txt"), nullptr);
}

}  // namespace
