// Every listed 8.3 name reaches its entry and every entry has one: checked
// over many generated directories whose names are chosen to share aliases,
// in memory and on real directories.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/host/short_names.h"
#include "platform/tests/short_names_support.h"
#include "tests/support/run.h"

namespace {

using short_names_support::entries_of;
using short_names_support::lower;
using short_names_support::names_kept;
using short_names_support::upper;

using pc::host::short_alias;

// Names whose aliases meet: groups of names that share a first alias, and
// names whose second alias is such a shared first alias (they reach their
// second round when a real name holds their first alias).
struct Pool {
    std::vector<std::vector<std::string>> groups;  // two or more names, one first alias
    std::map<std::string, size_t> group_of;        // shared first alias -> group
    std::vector<std::string> takers;               // second alias is a shared first one
    std::vector<std::string> plain;                // names with no meeting
};

const Pool& pool() {
    static Pool made = [] {
        Pool p;
        std::map<std::string, std::vector<std::string>> by_first;
        const int n = 120000;
        for (int i = 0; i < n; ++i) {
            std::string name = "Long name " + std::to_string(i) + ".text";
            by_first[short_alias(name, 0)].push_back(name);
        }
        for (auto& [alias, names] : by_first) {
            if (names.size() > 1) {
                p.group_of[alias] = p.groups.size();
                p.groups.push_back(names);
            } else if (p.plain.size() < 500) {
                p.plain.push_back(names[0]);
            }
        }
        for (auto& [alias, names] : by_first)
            for (const std::string& name : names)
                if (p.group_of.count(short_alias(name, 1))) p.takers.push_back(name);
        return p;
    }();
    return made;
}

// A directory of a few of those meetings, and names that collide with them
// in other ways: real 8.3 names equal to aliases, and spellings of those in
// lower case.
std::vector<std::string> generate(std::mt19937& rng) {
    const Pool& p = pool();
    std::set<std::string> names;
    auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
    for (int k = 1 + static_cast<int>(pick(3)); k > 0; --k) {
        const std::string& c = p.takers[pick(p.takers.size())];
        names.insert(c);
        // Its first alias held by a real name, or shared with a group's names.
        std::string a0 = short_alias(c, 0);
        auto g = p.group_of.find(a0);
        if (g != p.group_of.end())
            names.insert(p.groups[g->second].begin(), p.groups[g->second].end());
        else
            names.insert(pick(2) ? a0 : lower(a0));
        if (pick(4) == 0) names.insert(lower(a0));
        const auto& shared = p.groups[p.group_of.at(short_alias(c, 1))];
        size_t take = pick(2) ? shared.size() : 1 + pick(shared.size());
        names.insert(shared.begin(), shared.begin() + static_cast<long>(take));
    }
    for (int k = static_cast<int>(pick(3)); k > 0; --k) {
        const auto& g = p.groups[pick(p.groups.size())];
        names.insert(g.begin(), g.end());
        if (pick(3) == 0) names.insert(short_alias(g[0], 1));  // a real name on a next alias
    }
    for (int k = static_cast<int>(pick(6)); k > 0; --k) names.insert(p.plain[pick(p.plain.size())]);
    if (pick(2)) names.insert({"readme.txt", "README.TXT", "ReadMe.txt"});
    // Short prefixes, a tilde in one, and real names spelled as their aliases.
    if (pick(2)) {
        std::string s = "x y.t" + std::to_string(pick(100));
        names.insert({s, short_alias(s, 0), "a~b " + std::to_string(pick(100)) + ".c"});
    }
    return {names.begin(), names.end()};
}

// The property on one built view: distinct valid 8.3 names, each of which,
// and each host name, reaches its own entry.
void check_view(const pc::host::ShortView& v, size_t count) {
    ASSERT_EQ(v.size(), count);
    std::set<std::string> shown;
    for (size_t i = 0; i < v.size(); ++i) {
        const pc::host::ShortEntry e = v.entry(i);
        EXPECT_TRUE(pc::host::short_name_valid(e.dos) && e.dos == upper(e.dos)) << e.dos;
        EXPECT_TRUE(shown.insert(e.dos).second) << "shown twice: " << e.dos;
        EXPECT_EQ(v.find(e.dos), static_cast<int>(i)) << e.host << " listed as " << e.dos;
        // Typed in lower case, unless that is the exact spelling of another name.
        int same = v.find(lower(e.dos));
        if (same < 0 || std::string(v.host(static_cast<size_t>(same))) != lower(e.dos)) {
            EXPECT_EQ(same, static_cast<int>(i)) << e.host << " as " << lower(e.dos);
        }
        EXPECT_EQ(v.find(e.host), static_cast<int>(i)) << e.host;
    }
}

TEST(ShortNamesProperty, TheGeneratedMeetingsHappen) {
    // The pool holds what the property needs to see: a second alias equal to a
    // first alias that two names share.
    EXPECT_GT(pool().groups.size(), 100u);
    EXPECT_GT(pool().takers.size(), 20u);
}

TEST(ShortNamesProperty, EveryListedNameReachesItsEntryInGeneratedDirectories) {
    std::mt19937 rng(20250102);
    for (int d = 0; d < 400; ++d) {
        std::vector<std::string> names = generate(rng);
        pc::host::ShortView v;
        pc::host::short_view_build(names, &v);
        SCOPED_TRACE("directory " + std::to_string(d));
        check_view(v, names.size());
        // A first alias that two names share is listed for neither and
        // means neither (unless it is a real name of the directory, which
        // means itself).
        std::set<std::string> in(names.begin(), names.end()), real;
        for (const std::string& n : names) real.insert(upper(n));
        for (const auto& [alias, g] : pool().group_of) {
            int members = 0;
            for (const std::string& n : pool().groups[g]) members += static_cast<int>(in.count(n));
            if (members < 2 || real.count(alias)) continue;
            EXPECT_EQ(v.find(alias), -2) << alias;
        }
        if (testing::Test::HasFailure()) return;
    }
}

// The same on real directories, through the look-ups that answer from a
// directory's names without building its view.
TEST(ShortNamesProperty, EveryListedNameReachesItsFileInRealDirectories) {
    std::mt19937 rng(7);
    const testsupport::TempDir others[4];
    for (int d = 0; d < 40; ++d) {
        std::vector<std::string> names = generate(rng);
        testsupport::TempDir dir;
        for (const std::string& n : names) dir.write(n, n);
        pc::host::ShortView want;
        pc::host::short_view_build(names, &want);
        // Looked up before anything builds the directory's view (each name
        // from a fresh listing: the few kept are pushed out by others), then
        // after.
        for (int pass = 0; pass < 2; ++pass) {
            for (const pc::host::ShortEntry& e : entries_of(want)) {
                SCOPED_TRACE(e.host + " listed as " + e.dos);
                if (pass == 0)
                    for (const testsupport::TempDir& o : others) pc::host::short_view_of(names_kept(), o.path());
                EXPECT_EQ(pc::host::short_name_of(names_kept(), dir.path(), e.host), e.dos);
                std::string host;
                EXPECT_EQ(pc::host::short_lookup(names_kept(), dir.path(), e.dos, &host), 0);
                EXPECT_EQ(host, e.host);
                EXPECT_EQ(pc::host::short_lookup(names_kept(), dir.path(), lower(e.dos), &host), 0);
                if (!std::binary_search(names.begin(), names.end(), lower(e.dos))) {
                    EXPECT_EQ(host, e.host);
                }
            }
            const pc::host::ShortView* v = pc::host::short_view_of(names_kept(), dir.path());
            ASSERT_NE(v, nullptr);
            ASSERT_EQ(v->size(), want.size());
            for (size_t i = 0; i < v->size(); ++i) {
                EXPECT_EQ(v->host(i), want.host(i));
                EXPECT_EQ(std::string(v->dos(i)), std::string(want.dos(i)));
            }
        }
        if (testing::Test::HasFailure()) return;
    }
}

// The four names of a report: two share a first alias and give it up, and
// the third's second alias is that same alias.
TEST(ShortNamesProperty, ANextAliasNeverTakesOneThatTwoNamesGaveUp) {
    std::vector<std::string> names = {"Long name 52614.text", "Long name 87254.text",
                                      "Long name 92170.text", "Long name 66226.text"};
    pc::host::ShortView v;
    pc::host::short_view_build(names, &v);
    check_view(v, names.size());
    std::set<std::string> given_up;
    std::map<std::string, int> firsts;
    for (const std::string& n : names) ++firsts[short_alias(n, 0)];
    for (const auto& [a, count] : firsts)
        if (count > 1) given_up.insert(a);
    ASSERT_FALSE(given_up.empty());
    for (const auto& e : entries_of(v)) EXPECT_EQ(given_up.count(e.dos), 0u) << e.host;
}

}  // namespace
