// The 8.3 view of one big directory saved in the user's cache, so that a
// later program looking one name up maps it read-only instead of reading
// the whole directory again.
//
// The cache is $XDG_CACHE_HOME/toolkit/names (XDG_CACHE_HOME an absolute
// path), else $HOME/.cache/toolkit/names; directories are made 0700, and
// the cache directory and a file in it are used only when they belong to
// the effective user and no one else may write them.  A directory's file
// is named by its device and inode number, written whole to a temporary
// file and renamed into place, so a reader sees an old file or a new one.
// Its header holds the directory's identity and change times as they were
// when its names were read: a file is trusted only while the directory
// shows exactly those, and any change to the directory moves them.  An
// environment of TOOLKIT_NAME_INDEX=off neither reads nor writes one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/uio.h>

#include "platform/host/short_names.h"

namespace pc::host {

// Directories of fewer names are read whole each time: they are quick to
// read, and the cache is not filled with them.
inline constexpr size_t short_index_min_names = 1000;
// Views kept in the cache at most; saving one more lets the oldest go.
inline constexpr size_t short_index_keep = 32;

// The head of a saved view.  Arrays follow at the offsets given (from the
// file's start, each a multiple of 8); each chain has `heads` heads and
// `count` links.
struct ShortIndexHead {
    char magic[8];
    uint32_t version;
    uint32_t rec_size;    // sizeof(ShortRec)
    uint64_t signature;   // short_view_signature() of the build that wrote it
    uint64_t dev, ino;    // the directory's
    int64_t mtime_sec, mtime_nsec, ctime_sec, ctime_nsec;
    uint64_t count;       // records
    uint64_t names_at, names_size;
    uint64_t recs_at;
    struct Chain {
        uint64_t heads, head_at, next_at;
    } by_host, by_dos, by_first;
};

// Whether the switch allows the index (TOOLKIT_NAME_INDEX is not "off").
bool short_index_allowed();

// The cache directory's path ("" when neither variable names one).
std::string short_index_dir();

// Whether a view could be saved now: the switch allows it and the cache
// directory is there (made where missing), ours alone and writable.
bool short_index_writable();

// Reads a saved view from size bytes at data: true, with its head and the
// view pointing into data, when the head is this build's and every count
// and offset lies within the bytes; false for anything else.
bool short_index_parse(const void* data, size_t size, ShortIndexHead* head, ShortViewRef* view);

// A saved view mapped read-only, for as long as it is held.
class ShortIndexMap {
  public:
    ShortIndexMap() = default;
    ShortIndexMap(const ShortIndexMap&) = delete;
    ShortIndexMap& operator=(const ShortIndexMap&) = delete;
    ~ShortIndexMap();
    // Maps the saved view of host directory dir, whose status is now:
    // true when one is there, trusted, and the directory's identity and
    // change times are exactly the saved ones.
    bool open(const std::string& dir, const struct stat& now);
    bool open(const std::string& dir);
    const ShortViewRef& view() const { return view_; }

  private:
    void close();
    void* at_ = nullptr;
    size_t size_ = 0;
    ShortViewRef view_;
};

// The saved form of view for a directory of this identity and change
// times: the file's bytes as parts in turn, pointing into view and *head
// (none when the view's chains are not whole).
std::vector<iovec> short_index_parts(const ShortView& view, const struct stat& dir, ShortIndexHead* head);

// Saves the built view of listing, the listing of host directory dir: only
// a settled listing of at least short_index_min_names names whose
// directory shows the same identity and change times now as before it was
// read.  true when the file was written; failure changes nothing.
bool short_index_save(const std::string& dir, const ShortListing& listing);

}  // namespace pc::host
