// The 8.3 view of a host directory.
//
// A host name that is a valid 8.3 name shows as itself, upper-cased.  Any
// other name shows as an alias made from that name alone: up to three
// characters of its base, a tilde and four characters of a hash of the
// whole name, then a dot and up to three characters of its extension (the
// text after the last dot): "Long File Name.text" is LON~xxxx.TEX.  So an
// alias never moves when other names come and go beside it.
//
// Where names of one directory would show alike, only those names decide:
// - names that differ in case only and are valid 8.3 names: the first in
//   byte order (the one in upper case, when there is one) keeps the name,
//   each other one takes an alias;
// - an alias that is another entry's real 8.3 name, or that two names
//   would share, is given up by those names for their next alias, made
//   from a hash of the name with a round number (1, 2, ...), until every
//   name stands alone;
// - a first alias that two names gave up is given to no name after them.
// A name typed as input means the host name spelled so, else the entry
// whose 8.3 name it is; an alias that is, or was before a collision moved
// it, the alias of more than one entry means none of them (not found).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>

#include "platform/host/short_names_class.h"
#include "platform/host/short_names_list.h"

namespace pc::host {

// An entry of the view with its names as strings.
struct ShortEntry {
    std::string host;  // the name on the host
    std::string dos;   // its 8.3 name, "NAME.EXT" upper case
};

// An 8.3 name or alias in a fixed record: up to 12 characters, NUL-padded.
struct ShortText {
    char text[16] = {};
    bool operator==(const ShortText& o) const = default;
};

// One entry of a view: where its host name lies in the names, its 8.3 name
// and, for an entry shown by an alias, its round-0 alias.
struct ShortRec {
    uint32_t host_at = 0, host_len = 0;  // the host name, in names
    ShortText dos;                       // its 8.3 name
    ShortText first;                     // its round-0 alias; empty for a real name
};

// A view read through plain pointers and counts: a built view's own
// vectors (ShortView::ref) or a saved copy mapped from a file
// (short_index.h).  Every look-up goes through here, so both forms answer
// alike.  Nothing is trusted: an entry number or a name outside its array
// reads as nothing, and a chain ends after size() steps, so a damaged
// saved copy is never read out of bounds.
struct ShortViewRef {
    struct Chain {
        const uint32_t* head = nullptr;  // heads entries, a power of two (or none)
        const uint32_t* next = nullptr;  // size() entries
        size_t heads = 0;
    };
    const char* names = nullptr;
    size_t names_size = 0;
    const ShortRec* recs = nullptr;
    size_t count = 0;
    Chain by_host, by_dos, by_first;

    size_t size() const { return count; }
    std::string_view host(size_t i) const;
    // The 8.3 name of entry i ("" when the record holds none).
    std::string_view dos(size_t i) const;
    // Index of the one entry a typed name means (an 8.3 name or alias, or a
    // host name without regard to case, an exact spelling first); -1 when
    // none, -2 when more than one.
    int find(std::string_view name) const;
    // Index of the entry whose host name is spelled exactly name; -1 when none.
    int spelt(std::string_view name) const;
    // Appends to out the entries whose host name reads as u in upper case.
    void host_alike(std::string_view u, std::vector<int>* out) const;
};

// The view of one directory, in the order of the host names: one record an
// entry, the host names in one block, and hashed chains of the entries by
// upper-case host name, by 8.3 name and by first alias.
struct ShortView {
    using Rec = ShortRec;
    // Entries chained by a hash of a key: head[hash & mask], then next[entry].
    struct Chains {
        std::vector<uint32_t> head, next;  // entry + 1, 0 ends a chain
    };
    std::string names;  // the host names in byte order, each followed by a NUL
    std::vector<Rec> recs;
    Chains by_host, by_dos, by_first;

