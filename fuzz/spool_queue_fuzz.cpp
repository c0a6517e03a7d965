// The resident spooler's handling of requests on any bytes.  The decoding of
// a request packet is part of the spooler's loop (not a function of its own),
// so this drives what the loop hands each call to: the queue's submit and
// cancel with names taken from fixed-size request fields, and the DOS
// wildcard match that cancel uses.  Checked: codes against the rules, a
// refused submit that changes nothing and opens nothing, a cancel that
// removes exactly the matching entries in order and closes their files,
// names kept within the entry size, no file left open at the end.
//
// Input: requests separated by '\n': a call byte, a host-file byte, then the
// name or pattern.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/spool_wire.h"
#include "platform/spool.h"
#include "utilities/printspool/print_queue.h"

using printspool::Queue;

namespace {

std::string regular_file;

const char* host_file(int which) {
    switch (which & 3) {
        case 0:
            return regular_file.c_str();
        case 1:
            return "/nonexistent-toolkit-fuzz/file";
        case 2:
            return "relative/file";
        default:
            return "/";
    }
}

int next_fd() {
    int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fd < 0) std::abort();
    ::close(fd);
    return fd;
}

bool fd_open(int fd) {
    return ::fcntl(fd, F_GETFD) != -1;
}

void check_queue(const Queue& q) {
    if (q.count < 0 || q.count > pc::spool_queue_max) std::abort();
    for (int i = 0; i < q.count; ++i) {
        if (!std::memchr(q.jobs[i].name, 0, sizeof q.jobs[i].name)) std::abort();
        if (q.jobs[i].name[0] == 0 || !fd_open(q.jobs[i].fd)) std::abort();
    }
}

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

void submit(Queue& q, const char* name, const char* host) {
    Queue before = q;
    int fd = next_fd();
    size_t len = std::strlen(name);
    int want = len == 0                          ? -2
               : len >= pc::spool_entry_size     ? -12
               : q.count >= pc::spool_queue_max  ? -8
               : host[0] != '/'                  ? -3
               : host == regular_file.c_str()    ? 0
               : std::strcmp(host, "/") == 0     ? -5
                                                 : -2;
    int rc = printspool::queue_submit(q, name, host);
    if (rc != want) std::abort();
    if (rc != 0) {
        if (std::memcmp(&before, &q, sizeof q) != 0 || next_fd() != fd) std::abort();
        return;
    }
    if (q.count != before.count + 1 || std::strcmp(q.jobs[q.count - 1].name, name) != 0 ||
        q.jobs[q.count - 1].done != 0)
        std::abort();
    if (std::memcmp(before.jobs, q.jobs, sizeof(q.jobs[0]) * static_cast<size_t>(before.count)))
        std::abort();
}

void cancel(Queue& q, const char* pattern) {
    Queue before = q;
    bool head = true;
    int gone = printspool::queue_cancel(q, pattern, &head);
    int k = 0, want_gone = 0;
    for (int i = 0; i < before.count; ++i) {
        check_match(pattern, before.jobs[i].name);
        if (pc::spool_name_matches(pattern, before.jobs[i].name)) {
            ++want_gone;
            if (fd_open(before.jobs[i].fd)) std::abort();  // its file closed
            if (i == 0 && !head) std::abort();
        } else {
            if (k >= q.count || std::memcmp(&q.jobs[k], &before.jobs[i], sizeof q.jobs[k]))
                std::abort();  // kept, in order
            ++k;
        }
    }
    if (gone != want_gone || q.count != k || q.count != before.count - gone) std::abort();
    if (head && (before.count == 0 || !pc::spool_name_matches(pattern, before.jobs[0].name)))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (regular_file.empty()) {
        char path[] = "/tmp/toolkit-spool-fuzz-XXXXXX";
        int fd = ::mkstemp(path);
        if (fd < 0) std::abort();
        ::write(fd, "text\r\n", 6);
        ::close(fd);
        regular_file = path;
        std::atexit([] { ::unlink(regular_file.c_str()); });
    }
    int baseline = next_fd();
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
        bool terminated = std::memchr(rq.dos_name, 0, sizeof rq.dos_name) != nullptr;
        if (!terminated) continue;
        switch (rq.call) {
            case pc::spool_call_submit:
                submit(q, rq.dos_name, host_file(piece[1]));
                break;
            case pc::spool_call_cancel:
                cancel(q, rq.dos_name);
                break;
            case pc::spool_call_cancel_all:
                printspool::queue_clear(q);
                if (q.count != 0) std::abort();
                break;
            case pc::spool_call_release: {
                int count = q.count;
                int fd = count ? q.jobs[0].fd : -1;
                printspool::queue_pop(q);
                if (count && (q.count != count - 1 || fd_open(fd))) std::abort();
                break;
            }
            default:
                if (q.count > 0) check_match(rq.dos_name, q.jobs[0].name);
        }
        check_queue(q);
    }
    printspool::queue_clear(q);
    if (next_fd() != baseline) std::abort();  // no file left open
    return 0;
}
