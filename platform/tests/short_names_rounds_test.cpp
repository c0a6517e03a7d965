// The 8.3 view, settled class by class on hash codes, against its rules
// written plainly on strings: in a class large enough to be counted in a
// field of every code, among many small classes, with real names spelled as
// aliases of the class and names alike but for case.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/host/short_names.h"
#include "platform/tests/short_names_support.h"

namespace {

using pc::host::short_alias;

using short_names_support::lower;
using short_names_support::upper;

struct Shown {
    std::string dos, first;  // first "" for a real name
    bool operator==(const Shown&) const = default;
};

// The rules on strings: in byte order a valid name keeps its upper-case
// spelling unless an earlier one has it; then round by round an alias that
// is taken, or that two names want, is given up for the next round's, and a
// first alias given up by two stays taken.
std::map<std::string, Shown> by_the_rules(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    std::unordered_set<std::string> taken;
    std::map<std::string, Shown> out;
    std::vector<std::string> pending, next;
    for (const std::string& n : names) {
        if (pc::host::short_name_valid(n) && taken.insert(upper(n)).second)
            out[n] = {upper(n), ""};
        else
            pending.push_back(n);
    }
    for (const std::string& n : pending) out[n].first = short_alias(n, 0);
    for (int round = 0; !pending.empty(); ++round) {
        std::unordered_map<std::string, int> wanted;
        for (const std::string& n : pending) ++wanted[out[n].dos = short_alias(n, round)];
        next.clear();
        for (const std::string& n : pending)
            if (wanted[out[n].dos] > 1 || taken.count(out[n].dos)) next.push_back(n);
        for (const std::string& n : pending)
            if (wanted[out[n].dos] == 1 || round == 0) taken.insert(out[n].dos);
        pending.swap(next);
    }
    return out;
}

std::map<std::string, Shown> by_the_view(const std::vector<std::string>& names) {
    pc::host::ShortView v;
    pc::host::short_view_build(names, &v);
    std::map<std::string, Shown> out;
    for (size_t i = 0; i < v.size(); ++i)
        out[std::string(v.host(i))] = {v.dos(i), v.recs[i].first.text};
    return out;
}

// Real names that are, in both cases, the first aliases of some of names,
// and a valid name in three spellings.
void add_rivals(std::vector<std::string>* names, size_t every) {
    size_t n = names->size();
    for (size_t i = 0; i < n; i += every) {
        std::string a = short_alias((*names)[i], 0);
        names->push_back(i % 2 ? a : lower(a));
    }
    names->insert(names->end(), {"readme.txt", "README.TXT", "ReadMe.txt"});
}

TEST(ShortNamesRounds, TheViewFollowsTheRulesInOneLargeClass) {
    // Enough names of one class for its codes to be counted two bits a code,
    // and for many of them to meet over several rounds.
    std::vector<std::string> names;
    for (int i = 0; i < 70000; ++i) names.push_back("Long name " + std::to_string(i) + ".text");
    add_rivals(&names, 997);
    std::map<std::string, Shown> want = by_the_rules(names), got = by_the_view(names);
    ASSERT_EQ(got.size(), want.size());
    int moved = 0;
    for (const auto& [host, shown] : want) {
        EXPECT_EQ(got[host], shown) << host;
        moved += shown.first != "" && shown.first != shown.dos;
        if (testing::Test::HasFailure()) return;
    }
    EXPECT_GT(moved, 1000);  // the rounds were needed
}

TEST(ShortNamesRounds, TheViewFollowsTheRulesAmongManySmallClasses) {
    std::mt19937 rng(25);
    const char* parts[] = {"a", "B", "c d", ".", "..", "x.y", "~", "_", "+", "\xc3\xa9", "0", "z"};
    for (int d = 0; d < 30; ++d) {
        std::vector<std::string> names;
        for (int i = 0; i < 300; ++i) {
            std::string s;
            for (int k = 1 + static_cast<int>(rng() % 5); k > 0; --k)
                s += parts[rng() % std::size(parts)];
            names.push_back(s + (rng() % 3 ? "" : "." + std::to_string(rng() % 20)));
        }
        add_rivals(&names, 7);
        for (size_t i = 0; i < 40; ++i) names.push_back(upper(names[i]));  // twins in case
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        SCOPED_TRACE("directory " + std::to_string(d));
        EXPECT_EQ(by_the_view(names), by_the_rules(names));
        if (testing::Test::HasFailure()) return;
    }
}

}  // namespace