    size_t size() const { return recs.size(); }
    std::string_view host(size_t i) const { return {names.data() + recs[i].host_at, recs[i].host_len}; }
    const char* dos(size_t i) const { return recs[i].dos.text; }
    ShortEntry entry(size_t i) const { return {std::string(host(i)), dos(i)}; }
    // The view as pointers into its vectors, valid while they are unchanged.
    ShortViewRef ref() const;
    int find(std::string_view name) const { return ref().find(name); }
    void host_alike(std::string_view u, std::vector<int>* out) const { ref().host_alike(u, out); }
};

// A value made from the hashes the chains are built on: a view saved by a
// build whose hashes differ is not read (short_index.h).
uint64_t short_view_signature();

// Whether name is a valid 8.3 name (any case).
bool short_name_valid(std::string_view name);
// The alias of round n of a host name (see above).
std::string short_alias(std::string_view host, int round);

// Builds the view from a list of host names ("." and ".." excluded).
void short_view_build(const NameList& names, ShortView* view);
void short_view_build(const std::vector<std::string>& names, ShortView* view);

// A directory's identity and change times, as a status call gave them.
struct DirStamp {
    dev_t dev = 0;
    ino_t ino = 0;
    timespec mtime{};
    timespec ctime{};
    static DirStamp of(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_mtim, st.st_ctim}; }
    // Whether st shows the same directory, unchanged since.
    bool same(const struct stat& st) const {
        return dev == st.st_dev && ino == st.st_ino && mtime.tv_sec == st.st_mtim.tv_sec &&
               mtime.tv_nsec == st.st_mtim.tv_nsec && ctime.tv_sec == st.st_ctim.tv_sec &&
               ctime.tv_nsec == st.st_ctim.tv_nsec;
    }
};

// A listing kept, with the directory's identity and change times, read
// again when the directory has changed since.  A file system stamps a
// change with the kernel's coarse clock (or a finer one), which moves in
// steps of a few milliseconds, so a change made in the same step as the
// listing could leave the times as they were: a listing is trusted only
// when the directory's last change lies a step before the coarse clock's
// reading taken before it was read.  Every later change then moves the
// times.  The names are kept as read; the view is built from them when
// first asked for.
struct ShortListing {
    std::string dir;
    DirStamp stamp;
    bool settled = false;  // the last change came a clock step before the listing
    NameList names;        // as read, until the view is built from them
    int scans = 0;         // lookups answered from the names alone
    // The last class of names worked out from them (class_of), so that a
    // program asking again about one name passes over them once.
    bool resolved = false;
    AliasClass resolved_class;
    std::vector<ClassMember> members;
    bool built = false;
    bool save_tried = false;  // its view was built to be saved (short_index.h)
    std::shared_ptr<const ShortView> view;  // shared with the searches walking it
    unsigned long used = 0;
};

class ShortIndexMap;

// Whether a directory, as its identity and change times stood, had a saved
// view (short_index.h), and the view mapped when it had.
struct ShortSaved {
    std::string dir;
    DirStamp stamp;
    std::shared_ptr<ShortIndexMap> map;  // nullptr: none to be read
    unsigned long used = 0;
};

// The few listings and saved views a machine keeps (each function below is
// given its machine's), the least recently used given up for a new one.
struct ShortCache {
    ShortListing slot[4];
    ShortSaved saved[4];
    unsigned long use_clock = 0;
};

// The view of a host directory, cached while the directory is unchanged;
// nullptr when it cannot be read.  The pointer stays valid until the next call.
const ShortView* short_view_of(ShortCache& cache, const std::string& host_dir);
// The same view held with the cache: it stays as it is for the holder after
// the cache has moved on to a newer listing of the directory, or another's.
std::shared_ptr<const ShortView> short_view_shared(ShortCache& cache, const std::string& host_dir);

// The host name of the entry of host directory dir that a typed name
// means: 0, -2 when there is none, -5 when the name could mean more than one.
// A name spelled as on the host needs no listing; a name of an alias's
// shape is answered from the names of its class alone (short_names_class.h)
// until the directory has its view; a directory that cannot be listed
// (search permission only) is tried with the name as typed, in lower case
// and in upper case.
int short_lookup(ShortCache& cache, const std::string& dir, const std::string& typed, std::string* host);

// The 8.3 name of entry name of host directory dir; "" when there is no
// such entry.  An upper-case valid 8.3 name needs no listing, a long name
// only the names of its class; in a directory that cannot be listed a name
// shows as it would alone.
std::string short_name_of(ShortCache& cache, const std::string& dir, const std::string& name);

// A path relative to a drive's root (host names separated by '/') in the
// 8.3 view: components separated by '\', no leading one ("" for the root).
// 0, or -3 when a component cannot be found.
int short_path_of(ShortCache& cache, const std::string& root, const std::string& rel, std::string& dos);

}  // namespace pc::host
