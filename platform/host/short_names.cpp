// Building the 8.3 view of a host directory and looking names up in it.
#include "platform/host/short_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <utility>

#include "platform/files.h"
#include "platform/host/short_names_class.h"
#include "platform/host/short_index.h"
#include "platform/host/short_names_rounds.h"
#include "platform/host/short_names_sort.h"

namespace pc::host {

static char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

static std::string upper(const std::string& s) {
    std::string u = s;
    for (char& c : u) c = upper(c);
    return u;
}

bool short_name_valid(std::string_view name) {
    size_t dot = name.find('.');
    std::string_view base = name.substr(0, dot);
    std::string_view ext = dot == std::string_view::npos ? "" : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
    if (dot != std::string_view::npos && ext.empty()) return false;
    for (char c : base)
        if (!dos_name_char(c)) return false;
    for (char c : ext)
        if (!dos_name_char(c)) return false;
    return true;
}

std::string short_alias(std::string_view host, int round) {
    return alias_text(alias_class_of(host), alias_code(host, round));
}

namespace {

// A text of up to 12 characters as a fixed record, upper-cased on the way
// when asked.
ShortText text_of(std::string_view s, bool to_upper) {
    ShortText t;
    size_t n = s.size() < 15 ? s.size() : 15;
    for (size_t i = 0; i < n; ++i) t.text[i] = to_upper ? upper(s[i]) : s[i];
    return t;
}

uint64_t mix(uint64_t h) {
    h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ULL;
    h = (h ^ (h >> 27)) * 0x94d049bb133111ebULL;
    return h ^ (h >> 31);
}

uint64_t hash_of(const ShortText& t) {
    uint64_t a, b;
    std::memcpy(&a, t.text, 8);
    std::memcpy(&b, t.text + 8, 8);
    return mix(a ^ mix(b + 0x9e3779b97f4a7c15ULL));
}

// A hash of a name read in upper case.
uint64_t hash_upper(std::string_view s) {
    uint64_t h = 0xcbf29ce484222325ULL;
    for (char c : s) {
        h ^= static_cast<unsigned char>(upper(c));
        h *= 0x100000001b3ULL;
    }
    return mix(h);
}

bool same_upper(std::string_view name, std::string_view u) {
    if (name.size() != u.size()) return false;
    for (size_t i = 0; i < u.size(); ++i)
        if (upper(name[i]) != u[i]) return false;
    return true;
}

// Values by key in an open-addressed table that grows at half full; hash
// is the key's hash.
template <class Key, class Value, uint64_t (*hash)(const Key&)>
class OpenMap {
  public:
    explicit OpenMap(size_t expected = 0) {
        size_t room = 16;
        while (room < 2 * expected) room *= 2;
        keys_.resize(room);
        values_.resize(room);
        used_.assign(room, 0);
    }
    // The value of key, or nullptr.
    const Value* find(const Key& key) const {
        size_t i = slot(key);
        return used_[i] ? &values_[i] : nullptr;
    }
    // The value of key, v put in when it had none; whether it was.
    std::pair<Value, bool> insert(const Key& key, Value v) {
        size_t i = slot(key);
        if (used_[i]) return {values_[i], false};
        keys_[i] = key;
        values_[i] = v;
        used_[i] = 1;
        if (2 * ++count_ > keys_.size()) grow();
        return {v, true};
    }

