#include "utilities/printspool/print_queue.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/files.h"
#include "platform/host/spool_device.h"

namespace printspool {

namespace dev = pc::spool_device;

int queue_add(Queue& q, const char* name, std::uint32_t* seq) {
    size_t len = std::strlen(name);
    if (len == 0) return -pc::dos_err_file_not_found;
    // Equal is too long as well: the copy below takes len + 1 bytes, NUL included.
    if (len >= sizeof q.jobs[0].name) return -pc::spool_name_too_long;
    if (q.count >= pc::spool_queue_max) return -pc::spool_queue_full;
    Job& j = q.jobs[q.count++];
    std::memset(&j, 0, sizeof j);
    std::memcpy(j.name, name, len + 1);
    j.seq = q.next_seq++;
    *seq = j.seq;
    return 0;
}

int queue_cancel(Queue& q, const char* pattern, Job* gone, bool* head) {
    int kept = 0, n = 0;
    *head = false;
    for (int i = 0; i < q.count; ++i) {
        if (pc::spool_name_matches(pattern, q.jobs[i].name)) {
            gone[n++] = q.jobs[i];
            if (i == 0) *head = true;
        } else {
            q.jobs[kept++] = q.jobs[i];
        }
    }
    q.count = kept;
    return n;
}

void queue_pop(Queue& q) {
    if (q.count == 0) return;
    std::memmove(&q.jobs[0], &q.jobs[1], sizeof(Job) * static_cast<size_t>(q.count - 1));
    --q.count;
}

bool queue_remove(Queue& q, std::uint32_t seq, Job* gone) {
    for (int i = 0; i < q.count; ++i) {
        if (q.jobs[i].seq != seq) continue;
        *gone = q.jobs[i];
        std::memmove(&q.jobs[i], &q.jobs[i + 1], sizeof(Job) * static_cast<size_t>(q.count - i - 1));
        --q.count;
        return true;
    }
    return false;
}

// The copy's name ---------------------------------------------------------

static bool name_byte_plain(unsigned char c) {
    return c > 32 && c < 127 && c != '/' && c != '%';
}

void job_file_name(const Job& j, char out[job_file_max]) {
    int n = std::snprintf(out, job_file_max, "%s%08x.", pc::spool_job_prefix,
                          static_cast<unsigned>(j.seq));
    static const char hex[] = "0123456789ABCDEF";
    for (const char* p = j.name; *p && n + 4 < job_file_max; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (name_byte_plain(c)) {
            out[n++] = static_cast<char>(c);
        } else {
            out[n++] = '%';
            out[n++] = hex[c >> 4];
            out[n++] = hex[c & 15];
        }
    }
    out[n] = 0;
}

// The name an earlier release gave the copy: the number alone.
static void old_file_name(std::uint32_t seq, char out[32]) {
    std::snprintf(out, 32, "%s%08x", pc::spool_job_prefix, static_cast<unsigned>(seq));
}

int job_copy_open(int dir_fd, const Job& j) {
    char file[job_file_max];
    job_file_name(j, file);
    int fd = dev::open_read(dir_fd, file);
    if (fd >= 0 || errno != ENOENT) return fd;
    char old[32];
    old_file_name(j.seq, old);
    return dev::open_read(dir_fd, old);
}

void job_copy_remove(int dir_fd, const Job& j) {
    char file[job_file_max], old[32];
    job_file_name(j, file);
    old_file_name(j.seq, old);
    dev::remove(dir_fd, file);
    dev::remove(dir_fd, old);
}

static int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A copy found in the directory: its number, and its DOS name when its
// file name carries one that makes a queue entry.
struct Copy {
    std::uint32_t seq;
    bool named;
    char name[pc::spool_entry_size];
    char file[256];
};

static bool copy_parse(const char* file, Copy& c) {
    size_t plen = std::strlen(pc::spool_job_prefix);
    if (std::strncmp(file, pc::spool_job_prefix, plen) != 0) return false;
    const char* p = file + plen;
    std::uint32_t seq = 0;
    for (int i = 0; i < 8; ++i) {
        int d = hex_digit(p[i]);
        if (d < 0) return false;
        seq = seq << 4 | static_cast<std::uint32_t>(d);
    }
    p += 8;
    if (*p != 0 && *p != '.') return false;
    c = Copy{};
    c.seq = seq;
    std::snprintf(c.file, sizeof c.file, "%s", file);
    if (*p == 0) return true;
    size_t n = 0;
    for (++p; *p; ++p) {
        char ch = *p;
        if (ch == '%') {
            int hi = hex_digit(p[1]), lo = hi < 0 ? -1 : hex_digit(p[2]);
            if (lo < 0) return true;  // not a name this spooler wrote: unnamed
            ch = static_cast<char>(hi << 4 | lo);
            p += 2;
        }
        if (ch == 0 || n + 1 >= sizeof c.name) return true;
        c.name[n++] = ch;
    }
    c.name[n] = 0;
    c.named = n > 0;
    return true;
}

// The index: a header, then one fixed record a job.  The header of this
// release adds the hold; an index of an earlier release (its own magic,
// the first three fields) is read as unheld.
namespace {

constexpr std::uint32_t index_magic_v1 = 0x51505354;  // "TSPQ"
constexpr std::uint32_t index_magic = 0x32515354;     // "TSQ2"
constexpr std::uint32_t index_flag_held = 1;

struct IndexHeaderV1 {
    std::uint32_t magic;
    std::uint32_t count;
    std::uint32_t next_seq;
};

struct IndexHeader {
    std::uint32_t magic;
    std::uint32_t count;
    std::uint32_t next_seq;
    std::uint32_t flags;
    char fault[pc::spool_fault_max];
};

bool write_all(int fd, const void* p, size_t n) {
    return dev::write(fd, p, n) == static_cast<long>(n);
}

// An index's records as far as they can be read; damage tells what was wrong.
struct IndexRead {
    Job jobs[pc::spool_queue_max];
    int count = 0;
    std::uint32_t next_seq = 0;
    bool held = false;
    char fault[pc::spool_fault_max] = "";
    // The index's bytes as read: one more than a whole index can hold, to
    // see one that holds more.
    char bytes[sizeof(IndexHeader) + sizeof(Job) * pc::spool_queue_max + 1];
};

bool record_ok(const Job& j) {
    return std::memchr(j.name, 0, sizeof j.name) && j.name[0] != 0 && j.started <= job_handed;
}

void index_read(int dir_fd, IndexRead& r, LoadNote& note) {
    int fd = dev::open_read(dir_fd, pc::spool_index_name, true);
    if (fd < 0) {
        if (errno == ENOENT)
            note.missing = true;
        else if (errno == ELOOP)
            note.damage = "it is a symbolic link";
        else
            note.damage = std::strerror(errno);
        return;
    }
    dev::FileInfo st;
    char* buf = r.bytes;
    constexpr size_t room = sizeof r.bytes;
    size_t got = 0;
    if (dev::info_of(fd, st) != 0 || !st.regular) {
        note.damage = "it is not a regular file";
    } else {
        for (long n; got < room && (n = dev::read(fd, buf + got, room - got)) != 0;) {
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                note.damage = std::strerror(errno);
                break;
            }
            got += static_cast<size_t>(n);
        }
    }
    dev::close(fd);
    if (!note.damage.empty()) return;
    if (got == 0) {
        note.damage = "it is empty";
        return;
    }
    std::uint32_t magic = 0;
    if (got >= sizeof magic) std::memcpy(&magic, buf, sizeof magic);
    size_t head = magic == index_magic ? sizeof(IndexHeader) : sizeof(IndexHeaderV1);
    if (magic != index_magic && magic != index_magic_v1) {
        note.damage = "it is not a queue index";
        return;
    }
    if (got < head) {
        note.damage = "it is cut short";
        return;
    }
    IndexHeader h{};
    std::memcpy(&h, buf, head);
    r.next_seq = h.next_seq;
    if (magic == index_magic) {
        r.held = h.flags & index_flag_held;
        h.fault[sizeof h.fault - 1] = 0;
        std::memcpy(r.fault, h.fault, sizeof r.fault);
    }
    size_t whole = (got - head) / sizeof(Job);
    size_t want = h.count;
    if (want > static_cast<size_t>(pc::spool_queue_max)) {
        note.damage = "it claims " + std::to_string(h.count) + " records";
        want = pc::spool_queue_max;
    }
    if (whole < want) {
        if (note.damage.empty()) note.damage = "it is cut short";
        want = whole;
    } else if (note.damage.empty() && got != head + sizeof(Job) * want) {
        note.damage = "it holds more than its records";
    }
    for (size_t i = 0; i < want; ++i) {
        Job j;
        std::memcpy(&j, buf + head + sizeof(Job) * i, sizeof j);
        bool twice = false;
        for (int k = 0; k < r.count; ++k) twice = twice || r.jobs[k].seq == j.seq;
        if (twice) {
            if (note.damage.empty())
                note.damage = "two records have the number " + std::to_string(j.seq);
        } else if (!record_ok(j)) {
            if (note.damage.empty()) note.damage = "record " + std::to_string(i + 1) + " is damaged";
        } else {
            r.jobs[r.count++] = j;
        }
    }
}

// Every copy in the directory (regular files only: nothing else is ours).
std::vector<Copy> copies_find(int dir_fd) {
    std::vector<Copy> found;
    for (const std::string& name : dev::names(dir_fd)) {
        Copy c;
        dev::FileInfo st;
        if (!copy_parse(name.c_str(), c)) continue;
        if (dev::info(dir_fd, name.c_str(), st) != 0 || !st.regular) continue;
        found.push_back(c);
    }
    // By number, and of two names of one number the one carrying its DOS name first.
    std::sort(found.begin(), found.end(), [](const Copy& a, const Copy& b) {
        return a.seq != b.seq ? a.seq < b.seq : a.named > b.named;
    });
    return found;
}

}  // namespace

