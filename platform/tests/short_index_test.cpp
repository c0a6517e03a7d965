// The saved 8.3 views of big directories: a look-up answers the same with
// one as without, a directory changed since gives its new answer, a file
// or cache that someone else could have written is not read, and nothing
// is saved where it is switched off or the directory is small.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/host/short_index.h"
#include "platform/host/short_names.h"
#include "platform/tests/settled_dir.h"
#include "tests/support/run.h"

namespace {

namespace fs = std::filesystem;
using pc::host::short_alias;

// An environment variable set (or removed, value nullptr) for a scope.
class EnvSet {
  public:
    EnvSet(const char* name, const char* value) : name_(name) {
        const char* was = std::getenv(name);
        had_ = was != nullptr;
        if (had_) was_ = was;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvSet() {
        if (had_) setenv(name_.c_str(), was_.c_str(), 1);
        else unsetenv(name_.c_str());
    }

  private:
    std::string name_, was_;
    bool had_ = false;
};

// Two long names of one class that share their first alias.
std::pair<std::string, std::string> sharing_pair() {
    std::map<std::string, std::string> seen;
    for (int i = 0;; ++i) {
        std::string n = "Shared " + std::to_string(i) + ".dat";
        auto [at, fresh] = seen.emplace(short_alias(n, 0), n);
        if (!fresh) return {at->second, n};
    }
}

constexpr int filler = 1100;

std::string filler_name(int i) {
    char name[64];
    std::snprintf(name, sizeof name, "Long name %04d.text", i);
    return name;
}

void wait_settled(const std::string& dir) {
    ASSERT_TRUE(settled_dir::wait_settled(dir)) << "the clock did not move past " << dir << "'s last change";
}

// A directory of filler long names and the given others.
void fill(const testsupport::TempDir& dir, int count, const std::vector<std::string>& others) {
    for (int i = 0; i < count; ++i) dir.write(filler_name(i), "");
    for (const std::string& n : others) dir.write(n, n);
}

struct Answer {
    int status;
    std::string host, dos;  // the entry found and its 8.3 name
    bool operator==(const Answer&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Answer& a) {
    return o << a.status << " " << a.host << " " << a.dos;
}

// What a typed name means in dir, asked of a fresh cache of listings (as a
// program started afresh would), with saved views allowed or not.
Answer answer(const std::string& dir, const std::string& typed, bool saved) {
    EnvSet off("TOOLKIT_NAME_INDEX", saved ? nullptr : "off");
    pc::host::ShortCache cache;
    Answer a{};
    a.status = pc::host::short_lookup(cache, dir, typed, &a.host);
    if (a.status == 0) a.dos = pc::host::short_name_of(cache, dir, a.host);
    return a;
}

// The saved views in a cache home.
std::vector<std::string> saved_files(const std::string& home) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(home + "/toolkit/names", ec)) out.push_back(e.path());
    return out;
}

// A big directory with its view saved in a cache home of its own.
struct SavedDir {
    testsupport::TempDir dir, cache;
    EnvSet home{"XDG_CACHE_HOME", cache.path().c_str()};
    std::string file;  // the saved view

