// Reading a machine description file.  The file is named by a setting, so
// it may be anything: only a regular file of bounded size is read (a device
// such as /dev/zero would never end, a FIFO would wait for a writer), and
// a fault quotes the line with its control characters escaped, so that a
// stray byte cannot reach the terminal as itself.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/escape_text.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"

namespace pc::sim {

namespace {

constexpr long long max_description = 1 << 20;
constexpr size_t max_quoted = 80;  // characters of a faulty line shown

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && is_blank(s[b])) ++b;
    while (e > b && is_blank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// The whole file, or false with the reason.
bool read_description(const char* path, std::string& text, std::string& why) {
    int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        why = std::string("cannot open machine description ") + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0;
    if (ok && !S_ISREG(st.st_mode)) {
        why = std::string("machine description ") + path + " is not a regular file";
        ok = false;
    } else if (ok && st.st_size > max_description) {
        why = std::string("machine description ") + path + " is larger than " +
              std::to_string(max_description) + " bytes";
        ok = false;
    }
    // Read to the end but never past the bound, even if the file grows.
    char buf[8192];
    while (ok) {
        ssize_t r = ::read(fd, buf, sizeof buf);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            why = std::string("cannot read machine description ") + path + ": " +
                  std::strerror(errno);
            ok = false;
        } else if (r == 0) {
            break;
        } else if (static_cast<long long>(text.size()) + r > max_description) {
            why = std::string("machine description ") + path + " is larger than " +
                  std::to_string(max_description) + " bytes";
            ok = false;
        } else {
            text.append(buf, static_cast<size_t>(r));
        }
    }
    ::close(fd);
    return ok;
}

}  // namespace

int load(const char* path, char* why, int n) {
    return load(sim_machine(), path, why, n);
}

int load(const Machine* m, const char* path, char* why, int n) {
    std::string text, reason;
    if (!read_description(path, text, reason)) {
        std::snprintf(why, static_cast<size_t>(n), "%s", escape_text(reason, false).c_str());
        return -1;
    }
    int lineno = 0;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string raw = text.substr(at, end - at);
        at = end + 1;
        ++lineno;
        std::string s = trim(raw);
        if (s.empty() || s[0] == '#') continue;
        size_t eq = s.find('=');
        char inner[512] = "";
        if (s.find('\0') != std::string::npos)
            std::snprintf(inner, sizeof inner, "a 0 byte in the line");
        else if (eq == std::string::npos)
            std::snprintf(inner, sizeof inner, "expected key = value");
        else if (configure(m, trim(s.substr(0, eq)).c_str(), trim(s.substr(eq + 1)).c_str(), inner,
                           sizeof inner) == 0)
            continue;
        std::string quoted = raw.size() > max_quoted ? raw.substr(0, max_quoted) : raw;
        std::string shown = escape_text(quoted, false) + (raw.size() > max_quoted ? "..." : "");
        std::snprintf(why, static_cast<size_t>(n), "%s:%d: %s in \"%s\"",
                      escape_text(path, false).c_str(), lineno, escape_text(inner, false).c_str(),
                      shown.c_str());
        return -1;
    }
    return 0;
}

std::string unescape(const char* v) {
    std::string out;
    for (; *v; ++v) {
        if (*v != '\\' || !v[1]) {
            out += *v;
            continue;
        }
        ++v;
        switch (*v) {
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'e': out += '\x1b'; break;
            case 'x': {
                int val = 0, k = 0;
                while (k < 2 && std::strchr("0123456789abcdefABCDEF", v[1]) && v[1]) {
                    char c = *++v;
                    val = val * 16 + (c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
                    ++k;
                }
                out += static_cast<char>(val);
                break;
            }
            default: out += *v;
        }
    }
    return out;
}

}  // namespace pc::sim