int queue_save(int dir_fd, const Queue& q) {
    char tmp[64];
    std::snprintf(tmp, sizeof tmp, "%s.new", pc::spool_index_name);
    dev::remove(dir_fd, tmp);
    int fd = dev::create_new(dir_fd, tmp);
    if (fd < 0) return -1;
    IndexHeader h{};
    h.magic = index_magic;
    h.count = static_cast<std::uint32_t>(q.count);
    h.next_seq = q.next_seq;
    h.flags = q.held ? index_flag_held : 0;
    std::snprintf(h.fault, sizeof h.fault, "%s", q.fault);
    // The new file's bytes reach the disk before its name replaces the old
    // one, and the directory after, so that the rename (and the renames and
    // removals of copies before it) are there too: after a crash the index
    // is the old one or the new one, whole.
    bool ok = write_all(fd, &h, sizeof h) &&
              write_all(fd, q.jobs, sizeof(Job) * static_cast<size_t>(q.count)) &&
              dev::data_sync(fd);
    if (dev::close(fd) != 0) ok = false;
    if (!ok || dev::rename(dir_fd, tmp, dir_fd, pc::spool_index_name) != 0) {
        int err = errno;
        dev::remove(dir_fd, tmp);
        errno = err;
        return -1;
    }
    return dev::sync(dir_fd) ? 0 : -1;
}

