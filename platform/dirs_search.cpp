// DOS's directory search (4Eh, 4Fh) and transfer area (1Ah, 2Fh), written
// once over the directory slots of the machine it is given.
//
// A search walks the listing its slot keeps, no copy of its names, matching
// each entry against its pattern when the walk reaches it, and looks each
// match up again then, so an entry removed meanwhile is passed over and one
// changed meanwhile is shown as it is now.  The transfer area's
// reserved bytes hold the search's number: a search goes on from whichever
// area holds it, and an area whose search has been overtaken by eight
// newer ones ends at once.
#include <cstring>

#include "platform/dirs.h"
#include "platform/dos_state.h"
#include "platform/files.h"
#include "platform/path_walk.h"

namespace pc {

namespace {

using Search = DosState::Search;

constexpr uint8_t dta_mark = 0xD5;

FindData* dta_of(DosState& st) {
    return st.dta ? st.dta : &st.default_dta;
}

void entry_set(FindData* d, const DirEntryInfo& e, const char* name, uint32_t id) {
    d->attr = static_cast<uint8_t>(e.attr);
    d->date = e.date;
    d->time = e.time;
    d->size = e.size;
    std::memset(d->name, 0, sizeof d->name);
    std::memcpy(d->name, name, strnlen(name, sizeof d->name - 1));
    d->reserved[0] = dta_mark;
    std::memcpy(d->reserved + 1, &id, sizeof id);
}

int slot_of(const DosState& st, const FindData* d) {
    if (d->reserved[0] != dta_mark) return -1;
    uint32_t id;
    std::memcpy(&id, d->reserved + 1, sizeof id);
    int slot = static_cast<int>(id % search_slots);
    return id != 0 && st.searches[slot].id == id ? slot : -1;
}

void end(const Machine* m, int slot) {
    DosState& st = dos_state(m);
    if (st.searches[slot].id) m->dirs->dir_close(m, slot);
    st.searches[slot] = Search{};
}

// The entry at place pos of what search s walks; both names null for an
// entry of the listing that its pattern does not match.
ListedName entry_at(const Machine* m, int slot, const Search& s, size_t pos) {
    if (pos < s.own.size()) return {s.own[pos].dos.c_str(), s.own[pos].key.c_str()};
    ListedName n = m->dirs->dir_listed(m, slot, pos - s.own.size());
    char form[11];
    fcb_form(n.dos, form);
    return fcb_match(s.pattern, form) ? n : ListedName{nullptr, nullptr};
}

// Fills the transfer area from the next match that still exists and that
// the search attribute admits.  An entry the machine cannot look at is the
// answer, and the search stays on it: nothing is passed over unseen.
int step(const Machine* m, int slot) {
    DosState& st = dos_state(m);
    Search& s = st.searches[slot];
    while (s.pos < s.own.size() + s.listed) {
        ListedName n = entry_at(m, slot, s, s.pos);
        if (!n.key) {
            ++s.pos;
            continue;
        }
        DirEntryInfo e;
        int r = m->dirs->dir_info(m, slot, n.key, &e);
        if (r != 0 && r != -dos_err_file_not_found) return r;
        ++s.pos;
        if (r != 0) continue;  // gone
        if (!search_attr_admits(s.attr, e.attr)) continue;
        entry_set(dta_of(st), e, n.dos, s.id);
        return 0;
    }
    end(m, slot);
    return -dos_err_no_more_files;
}

}  // namespace

int file_find_first(const Machine* m, const char* path, int attr) {
    const char* p = path ? path : "";
    int cut = search_name_at(p);
    std::string dirpart(p, static_cast<size_t>(cut));
    std::string name(p + cut);
    if (name.empty()) return -dos_err_path_not_found;
    DosState& st = dos_state(m);
    int slot = static_cast<int>(st.next_id % search_slots);
    end(m, slot);
    bool root = false;
    if (int r = m->dirs->dir_open(m, slot, dirpart.c_str(), &root)) return r;
    Search& s = st.searches[slot];
    s.id = st.next_id++;
    if (st.next_id == 0) st.next_id = 1;
    s.attr = attr;
    bool dots = !root;  // a root has no "." or ".."
    if (name.find_first_of("*?") != std::string::npos) {
        char form[11];
        fcb_form(name.c_str(), s.pattern);
        for (const char* dot : {".", ".."}) {
            fcb_form(dot, form);
            if (dots && fcb_match(s.pattern, form)) s.own.push_back({dot, dot});
        }
        if (int r = m->dirs->dir_list(m, slot, &s.listed)) {
            end(m, slot);
            return r;
        }
    } else if (name == "." || name == "..") {
        if (dots) s.own.push_back({name, name});
    } else {
        DirName n;
        std::string exact = dos_name_trim(name);
        int r = exact.empty() ? -dos_err_file_not_found
                              : m->dirs->dir_lookup(m, slot, exact.c_str(), &n);
        if (r == 0) {
            s.own.push_back(std::move(n));
        } else if (r != -dos_err_file_not_found) {
            end(m, slot);
            return r;
        }
    }
    int r = step(m, slot);
    if (r == 0) return 0;
    end(m, slot);
    return r == -dos_err_no_more_files ? -dos_err_file_not_found : r;
}

int file_find_next(const Machine* m) {
    DosState& st = dos_state(m);
    int slot = slot_of(st, dta_of(st));
    return slot >= 0 ? step(m, slot) : -dos_err_no_more_files;
}

int file_find_stamp(const Machine* m, const uint16_t* date, const uint16_t* time) {
    DosState& st = dos_state(m);
    int slot = slot_of(st, dta_of(st));
    if (slot < 0 || st.searches[slot].pos == 0) return -dos_err_no_more_files;
    if (!m->dirs->dir_stamp) return -dos_err_function;
    const Search& s = st.searches[slot];
    return m->dirs->dir_stamp(m, slot, entry_at(m, slot, s, s.pos - 1).key, date, time);
}

// The area is the machine's in use: choosing it first also powers it on,
// which must not undo an area set before.
void file_dta_set(FindData* d) {
    dos_state(&machine()).dta = d;
}

FindData* file_dta_get() {
    return dta_of(dos_state(&machine()));
}

void search_reset(const Machine* m) {
    DosState& st = dos_state(m);
    for (Search& s : st.searches) s = Search{};
    st.next_id = 1;
    st.default_dta = FindData{};
    st.dta = nullptr;
}

}  // namespace pc