    explicit SavedDir(const std::vector<std::string>& others, int count = filler) {
        fill(dir, count, others);
    }
    // Saves the view with one look-up that reads the names.
    void save(const std::string& typed) {
        wait_settled(dir.path());
        answer(dir.path(), typed, true);
        std::vector<std::string> files = saved_files(cache.path());
        ASSERT_EQ(files.size(), 1u) << "no view saved by looking up " << typed;
        file = files[0];
    }
    // Whether the saved view is trusted for the directory as it stands.
    bool trusted() const {
        pc::host::ShortIndexMap m;
        return m.open(dir.path());
    }
};

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The 8.3 name of a host name in a directory of these names.
std::string dos_of(const std::vector<std::string>& names, const std::string& host) {
    pc::host::ShortView v;
    pc::host::short_view_build(names, &v);
    return v.dos(static_cast<size_t>(v.ref().spelt(host)));
}

std::vector<std::string> with_filler(std::vector<std::string> names, int count = filler) {
    for (int i = 0; i < count; ++i) names.push_back(filler_name(i));
    return names;
}

TEST(ShortIndex, ALookUpAnswersTheSameFromTheSavedViewAsFromTheListing) {
    auto [a, b] = sharing_pair();
    const std::vector<std::string> others = {a, b, "ReadMe.txt", "readme.txt", "Long Story.text",
                                             "long story.text", "NOTES.TXT"};
    const std::vector<std::string> all = with_filler(others);
    SavedDir d(others);
    const int denied = -pc::dos_err_access_denied, missing = -pc::dos_err_file_not_found;
    struct Case {
        std::string typed;
        int status;
        std::string host;  // "" for none
    } cases[] = {
        {dos_of(all, filler_name(7)), 0, filler_name(7)},
        {lower(dos_of(all, filler_name(8))), 0, filler_name(8)},
        {lower(filler_name(9)), 0, filler_name(9)},
        {"LONG NAME 0010.TEXT", 0, filler_name(10)},
        {short_alias(a, 0), denied, ""},  // given up by both
        {dos_of(all, a), 0, a},
        {dos_of(all, b), 0, b},
        {"LONG STORY.TEXT", denied, ""},
        {"long STORY.text", denied, ""},
        {"readme.TXT", 0, "ReadMe.txt"},
        {dos_of(all, "readme.txt"), 0, "readme.txt"},
        {"notes.txt", 0, "NOTES.TXT"},
        {"LON~ZZZZ.TEX", missing, ""},
        {"long name 9999.text", missing, ""},
    };
    d.save(cases[0].typed);
    ASSERT_TRUE(d.trusted());
    for (const Case& c : cases) {
        Answer listed = answer(d.dir.path(), c.typed, false);
        EXPECT_EQ(listed.status, c.status) << c.typed;
        EXPECT_EQ(listed.host, c.host) << c.typed;
        EXPECT_EQ(answer(d.dir.path(), c.typed, true), listed) << c.typed;
        // The saved view itself says so, not a listing read again.
        pc::host::ShortIndexMap m;
        ASSERT_TRUE(m.open(d.dir.path()));
        int k = m.view().find(c.typed);
        EXPECT_EQ(k >= 0 ? std::string(m.view().host(static_cast<size_t>(k))) : "", c.host) << c.typed;
    }
    EXPECT_EQ(saved_files(d.cache.path()).size(), 1u);
}

TEST(ShortIndex, ADirectoryChangedSinceItsViewWasSavedGivesItsNewAnswer) {
    const std::pair<std::string, std::string> shared = sharing_pair();
    const std::string& a = shared.first, &b = shared.second;
    const std::string gone = filler_name(5), moved = filler_name(6), kept = filler_name(7);
    const std::string added = "Added later.text";
    struct Case {
        std::string what;
        std::function<void(const testsupport::TempDir&)> change;
        std::string typed;
        int status;
        std::string host;
    } cases[] = {
        {"a file added takes an alias", [&](const auto& dir) { dir.write(added, ""); },
         dos_of(with_filler({a, added}), added), 0, added},
        {"a file added shares an alias",
         [&](const auto& dir) { dir.write(b, ""); }, short_alias(a, 0),
         -pc::dos_err_access_denied, ""},
        {"a file renamed away",
         [&](const auto& dir) { fs::rename(dir.path() + "/" + moved, dir.path() + "/Renamed.text"); },
         dos_of(with_filler({a}), moved), -pc::dos_err_file_not_found, ""},
        {"a file renamed to",
         [&](const auto& dir) { fs::rename(dir.path() + "/" + moved, dir.path() + "/Renamed.text"); },
         "renamed.TEXT", 0, "Renamed.text"},
        {"a file removed", [&](const auto& dir) { fs::remove(dir.path() + "/" + gone); },
         lower(gone), -pc::dos_err_file_not_found, ""},
        {"a file left as it was", [&](const auto& dir) { fs::remove(dir.path() + "/" + gone); },
         dos_of(with_filler({a}), kept), 0, kept},
    };
    for (const Case& c : cases) {
        SavedDir d({a});
        d.save(dos_of(with_filler({a}), kept));
        // Before the change the saved view answers otherwise.
        Answer before = answer(d.dir.path(), c.typed, true);
        c.change(d.dir);
        EXPECT_FALSE(d.trusted()) << c.what;
        Answer now = answer(d.dir.path(), c.typed, true);
        EXPECT_EQ(now.status, c.status) << c.what;
        EXPECT_EQ(now.host, c.host) << c.what;
        EXPECT_EQ(now, answer(d.dir.path(), c.typed, false)) << c.what;
        if (c.what != "a file left as it was") {
            EXPECT_NE(before, now) << c.what;
        }
    }
}

// Rewrites a saved view so that it lies: the records of two entries trade
// host names, so that each one's 8.3 name leads to the other's file.
void make_it_lie(const std::string& file, const std::string& dos) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    pc::host::ShortIndexHead head;
    pc::host::ShortViewRef v;
    ASSERT_TRUE(pc::host::short_index_parse(bytes.data(), bytes.size(), &head, &v));
    int i = v.find(dos);
    ASSERT_GE(i, 0);
    size_t j = static_cast<size_t>(i) + 1;
    auto* recs = reinterpret_cast<pc::host::ShortRec*>(bytes.data() + head.recs_at);
    std::swap(recs[i].host_at, recs[j].host_at);
    std::swap(recs[i].host_len, recs[j].host_len);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A saved view made to lie, then handled as each case says: a lie is
// believed only while the file and its cache directory are ours alone.
void check_trust(const std::string& what, const std::function<void(SavedDir&)>& handle, bool believed) {
    SavedDir d({});
    const std::string meant = filler_name(40), typed = dos_of(with_filler({}), meant);
    d.save(typed);
    make_it_lie(d.file, typed);
    handle(d);
    Answer got = answer(d.dir.path(), typed, true);
    EXPECT_EQ(got.status, 0) << what;
    if (believed) {
        EXPECT_NE(got.host, meant) << what << ": the lie was to be believed";
    } else {
        EXPECT_EQ(got.host, meant) << what;
    }
}

TEST(ShortIndex, ASavedViewOthersCouldHaveWrittenIsNotRead) {
    struct Case {
        std::string what;
        std::function<void(SavedDir&)> handle;
        bool believed;
    } cases[] = {
        {"ours alone (the lie shows)", [](SavedDir&) {}, true},
        {"file writable by its group", [](SavedDir& d) { ::chmod(d.file.c_str(), 0620); }, false},
        {"file writable by others", [](SavedDir& d) { ::chmod(d.file.c_str(), 0602); }, false},
        {"cache writable by its group",
         [](SavedDir& d) { ::chmod((d.cache.path() + "/toolkit/names").c_str(), 0770); }, false},
        {"file a link to a view",
         [](SavedDir& d) {
             fs::rename(d.file, d.cache.path() + "/elsewhere");
             fs::create_symlink(d.cache.path() + "/elsewhere", d.file);
         },
         false},
    };
    for (const Case& c : cases) check_trust(c.what, c.handle, c.believed);
}

TEST(ShortIndex, ASavedViewOrCacheOfAnotherUserIsNotRead) {
    testsupport::TestUser u;
    std::string why;
    if (!testsupport::test_user(&u, &why)) GTEST_SKIP() << why;
    struct Case {
        std::string what;
        std::function<void(SavedDir&)> handle;
    } cases[] = {
        {"file of another user", [&](SavedDir& d) { ASSERT_EQ(::chown(d.file.c_str(), u.uid, u.gid), 0); }},
        {"cache of another user",
         [&](SavedDir& d) {
             ASSERT_EQ(::chown((d.cache.path() + "/toolkit/names").c_str(), u.uid, u.gid), 0);
         }},
    };
    for (const Case& c : cases) check_trust(c.what, c.handle, false);
    // And the other user, given the first one's cache, neither reads nor
    // adds to it.  The two files the lie swaps count apart.
    SavedDir d({});
    const std::string meant = filler_name(40), typed = dos_of(with_filler({}), meant);
    d.dir.write(meant, "one\r\n");
    d.dir.write(filler_name(41), "one\r\ntwo\r\nthree\r\n");
    ASSERT_EQ(::chmod(d.dir.path().c_str(), 0755), 0);  // before the save: it moves the change time
    d.save(typed);
    make_it_lie(d.file, typed);
    for (const std::string& n : {meant, filler_name(41)})
        ASSERT_EQ(::chmod((d.dir.path() + "/" + n).c_str(), 0644), 0);
    ASSERT_EQ(::chmod(d.cache.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod((d.cache.path() + "/toolkit").c_str(), 0755), 0);
    ASSERT_EQ(::chmod((d.cache.path() + "/toolkit/names").c_str(), 0755), 0);
    ASSERT_EQ(::chmod(d.file.c_str(), 0644), 0);
    testsupport::RunOptions as;
    as.uid = u.uid;
    as.gid = u.gid;
    as.cwd = d.dir.path();
    as.env = {"XDG_CACHE_HOME=" + d.cache.path()};
    auto r = testsupport::run({testsupport::program("rowtally"), typed}, as);
    EXPECT_NE(r.out.find("Total lines in file =        1\n"), std::string::npos) << r.out << r.err;
    r = testsupport::run({testsupport::program("rowtally"), lower(filler_name(41))}, as);
    EXPECT_NE(r.out.find("Total lines in file =        3\n"), std::string::npos) << r.out << r.err;
    EXPECT_EQ(saved_files(d.cache.path()).size(), 1u);
}

TEST(ShortIndex, NothingIsSavedWhereSwitchedOffOrForASmallDirectory) {
    struct Case {
        std::string what;
        int count;
        const char* index;
    } cases[] = {
        {"switched off", filler, "off"},
        {"too few names", static_cast<int>(pc::host::short_index_min_names) - 1, nullptr},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir, cache;
        EnvSet home("XDG_CACHE_HOME", cache.path().c_str());
        EnvSet index("TOOLKIT_NAME_INDEX", c.index);
        fill(dir, c.count, {});
        wait_settled(dir.path());
        pc::host::ShortCache kept;
        std::string host;
        EXPECT_EQ(pc::host::short_lookup(kept, dir.path(), lower(filler_name(3)), &host), 0) << c.what;
        EXPECT_EQ(host, filler_name(3)) << c.what;
        EXPECT_FALSE(fs::exists(cache.path() + "/toolkit")) << c.what;
    }
}

TEST(ShortIndex, TheCacheIsTheOneTheEnvironmentNamesMadePrivate) {
    testsupport::TempDir place;
    const std::string xdg = place.path() + "/xdg", home = place.path() + "/home";
    struct Case {
        std::string what;
        const char *xdg, *home;
        std::string where;  // "" for nowhere
    } cases[] = {
        {"XDG_CACHE_HOME", xdg.c_str(), home.c_str(), xdg + "/toolkit/names"},
        {"XDG_CACHE_HOME relative", "rel", home.c_str(), home + "/.cache/toolkit/names"},
        {"no XDG_CACHE_HOME", nullptr, home.c_str(), home + "/.cache/toolkit/names"},
        {"neither", nullptr, nullptr, ""},
        {"HOME relative", "", "rel", ""},
    };
    testsupport::TempDir dir;
    fill(dir, filler, {});
    for (const Case& c : cases) {
        EnvSet x("XDG_CACHE_HOME", c.xdg), h("HOME", c.home);
        EXPECT_EQ(pc::host::short_index_dir(), c.where) << c.what;
        if (c.where.empty()) continue;
        wait_settled(dir.path());
        answer(dir.path(), lower(filler_name(1)), true);
        struct stat st;
        ASSERT_EQ(::stat(c.where.c_str(), &st), 0) << c.what;
        EXPECT_EQ(st.st_mode & 07777, 0700u) << c.what;
        ASSERT_EQ(::stat(fs::path(c.where).parent_path().c_str(), &st), 0) << c.what;
        EXPECT_EQ(st.st_mode & 07777, 0700u) << c.what;
        std::vector<std::string> files = saved_files(fs::path(c.where).parent_path().parent_path());
        ASSERT_EQ(files.size(), 1u) << c.what;
        ASSERT_EQ(::stat(files[0].c_str(), &st), 0) << c.what;
        EXPECT_EQ(st.st_mode & 07777, 0600u) << c.what;
        fs::remove_all(c.where);
    }
}

// The cache holds the views written last, the oldest let go first, and a
// file a writer left behind goes once it is old; one being written stays.
TEST(ShortIndex, TheCacheKeepsTheViewsWrittenLast) {
    testsupport::TempDir dir, cache;
    EnvSet home("XDG_CACHE_HOME", cache.path().c_str());
    fill(dir, filler, {});
    const std::string names = cache.path() + "/toolkit/names";
    fs::create_directories(names);
    fs::permissions(cache.path() + "/toolkit", fs::perms::owner_all, fs::perm_options::replace);
    fs::permissions(names, fs::perms::owner_all, fs::perm_options::replace);
    // Views of directories gone since, written a minute apart a day ago.
    const size_t old_views = pc::host::short_index_keep + 3;
    const time_t day_ago = std::time(nullptr) - 86400;
    auto put = [&](const std::string& name, time_t written) {
        std::ofstream(names + "/" + name) << "view";
        timespec t[2] = {{written, 0}, {written, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (names + "/" + name).c_str(), t, 0), 0) << name;
    };
    for (size_t i = 0; i < old_views; ++i) put("gone-" + std::to_string(i) + ".view", day_ago + 60 * static_cast<time_t>(i));
    put(".new-left", day_ago);
    put(".new-busy", std::time(nullptr));

    wait_settled(dir.path());
    answer(dir.path(), lower(filler_name(2)), true);

    pc::host::ShortIndexMap m;
    EXPECT_TRUE(m.open(dir.path())) << "the view just written was let go";
    // One more than the cache keeps: the oldest views go, as many as are over.
    const size_t over = old_views + 1 - pc::host::short_index_keep;
    for (size_t i = 0; i < old_views; ++i)
        EXPECT_EQ(fs::exists(names + "/gone-" + std::to_string(i) + ".view"), i >= over) << i;
    EXPECT_FALSE(fs::exists(names + "/.new-left"));
    EXPECT_TRUE(fs::exists(names + "/.new-busy"));
}

// A saved view damaged in its head is not read, and the look-up answers
// from the listing.
TEST(ShortIndex, ADamagedSavedViewIsNotRead) {
    struct Case {
        std::string what;
        std::function<void(std::string&, const pc::host::ShortIndexHead&)> damage;
    } cases[] = {
        {"cut short", [](std::string& b, const auto&) { b.resize(b.size() / 2); }},
        {"cut inside its head", [](std::string& b, const auto&) { b.resize(100); }},
        {"another version", [](std::string& b, const auto&) { b[8] ^= 1; }},
        {"saved by a build whose names or chains differ",
         [](std::string& b, const auto&) { b[offsetof(pc::host::ShortIndexHead, signature)] ^= 1; }},
        {"records of another size",
         [](std::string& b, const auto&) { b[offsetof(pc::host::ShortIndexHead, rec_size)] ^= 8; }},
        {"too many records",
         [](std::string& b, const auto&) { b[offsetof(pc::host::ShortIndexHead, count) + 2] ^= 1; }},
        {"names past the end",
         [](std::string& b, const auto&) { b[offsetof(pc::host::ShortIndexHead, names_size) + 3] ^= 1; }},
        {"records not aligned",
         [](std::string& b, const auto&) { b[offsetof(pc::host::ShortIndexHead, recs_at)] ^= 4; }},
        {"heads not a power of two",
         [](std::string& b, const auto&) { b[offsetof(pc::host::ShortIndexHead, by_dos)] ^= 1; }},
        {"another directory",
         [](std::string& b, const auto&) { b[offsetof(pc::host::ShortIndexHead, ino)] ^= 1; }},
        {"another change time",
         [](std::string& b, const auto&) { b[offsetof(pc::host::ShortIndexHead, ctime_nsec)] ^= 1; }},
    };
    for (const Case& c : cases) {
        SavedDir d({});
        const std::string meant = filler_name(12), typed = dos_of(with_filler({}), meant);
        d.save(typed);
        std::ifstream in(d.file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        pc::host::ShortIndexHead head;
        pc::host::ShortViewRef v;
        ASSERT_TRUE(pc::host::short_index_parse(bytes.data(), bytes.size(), &head, &v));
        c.damage(bytes, head);
        std::ofstream(d.file, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_FALSE(d.trusted()) << c.what;
        Answer got = answer(d.dir.path(), typed, true);
        EXPECT_EQ(got.host, meant) << c.what;
    }
}

}  // namespace