void queue_load(int dir_fd, Queue& q, LoadNote& note) {
    q = Queue{};
    note = LoadNote{};
    IndexRead r;
    index_read(dir_fd, r, note);
    q.held = r.held;
    std::memcpy(q.fault, r.fault, sizeof q.fault);
    q.next_seq = r.next_seq;
    std::vector<Copy> copies = copies_find(dir_fd);
    for (size_t i = 0; i < copies.size(); ++i) {
        const Copy& c = copies[i];
        if (i > 0 && copies[i - 1].seq == c.seq) continue;  // the same job's other name: kept
        if (c.seq >= q.next_seq) q.next_seq = c.seq + 1;
        if (q.count == pc::spool_queue_max) {
            ++note.beyond;
            continue;
        }
        const Job* rec = nullptr;
        for (int k = 0; k < r.count; ++k)
            if (r.jobs[k].seq == c.seq) rec = &r.jobs[k];
        Job j{};
        j.seq = c.seq;
        if (c.named)
            std::memcpy(j.name, c.name, sizeof j.name);
        else if (rec)
            std::memcpy(j.name, rec->name, sizeof j.name);
        else
            old_file_name(c.seq, j.name);  // no name known: queued under its copy's
        j.started = rec ? rec->started : job_waiting;
        if (!rec) ++note.unrecorded;
        if (!c.named) {
            // An earlier release's copy: from now on it carries its name.
            char file[job_file_max];
            job_file_name(j, file);
            dev::rename(dir_fd, c.file, dir_fd, file);
        }
        q.jobs[q.count++] = j;
    }
    // Of a damaged index no fault is trusted to belong to the head job.
    if (!note.damage.empty() || (q.count > 0 && r.count > 0 && r.jobs[0].seq != q.jobs[0].seq))
        q.fault[0] = 0;
}

}  // namespace printspool