  private:
    size_t slot(const Key& key) const {
        size_t mask = keys_.size() - 1;
        size_t i = hash(key) & mask;
        while (used_[i] && !(keys_[i] == key)) i = (i + 1) & mask;
        return i;
    }
    void grow() {
        std::vector<Key> keys(keys_.size() * 2);
        std::vector<Value> values(keys_.size() * 2);
        std::vector<uint8_t> used(keys_.size() * 2, 0);
        keys.swap(keys_);
        values.swap(values_);
        used.swap(used_);
        for (size_t i = 0; i < keys.size(); ++i)
            if (used[i]) {
                size_t j = slot(keys[i]);
                keys_[j] = keys[i];
                values_[j] = values[i];
                used_[j] = 1;
            }
    }
    std::vector<Key> keys_;
    std::vector<Value> values_;
    std::vector<uint8_t> used_;
    size_t count_ = 0;
};

uint64_t hash_of_key(const uint64_t& k) {
    return mix(k);
}

// Texts once each, and numbers of alias classes by key.
using TextSet = OpenMap<ShortText, uint8_t, hash_of>;
using ClassIds = OpenMap<uint64_t, uint32_t, hash_of_key>;

// The alias of a class with a code, as a record.
ShortText alias_of(uint64_t class_key, uint32_t code) {
    ShortText t;
    alias_put(class_key, code, t.text);
    return t;
}

// Chains of count entries, entry i under hash_at(i); skip(i) leaves it out.
// The buckets are worked out first, in order, and held in next until each
// entry is linked, so that the bucket's head can be fetched some entries
// ahead of its use: the heads lie all over a table as large as the chain.
template <class HashAt, class Skip>
void chains_build(ShortView::Chains* c, size_t count, HashAt hash_at, Skip skip) {
    size_t room = 16;
    while (room < count) room *= 2;
    constexpr uint32_t none = UINT32_MAX;
    c->head.assign(room, 0);
    c->next.resize(count);
    uint32_t* next = c->next.data();
    uint32_t* head = c->head.data();
    for (size_t i = 0; i < count; ++i)
        next[i] = skip(i) ? none : static_cast<uint32_t>(hash_at(i) & (room - 1));
    constexpr size_t ahead = 16;
    for (size_t i = count; i-- > 0;) {
        if (i >= ahead && next[i - ahead] != none) __builtin_prefetch(head + next[i - ahead], 1);
        uint32_t b = next[i];
        if (b == none) {
            next[i] = 0;
            continue;
        }
        next[i] = head[b];
        head[b] = static_cast<uint32_t>(i + 1);
    }
}

// Calls f(i) for each entry on the chain of hash h of a view of count
// entries; an entry out of range ends the chain, as does the count'th step
// (a loop can only be damage).
template <class F>
void chain_walk(const ShortViewRef::Chain& c, size_t count, uint64_t h, F f) {
    if (c.heads == 0) return;
    uint32_t e = c.head[h & (c.heads - 1)];
    for (size_t steps = 0; e && e <= count && steps < count; ++steps) {
        f(e - 1);
        e = c.next[e - 1];
    }
}

ShortViewRef::Chain chain_ref(const ShortView::Chains& c) {
    return {c.head.data(), c.next.data(), c.head.size()};
}

}  // namespace

// Builds the view from names; given spent (the same list), lets the names
// go as soon as the view holds its own copy of them, so that the listing
// and the whole view are never held at once.
static void view_build(const NameList& names, NameList* spent, ShortView* view) {
    size_t count = names.size();
    std::vector<NameSpan> sorted;
    names_sorted(names, &sorted);
    // The names take the same room in byte order as in the listing's, each
    // with its NUL, which the text is filled with first.
    std::string& text = view->names;
    text.assign(names.text.size(), '\0');
    const char* from = names.text.data();
    char* to = text.data();
    constexpr size_t ahead = 32;
    for (size_t i = 0, at = 0; i < count; ++i) {
        // In the listing's order the names lie anywhere: fetched ahead.
        if (i + ahead < count) __builtin_prefetch(from + sorted[i + ahead].at);
        std::memcpy(to + at, from + sorted[i].at, sorted[i].len);
        at += sorted[i].len + 1;
    }
    if (spent) {
        NameList().text.swap(spent->text);
        std::vector<uint32_t>().swap(spent->at);
    }
    // The records are made once the listing is let go, never beside it.
    auto& recs = view->recs;
    recs.assign(count, ShortView::Rec{});
    uint32_t at = 0;
    for (size_t i = 0; i < count; ++i) {
        recs[i].host_at = at;
        recs[i].host_len = sorted[i].len;
        at += sorted[i].len + 1;
    }
    std::vector<NameSpan>().swap(sorted);

    // Real names first; in byte order the upper-case spelling of a name
    // comes before its other spellings, and so keeps the name.  A valid name
    // without a lower-case letter is thus the first of its spellings: only
    // the spellings of valid names with one are looked up.
    enum : uint8_t { long_name, valid_name, real_name };
    std::vector<uint8_t> kind(count, long_name);
    std::vector<uint32_t> mixed;
    for (size_t i = 0; i < count; ++i) {
        std::string_view h = view->host(i);
        if (!short_name_valid(h)) continue;
        kind[i] = valid_name;
        for (char c : h)
            if (c >= 'a' && c <= 'z') {
                mixed.push_back(static_cast<uint32_t>(i));
                break;
            }
    }
    TextSet spelt(mixed.size()), claimed(mixed.size());
    for (uint32_t i : mixed) spelt.insert(text_of(view->host(i), true), 1);
    // The codes real names of an alias's shape hold, by class key.
    std::vector<std::pair<uint64_t, uint32_t>> held;
    for (size_t i = 0; i < count; ++i) {
        if (kind[i] != valid_name) continue;
        std::string_view h = view->host(i);
        ShortText u = text_of(h, true);
        bool first = !mixed.empty() && spelt.find(u) ? claimed.insert(u, 1).second
                                                     : i == 0 || h != view->host(i - 1);
        if (!first) continue;
        kind[i] = real_name;
        recs[i].dos = u;
        AliasClass c;
        uint32_t code;
        if (h.size() >= 6 && h.find('~') != std::string_view::npos &&
            alias_parse(u.text, &c, &code))
            held.emplace_back(alias_class_key(c), code);
    }

    // The other names by class, in byte order within each.
    ClassIds ids;
    std::vector<uint64_t> classes;  // their keys
    std::vector<uint32_t> class_of(count), begin;
    for (size_t i = 0; i < count; ++i) {
        if (kind[i] == real_name) continue;
        uint64_t key = alias_class_key_of(view->host(i));
        uint32_t id = ids.insert(key, static_cast<uint32_t>(classes.size())).first;
        if (id == classes.size()) {
            classes.push_back(key);
            begin.push_back(0);
        }
        class_of[i] = id;
        ++begin[id];
    }
    uint32_t sum = 0;
    for (uint32_t& b : begin) sum += std::exchange(b, sum);
    begin.push_back(sum);
    std::vector<AliasClaim> claims(sum);
    std::vector<uint32_t> fill(begin.begin(), begin.end() - 1);
    for (size_t i = 0; i < count; ++i) {
        if (kind[i] == real_name) continue;
        AliasClaim& c = claims[fill[class_of[i]]++];
        c.hash = alias_hash(view->host(i));
        c.tag = static_cast<uint32_t>(i);
    }
    std::vector<uint32_t>().swap(class_of);
    std::vector<std::pair<uint32_t, uint32_t>> held_by_class;
    for (const auto& [key, code] : held) {
        if (const uint32_t* id = ids.find(key)) held_by_class.emplace_back(*id, code);
    }
    std::sort(held_by_class.begin(), held_by_class.end());
    std::vector<uint32_t> held_codes;
    auto h = held_by_class.begin();
    for (uint32_t id = 0; id < classes.size(); ++id) {
        held_codes.clear();
        for (; h != held_by_class.end() && h->first == id; ++h) held_codes.push_back(h->second);
        AliasClaim* of = claims.data() + begin[id];
        size_t n = begin[id + 1] - begin[id];
        codes_resolve(held_codes.data(), held_codes.size(), of, n);
        for (size_t k = 0; k < n; ++k) {
            recs[of[k].tag].first = alias_of(classes[id], alias_code_of(of[k].hash, 0));
            recs[of[k].tag].dos = alias_of(classes[id], of[k].code);
        }
    }
    // What was worked out with is given back before the chains, which are as large.
    std::vector<AliasClaim>().swap(claims);
    std::vector<uint8_t>().swap(kind);

    chains_build(
        &view->by_host, count, [&](size_t i) { return hash_upper(view->host(i)); },
        [](size_t) { return false; });
    chains_build(
        &view->by_dos, count, [&](size_t i) { return hash_of(recs[i].dos); },
        [](size_t) { return false; });
    chains_build(
        &view->by_first, count, [&](size_t i) { return hash_of(recs[i].first); },
        [&](size_t i) { return recs[i].first.text[0] == 0; });
}

void short_view_build(const NameList& names, ShortView* view) {
    view_build(names, nullptr, view);
}

void short_view_build(const std::vector<std::string>& names, ShortView* view) {
    NameList list;
    for (const std::string& n : names) list.add(n);
    short_view_build(list, view);
}

uint64_t short_view_signature() {
    // The view of a few names that meet every rule (a first alias two
    // names share and give up, a next alias that is that one, twins in
    // case), with the chains' hashes: a build that shows any of them
    // otherwise reads no view another one saved.
    static const uint64_t signature = [] {
        ShortView v;
        short_view_build(std::vector<std::string>{"Long name 52614.text", "Long name 87254.text",
                                                  "Long name 92170.text", "Long name 66226.text",
                                                  "ReadMe.txt", "readme.txt", "Long Story.text",
                                                  "long story.text"},
                         &v);
        uint64_t h = hash_upper("chains by upper-case name");
        for (const ShortRec& r : v.recs) h = mix(h ^ hash_of(r.dos)) + hash_of(r.first);
        return h;
    }();
    return signature;
}

ShortViewRef ShortView::ref() const {
    ShortViewRef r;
    r.names = names.data();
    r.names_size = names.size();
    r.recs = recs.data();
    r.count = recs.size();
    r.by_host = chain_ref(by_host);
    r.by_dos = chain_ref(by_dos);
    r.by_first = chain_ref(by_first);
    return r;
}

std::string_view ShortViewRef::host(size_t i) const {
    if (i >= count) return {};
    const ShortRec& r = recs[i];
    if (r.host_at > names_size || r.host_len > names_size - r.host_at) return {};
    return {names + r.host_at, r.host_len};
}

std::string_view ShortViewRef::dos(size_t i) const {
    if (i >= count) return {};
    const char* t = recs[i].dos.text;
    return {t, strnlen(t, sizeof recs[i].dos.text)};
}

void ShortViewRef::host_alike(std::string_view u, std::vector<int>* out) const {
    chain_walk(by_host, count, hash_upper(u), [&](uint32_t i) {
        if (same_upper(host(i), u)) out->push_back(static_cast<int>(i));
    });
}

// The entries of v whose host name reads as name's in upper case, in
// *alike, and the one spelt exactly as name among them, or -1.
static int spelt_among(const ShortViewRef& v, std::string_view name, std::vector<int>* alike) {
    v.host_alike(upper(std::string(name)), alike);
    for (int i : *alike)
        if (v.host(static_cast<size_t>(i)) == name) return i;
    return -1;
}

int ShortViewRef::spelt(std::string_view name) const {
    std::vector<int> alike;
    return spelt_among(*this, name, &alike);
}

int ShortViewRef::find(std::string_view name) const {
    if (name.empty()) return -1;
    std::vector<int> meant;
    if (int k = spelt_among(*this, name, &meant); k >= 0) return k;
    std::string u = upper(std::string(name));
    if (u.size() <= 12) {
        ShortText t = text_of(u, false);
        int shown = -1;
        chain_walk(by_dos, count, hash_of(t), [&](uint32_t i) {
            if (recs[i].dos == t) shown = static_cast<int>(i);
        });
        // A real 8.3 name means its own entry, whatever alias once looked like it.
        if (shown >= 0 && recs[static_cast<size_t>(shown)].first.text[0] == 0) return shown;
        if (shown >= 0) meant.push_back(shown);
        chain_walk(by_first, count, hash_of(t), [&](uint32_t i) {
            if (recs[i].first == t) meant.push_back(static_cast<int>(i));
        });
    }
    std::sort(meant.begin(), meant.end());
    meant.erase(std::unique(meant.begin(), meant.end()), meant.end());
    if (meant.empty()) return -1;
    return meant.size() == 1 ? meant[0] : -2;
}

static long long ns_of(const timespec& t) {
    return t.tv_sec * 1'000'000'000LL + t.tv_nsec;
}

// The listing of a host directory, read when no true one is kept; nullptr
// when the directory cannot be read.  Valid until the next call.
static ShortListing* listing_of(ShortCache& cache, const std::string& host_dir) {
    timespec before, step;
    clock_gettime(CLOCK_REALTIME_COARSE, &before);
    clock_getres(CLOCK_REALTIME_COARSE, &step);
    struct stat st;
    if (::stat(host_dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
    ShortListing* slot = nullptr;
    for (ShortListing& c : cache.slot) {
        if (c.used && c.dir == host_dir) {
            if (c.settled && c.stamp.same(st)) {
                c.used = ++cache.use_clock;
                return &c;
            }
            slot = &c;  // out of date: read again in place
            break;
        }
    }
    if (!slot) {
        slot = &cache.slot[0];
        for (ShortListing& c : cache.slot)
            if (c.used < slot->used) slot = &c;
    }
    if (!names_read(host_dir, &slot->names)) {
        slot->used = 0;  // what it held is gone
        return nullptr;
    }
    slot->dir = host_dir;
    slot->stamp = DirStamp::of(st);
    long long last_change = std::max(ns_of(st.st_mtim), ns_of(st.st_ctim));
    slot->settled = last_change + ns_of(step) < ns_of(before);
    slot->built = false;
    slot->view.reset();  // of the names read before; a search sharing it keeps it
    slot->scans = 0;
    slot->save_tried = false;
    slot->resolved = false;
    slot->members.clear();
    slot->used = ++cache.use_clock;
    return slot;
}

std::shared_ptr<const ShortView> short_view_shared(ShortCache& cache, const std::string& host_dir) {
    ShortListing* c = listing_of(cache, host_dir);
    if (!c) return nullptr;
    if (!c->built) {
        // A view of an older listing is let go before the new one is built;
        // a search that shares it keeps it.
        c->view.reset();
        // Once copied into the view, the listing's names are let go: they
        // are not read again.
        auto view = std::make_shared<ShortView>();
        view_build(c->names, &c->names, view.get());
        c->view = std::move(view);
        c->resolved = false;  // its members pointed into the names
        c->members.clear();
        c->built = true;
    }
    return c->view;
}

const ShortView* short_view_of(ShortCache& cache, const std::string& host_dir) {
    return short_view_shared(cache, host_dir).get();
}

static bool exists(const std::string& dir, const std::string& name) {
    struct stat st;
    return ::lstat((dir == "/" ? "/" + name : dir + "/" + name).c_str(), &st) == 0;
}

static std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
}

// The host names of dir that read as u in upper case: what a name without
// a tilde can mean, since every alias holds one.  The first few lookups
// pass over the listing, with nothing sorted or built; a directory looked
// in more often than that gets its view, whose index answers each later
// one.  false when dir cannot be read.
static constexpr int index_after_scans = 8;
static bool names_like(ShortCache& cache, const std::string& dir, const std::string& u,
                       std::vector<std::string>* out) {
    ShortListing* c = listing_of(cache, dir);
    if (!c) return false;
    if (!c->built && ++c->scans > index_after_scans) short_view_of(cache, dir);
    if (c->built) {
        const ShortView& v = *c->view;
        std::vector<int> alike;
        v.host_alike(u, &alike);
        for (int i : alike) out->emplace_back(v.host(static_cast<size_t>(i)));
        std::sort(out->begin(), out->end());
        return true;
    }
    for (size_t k = 0; k < c->names.size(); ++k) {
        std::string_view n = c->names[k];
        if (same_upper(n, u)) out->emplace_back(n);
    }
    std::sort(out->begin(), out->end());
    return true;
}

// Of names that read alike in upper case, the one that holds the 8.3 name:
// the first valid one in byte order, or nullptr.
static const std::string* name_holder(const std::vector<std::string>& alike) {
    for (const std::string& n : alike)
        if (short_name_valid(n)) return &n;
    return nullptr;
}

// The members of class k of dir with their 8.3 names, worked out from the
// directory's names before it has its view: nullptr when the view is
// built, or is to be, or dir cannot be read.
static const std::vector<ClassMember>* class_of(ShortCache& cache, const std::string& dir,
                                               const AliasClass& k) {
    ShortListing* c = listing_of(cache, dir);
    if (!c || c->built) return nullptr;
    if (c->resolved && c->resolved_class == k) return &c->members;
    if (++c->scans > index_after_scans) return nullptr;
    class_resolve(c->names, k, &c->members);
    c->resolved = true;
    c->resolved_class = k;
    return &c->members;
}

// What a view answers for a typed name, as short_lookup.
static int view_lookup(const ShortViewRef& v, const std::string& typed, std::string* host) {
    int k = v.find(typed);
    if (k == -2) return -dos_err_access_denied;
    if (k < 0) return -dos_err_file_not_found;
    *host = v.host(static_cast<size_t>(k));
    return 0;
}

// The saved view of dir (short_index.h) when a trusted one is there;
// nullptr when not.  What was found is kept while the directory's identity
// and change times stay as they were, so that the many look-ups of one
// program open the cache once a directory.
static const ShortViewRef* saved_view(ShortCache& cache, const std::string& dir) {
    if (!short_index_allowed()) return nullptr;
    struct stat st;
    if (::stat(dir.c_str(), &st) != 0) return nullptr;
    ShortSaved* slot = nullptr;
    for (ShortSaved& s : cache.saved) {
        if (s.used && s.dir == dir) {
            if (s.stamp.same(st)) {
                s.used = ++cache.use_clock;
                return s.map ? &s.map->view() : nullptr;
            }
            slot = &s;
            break;
        }
    }
    if (!slot) {
        slot = &cache.saved[0];
        for (ShortSaved& s : cache.saved)
            if (s.used < slot->used) slot = &s;
    }
    auto map = std::make_shared<ShortIndexMap>();
    *slot = ShortSaved{dir, DirStamp::of(st), map->open(dir, st) ? map : nullptr, ++cache.use_clock};
    return slot->map ? &slot->map->view() : nullptr;
}

// Forgets what saved_view found for dir, once a view of it has been saved.
static void saved_forget(ShortCache& cache, const std::string& dir) {
    for (ShortSaved& s : cache.saved)
        if (s.used && s.dir == dir) s = ShortSaved{};
}

// The answer of dir's saved view to a typed name, as short_lookup's;
// no_answer when there is no trusted one, or the entry it names is not
// there to be found.
static constexpr int no_answer = 1;
static int index_lookup(ShortCache& cache, const std::string& dir, const std::string& typed,
                        std::string* host) {
    const ShortViewRef* saved = saved_view(cache, dir);
    if (!saved) return no_answer;
    std::string found;
    int r = view_lookup(*saved, typed, &found);
    if (r == 0 && (found.empty() || !exists(dir, found))) return no_answer;
    if (r == 0) *host = found;
    return r;
}

// The view of dir, built and saved for later programs when dir is one to
// keep a saved view of: a settled listing of many names, a cache to keep
// it in.  nullptr for any other directory, which is answered as before.
static const ShortView* view_saved(ShortCache& cache, const std::string& dir) {
    if (!short_index_allowed() || short_index_dir().empty()) return nullptr;
    ShortListing* c = listing_of(cache, dir);
    if (!c || !c->settled) return nullptr;
    if ((c->built && c->view ? c->view->size() : c->names.size()) < short_index_min_names) return nullptr;
    // Tried once a listing: where there is no place to keep it, or it could
    // not be written, the directory is answered as before.
    if (c->save_tried || !short_index_writable()) return nullptr;
    c->save_tried = true;
    const ShortView* v = short_view_of(cache, dir);
    if (v && short_index_save(dir, *c)) saved_forget(cache, dir);
    return v;
}

int short_lookup(ShortCache& cache, const std::string& dir, const std::string& typed, std::string* host) {
    if (typed.empty() || typed.find('/') != std::string::npos) return -dos_err_file_not_found;
    if (exists(dir, typed)) {
        *host = typed;
        return 0;
    }
    int r = index_lookup(cache, dir, typed, host);
    if (r != no_answer) return r;
    if (const ShortView* v = view_saved(cache, dir)) return view_lookup(v->ref(), typed, host);
    std::vector<std::string> alike;
    if (typed.find('~') == std::string::npos && names_like(cache, dir, upper(typed), &alike)) {
        const std::string* holder = name_holder(alike);
        if (alike.empty()) return -dos_err_file_not_found;
        if (!holder && alike.size() != 1) return -dos_err_access_denied;  // twins differing in case
        *host = holder ? *holder : alike[0];
        return 0;
    }
    // A name of an alias's shape: only its class can mean it, as the view's
    // look-up would take it (an entry whose 8.3 name it is, a real one
    // first; else the entries whose first alias or upper-case name it is).
    AliasClass kind;
    uint32_t code;
    const std::vector<ClassMember>* members = nullptr;
    if (alias_parse(upper(typed), &kind, &code) && (members = class_of(cache, dir, kind))) {
        std::string u = upper(typed);
        std::string_view meant;
        int count = 0;
        for (const ClassMember& m : *members) {
            bool shown = m.real ? m.coded && m.code == code : m.code == code;
            if (shown && m.real) {
                *host = m.host;
                return 0;
            }
            if (shown || (!m.real && m.first == code) || same_upper(m.host, u)) {
                meant = m.host;
                ++count;
            }
        }
        if (count > 1) return -dos_err_access_denied;
        if (count == 0) return -dos_err_file_not_found;
        *host = meant;
        return 0;
    }
    if (const ShortView* v = short_view_of(cache, dir)) return view_lookup(v->ref(), typed, host);
    for (const std::string& t : {lower(typed), upper(typed)}) {
        if (exists(dir, t)) {
            *host = t;
            return 0;
        }
    }
    return -dos_err_file_not_found;
}

// The 8.3 name a view gives the entry spelt exactly name; "" when it holds
// no such entry (one made since the directory was read).
static std::string dos_spelt(const ShortViewRef& v, const std::string& name) {
    int k = v.spelt(name);
    return k >= 0 ? std::string(v.dos(static_cast<size_t>(k))) : "";
}

std::string short_name_of(ShortCache& cache, const std::string& dir, const std::string& name) {
    if (name.empty() || !exists(dir, name)) return "";
    bool valid = short_name_valid(name);
    std::string u = upper(name);
    if (valid && name == u) return name;
    if (const ShortViewRef* saved = saved_view(cache, dir))
        if (std::string shown = dos_spelt(*saved, name); !shown.empty()) return shown;
    if (const ShortView* v = view_saved(cache, dir))
        if (std::string shown = dos_spelt(v->ref(), name); !shown.empty()) return shown;
    std::vector<std::string> alike;
    if (valid && names_like(cache, dir, u, &alike)) {
        const std::string* holder = name_holder(alike);
        if (holder && *holder == name) return u;  // the name is its own 8.3 name
    }
    if (!valid) {
        AliasClass k = alias_class_of(name);
        if (const std::vector<ClassMember>* members = class_of(cache, dir, k)) {
            for (const ClassMember& m : *members)
                if (m.host == name) return alias_text(k, m.code);
        }
    }
    if (const ShortView* v = short_view_of(cache, dir))
        if (std::string shown = dos_spelt(v->ref(), name); !shown.empty()) return shown;
    return valid ? u : short_alias(name, 0);
}

int short_path_of(ShortCache& cache, const std::string& root, const std::string& rel, std::string& dos) {
    dos.clear();
    std::string dir = root == "/" ? "" : root;
    size_t s = 0;
    while (s < rel.size()) {
        size_t e = rel.find('/', s);
        if (e == std::string::npos) e = rel.size();
        if (e > s) {
            std::string part = rel.substr(s, e - s);
            std::string shown = short_name_of(cache, dir.empty() ? "/" : dir, part);
            if (shown.empty()) return -dos_err_path_not_found;
            if (!dos.empty()) dos += '\\';
            dos += shown;
            dir += "/" + part;
        }
        s = e + 1;
    }
    return 0;
}

}  // namespace pc::host
