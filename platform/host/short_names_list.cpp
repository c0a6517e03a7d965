// Reading a host directory's names in large batches straight from the kernel.
#include "platform/host/short_names_list.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>
#include <memory>

namespace pc::host {

namespace {

// The record getdents64 fills (linux_dirent64).
struct KernelEntry {
    uint64_t ino;
    int64_t off;
    unsigned short reclen;
    unsigned char type;
    // The name runs on past the struct up to its NUL, so sizeof tells nothing of a record's
    // length; reclen does.
    char name[1];
};

constexpr size_t batch_bytes = 256 * 1024;

}  // namespace

bool names_read(const std::string& dir, NameList* out) {
    out->clear();
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    std::unique_ptr<char[]> buf(new char[batch_bytes]);
    for (;;) {
        long n = ::syscall(SYS_getdents64, fd, buf.get(), batch_bytes);
        if (n < 0) {
            // The caller reads errno after a false return, and close may overwrite it, so it is
            // kept across the call.
            int e = errno;
            ::close(fd);
            errno = e;
            return false;
        }
        if (n == 0) break;
        for (long p = 0; p < n;) {
            const KernelEntry* e = reinterpret_cast<const KernelEntry*>(buf.get() + p);
            // Stepping on comes before the test below, whose continue would otherwise meet the
            // same record for ever. A name such as "..." or ".x" passes that test and is kept.
            p += e->reclen;
            const char* name = e->name;
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
            out->add(name);
        }
    }
    ::close(fd);
    return true;
}

}  // namespace pc::host
