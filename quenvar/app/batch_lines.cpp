// The lines of a batch, cut where they lie in the bytes read so far.
#include "quenvar/app/batch_lines.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace quenvar {

namespace {

bool blank_line(const char* s, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (s[i] != ' ' && s[i] != '\t') return false;
    return true;
}

char* first_zero(char* from, char* end) {
    char* z = static_cast<char*>(std::memchr(from, 0, end - from));
    return z ? z : end;
}

struct Lines {
    LineHandler each;
    void* context;
    long number;
    std::string as_read;  // the last line that held a zero byte, as it came

    // One line of len bytes at text, its line end (if any) just behind it;
    // zero when a zero byte is among them.  A line longer than the limit
    // is handed over cut to its first bytes.
    void take(char* text, size_t len, bool zero, bool cut) {
        ++number;
        if (len > batch_line_limit) cut = true;
        if (cut) {
            len = batch_line_limit;
            zero = std::memchr(text, 0, len) != nullptr;
        } else if (len > 0 && text[len - 1] == '\r') {
            --len;
        }
        text[len] = 0;
        if (!cut && blank_line(text, len)) return;
        const char* came = nullptr;
        if (zero) {
            as_read.assign(text, len);
            came = as_read.data();
            std::replace(text, text + len, '\0', '\x01');
        }
        each(context, text, len, number, came, cut);
    }
};

}  // namespace

long long batch_lines(const LineReader& reader, LineHandler each, void* context,
                      long* lines_read) {
    Lines lines{each, context, 0, {}};
    // What was read and not yet handed over: the start of a line that the
    // reads so far have not ended, which holds no line end.  Past the limit
    // only the line's first bytes are kept (cutting), so that a line of any
    // length takes no more memory than the limit and one read.
    std::string pending;
    bool cutting = false;
    // Where the first zero byte of pending lies, or its size when there is
    // none: each byte is looked at once for a zero, not once a line.
    size_t zero_at = 0;
    for (;;) {
        size_t had = pending.size();
        pending.resize(had + reader.chunk);
        long long n = reader.read(reader.context, pending.data() + had, reader.chunk);
        n = std::min(n, static_cast<long long>(reader.chunk));
        pending.resize(had + static_cast<size_t>(n > 0 ? n : 0));
        char* line = pending.data();
        char* end = line + pending.size();
        char* from = line + had;
        char* zero = line + zero_at;
        if (zero_at == had) zero = first_zero(from, end);
        while (char* nl = static_cast<char*>(std::memchr(from, '\n', end - from))) {
            bool has_zero = zero < nl;
            lines.take(line, nl - line, has_zero, cutting);
            cutting = false;
            line = from = nl + 1;
            if (has_zero) zero = first_zero(line, end);
        }
        if (n <= 0) {
            // The last line may have no line end: the string's own zero
            // ends it.  A line that a failed read cut short is not taken:
            // its start alone would read as some other entry.
            if (n == 0 && (line < end || cutting))
                lines.take(line, end - line, zero < end, cutting);
            *lines_read = lines.number;
            return n;
        }
        zero_at = zero - line;
        pending.erase(0, line - pending.data());
        if (pending.size() > batch_line_limit) {
            // The rest of this line is read past: only its start is shown.
            pending.resize(batch_line_limit);
            zero_at = std::min(zero_at, batch_line_limit);
            cutting = true;
        }
    }
}

}  // namespace quenvar
