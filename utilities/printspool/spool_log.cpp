/*
 * Appends one stamped line for each call, opening and closing the log every time, so no state is
 * kept between calls.
 */
#include "utilities/printspool/spool_log.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/host/spool_device.h"
#include "platform/spool_wire.h"

namespace printspool {

namespace dev = pc::spool_device;

constexpr long long log_max = 1 << 20;

void log_line(int dir, const char* fmt, ...) {
    if (dir < 0) return;
    char text[1024];
    std::string stamp = dev::log_stamp();
    size_t k = std::snprintf(text, sizeof text, "%s", stamp.c_str());
    if (k >= sizeof text) k = sizeof text - 1;
    va_list ap;
    va_start(ap, fmt);
    // Text too long for the buffer is cut; the newline is added afterwards, so a cut line still
    // ends properly.
    std::vsnprintf(text + k, sizeof text - k - 1, fmt, ap);
    va_end(ap);
    std::string line = text;
    line += '\n';
    dev::FileInfo st;
    // The size is checked before the append: at exactly 1048576 bytes the line still goes into the
    // current log.
    if (dev::info(dir, pc::spool_log_name, st) == 0 && st.size > log_max) {
        std::string old = std::string(pc::spool_log_name) + ".old";
        dev::rename(dir, pc::spool_log_name, dir, old.c_str());
    }
    int fd = dev::open_append(dir, pc::spool_log_name, false);
    if (fd < 0 && errno == ELOOP) {  // a link is replaced, never followed
        dev::remove(dir, pc::spool_log_name);
        fd = dev::open_append(dir, pc::spool_log_name, true);
    }
    if (fd < 0) return;
    (void)!dev::write(fd, line.data(), line.size());
    dev::close(fd);
}

}  // namespace printspool
