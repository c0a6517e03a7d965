// The resident spooler's queue on any requests.  The decoding of a request
// packet is part of the spooler's loop, so this drives what the loop hands
// each call to: adding with names taken from fixed-size request fields,
// cancelling by pattern with the DOS wildcard match, removing the head, and
// the queue's index written and read back.  Checked: codes against the
// rules, a refused add that changes nothing, a cancel that removes exactly
// the matching entries in order and names each one, numbers never given
// twice, names kept within the entry size, and an index that gives back
// exactly the queue whose copies exist.
//
// Input: requests separated by '\n': a call byte, a spare byte, then the
// name or pattern.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/spool.h"
#include "platform/spool_wire.h"
#include "utilities/printspool/print_queue.h"

using printspool::Queue;

namespace {

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return s;
}

void check_match(const char* pattern, const char* name) {
    bool m = pc::spool_name_matches(pattern, name);
    if (!pc::spool_name_matches(name, name) || !pc::spool_name_matches(pattern, pattern))
        std::abort();  // every name matches itself
    if (pc::spool_name_matches(upper(pattern).c_str(), upper(name).c_str()) != m) std::abort();
    // "*.*" in the name's own directory matches it.
    std::string n = name;
    size_t slash = n.rfind('\\');
    std::string all = (slash == std::string::npos ? "" : n.substr(0, slash + 1)) + "*.*";
    if (!pc::spool_name_matches(all.c_str(), name)) std::abort();
}

void check_queue(const Queue& q) {
    if (q.count < 0 || q.count > pc::spool_queue_max) std::abort();
    std::set<std::uint32_t> seqs;
    for (int i = 0; i < q.count; ++i) {
        if (!std::memchr(q.jobs[i].name, 0, sizeof q.jobs[i].name)) std::abort();
        if (q.jobs[i].name[0] == 0 || q.jobs[i].seq >= q.next_seq) std::abort();
        if (!seqs.insert(q.jobs[i].seq).second) std::abort();
    }
}

void add(Queue& q, const char* name) {
    Queue before = q;
    size_t len = std::strlen(name);
    int want = len == 0                         ? -2
               : len >= pc::spool_entry_size    ? -12
               : q.count >= pc::spool_queue_max ? -8
                                                : 0;
    std::uint32_t seq = 0;
    int rc = printspool::queue_add(q, name, &seq);
    if (rc != want) std::abort();
    if (rc != 0) {
        if (before.count != q.count || before.next_seq != q.next_seq ||
            std::memcmp(before.jobs, q.jobs, sizeof q.jobs) != 0)
            std::abort();
        return;
    }
    const auto& j = q.jobs[q.count - 1];
    if (q.count != before.count + 1 || std::strcmp(j.name, name) != 0 || j.started != 0 ||
        j.seq != seq || seq != before.next_seq)
        std::abort();
    if (std::memcmp(before.jobs, q.jobs, sizeof(q.jobs[0]) * static_cast<size_t>(before.count)))
        std::abort();
}

void cancel(Queue& q, const char* pattern) {
    Queue before = q;
    bool head = true;
    printspool::Job gone[pc::spool_queue_max];
    int n = printspool::queue_cancel(q, pattern, gone, &head);
    int k = 0, want_gone = 0;
    for (int i = 0; i < before.count; ++i) {
        check_match(pattern, before.jobs[i].name);
        if (pc::spool_name_matches(pattern, before.jobs[i].name)) {
            if (want_gone >= n || gone[want_gone].seq != before.jobs[i].seq) std::abort();
            ++want_gone;
            if (i == 0 && !head) std::abort();
        } else {
            if (k >= q.count || std::memcmp(&q.jobs[k], &before.jobs[i], sizeof q.jobs[k]))
                std::abort();  // kept, in order
            ++k;
        }
    }
    if (n != want_gone || q.count != k || q.count != before.count - n) std::abort();
    if (head && (before.count == 0 || !pc::spool_name_matches(pattern, before.jobs[0].name)))
        std::abort();
}

// The index written and read back gives the queue again, less the jobs
// whose copy is missing (every third one here).
void round_trip(const Queue& q) {
    static std::string dir;
    if (dir.empty()) {
        // In memory where the system has it: the index is flushed to the
        // disk at every write, which a real disk makes slow for a fuzzer.
        char shm[] = "/dev/shm/toolkit-spool-fuzz-XXXXXX";
        char tmp[] = "/tmp/toolkit-spool-fuzz-XXXXXX";
        const char* made = ::mkdtemp(shm);
        if (!made) made = ::mkdtemp(tmp);
        if (!made) std::abort();
        dir = made;
        std::atexit([] { std::system(("rm -rf '" + dir + "'").c_str()); });
    }
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) std::abort();
    Queue want{};
    want.next_seq = q.next_seq;
    for (int i = 0; i < q.count; ++i) {
        char file[printspool::job_file_max];
        printspool::job_file_name(q.jobs[i], file);
        ::unlinkat(dfd, file, 0);
        if (i % 3 == 2) continue;
        int fd = ::openat(dfd, file, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) std::abort();
        ::close(fd);
        want.jobs[want.count++] = q.jobs[i];
    }
    if (printspool::queue_save(dfd, q) != 0) std::abort();
    Queue back;
    printspool::LoadNote note;
    printspool::queue_load(dfd, back, note);
    if (note.missing || !note.damage.empty() || note.unrecorded || note.beyond) std::abort();
    if (back.count != want.count || back.next_seq != want.next_seq ||
        std::memcmp(back.jobs, want.jobs, sizeof(want.jobs[0]) * static_cast<size_t>(want.count)))
        std::abort();
    for (int i = 0; i < q.count; ++i) printspool::job_copy_remove(dfd, q.jobs[i]);
    ::close(dfd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Queue q;
    q = Queue{};
    for (const std::string& piece : fuzzinput::pieces(data, size, 64)) {
        if (piece.size() < 2) continue;
        // The request's name field as the packet carries it: a fixed size,
        // refused when it holds no terminator.
        pc::SpoolRequest rq{};
        rq.magic = pc::spool_magic;
        rq.call = static_cast<uint8_t>(piece[0] % 8);
        size_t n = std::min(piece.size() - 2, sizeof rq.dos_name);
        std::memcpy(rq.dos_name, piece.data() + 2, n);
        if (!std::memchr(rq.dos_name, 0, sizeof rq.dos_name)) continue;
        switch (rq.call) {
            case pc::spool_call_submit:
                add(q, rq.dos_name);
                break;
            case pc::spool_call_cancel:
                cancel(q, rq.dos_name);
                break;
            case pc::spool_call_cancel_all:
                while (q.count) printspool::queue_pop(q);
                break;
            case pc::spool_call_release: {
                Queue before = q;
                printspool::queue_pop(q);
                if (before.count &&
                    (q.count != before.count - 1 ||
                     std::memcmp(q.jobs, before.jobs + 1,
                                 sizeof(q.jobs[0]) * static_cast<size_t>(q.count))))
                    std::abort();
                break;
            }
            case pc::spool_call_retry:
                round_trip(q);
                break;
            default:
                if (q.count > 0) check_match(rq.dos_name, q.jobs[0].name);
        }
        check_queue(q);
    }
    return 0;
}
