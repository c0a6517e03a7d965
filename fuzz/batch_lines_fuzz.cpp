// The batch reader's line splitting on any bytes, read in any pieces: a
// fake reader hands the input over in sizes the input chooses (short reads,
// an early end, a read error), and every line handed over is checked
// against a plain split of the bytes the reader gave, written here: the
// line numbers, the texts without their line ends and carriage returns,
// blank lines left out, zero bytes shown as '\x01' with the line as it
// came beside, a last line without a line end, but no line from the bytes
// after the last line end when a read failed, a line longer than the limit
// handed over cut to its first bytes; nothing lost, nothing handed twice,
// no read after the end, and the count of lines read.
//
// Input: one byte for the size each read asks (bit 7: the converter's own
// 64 KB, else 1 to 128 bytes), one byte whose low four bits are how many
// read sizes follow, those sizes (taken in turn, over again), then the
// bytes to read.  A size of 0 or 252 and up reads all it may, 250 ends the
// input there, 251 is a read error, and the others read at most that many.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "quenvar/app/batch_lines.h"

namespace {

[[noreturn]] void fault(const char* what, const std::string& detail) {
    std::fprintf(stderr, "batch_lines: %s: %s\n", what, detail.c_str());
    std::abort();
}

constexpr long long read_error = -30;

struct FakeInput {
    const uint8_t* bytes;
    size_t size;
    size_t given = 0;  // bytes read so far
    const uint8_t* sizes;
    size_t size_count;
    size_t reads = 0;
    bool ended = false;
    long long end_answer = 0;
};

long long fake_read(void* context, char* buf, size_t n) {
    FakeInput* in = static_cast<FakeInput*>(context);
    if (in->ended) fault("read after the end", std::to_string(in->reads));
    uint8_t choice = in->size_count ? in->sizes[in->reads % in->size_count] : 0;
    ++in->reads;
    size_t left = in->size - in->given;
    size_t take = n < left ? n : left;
    if (choice == 250 || choice == 251 || take == 0) {
        in->ended = true;
        in->end_answer = choice == 251 ? read_error : 0;
        return in->end_answer;
    }
    if (choice > 0 && choice < 250 && choice < take) take = choice;
    std::memcpy(buf, in->bytes + in->given, take);
    in->given += take;
    return static_cast<long long>(take);
}

struct Line {
    long number;
    std::string text;
    bool had_zero;
    std::string as_read;
    bool cut;
};

bool operator==(const Line& a, const Line& b) {
    return a.number == b.number && a.text == b.text && a.had_zero == b.had_zero &&
           a.as_read == b.as_read && a.cut == b.cut;
}

std::string shown(const Line& l) {
    std::string s = std::to_string(l.number) + " [";
    for (char c : l.text + "] [" + l.as_read + "]") {
        char hex[8];
        std::snprintf(hex, sizeof hex, c >= ' ' && c < 127 ? "%c" : "\\x%02x",
                      static_cast<unsigned char>(c));
        s += hex;
    }
    return s + (l.had_zero ? " zero" : "") + (l.cut ? " cut" : "");
}

struct Handed {
    std::vector<Line> lines;
};

void take_line(void* context, char* text, size_t length, long number, const char* as_read,
               bool cut) {
    Handed* h = static_cast<Handed*>(context);
    if (text[length] != 0) fault("text not ended by a zero", std::to_string(number));
    if (std::strlen(text) != length) fault("zero byte left inside the text", std::to_string(number));
    h->lines.push_back(Line{number, std::string(text, length), as_read != nullptr,
                            as_read ? std::string(as_read, length) : std::string(), cut});
    // Line ends written over the text: a reader that looked at a line's
    // bytes again after handing it over would find lines that are not there.
    std::memset(text, '\n', length);
}

// The lines of bytes as a user reads them.
std::vector<Line> reference_lines(const std::string& bytes) {
    std::vector<Line> out;
    long number = 0;
    size_t at = 0;
    while (at < bytes.size()) {
        size_t nl = bytes.find('\n', at);
        size_t end = nl == std::string::npos ? bytes.size() : nl;
        std::string text = bytes.substr(at, end - at);
        at = end + 1;
        ++number;
        bool cut = text.size() > quenvar::batch_line_limit;
        if (cut) text.resize(quenvar::batch_line_limit);
        if (!cut && !text.empty() && text.back() == '\r') text.pop_back();
        if (!cut && text.find_first_not_of(" \t") == std::string::npos) continue;
        Line l{number, text, false, "", cut};
        if (text.find('\0') != std::string::npos) {
            l.had_zero = true;
            l.as_read = text;
            for (char& c : l.text)
                if (c == 0) c = '\x01';
        }
        out.push_back(l);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    size_t chunk = data[0] & 0x80 ? size_t{1} << 16 : (data[0] & 0x7f) + 1u;
    size_t count = data[1] & 0x0f;
    if (size < 2 + count) return 0;
    FakeInput in{data + 2 + count, size - 2 - count, 0, data + 2, count};
    Handed handed;
    long lines_read = -1;
    long long answer = quenvar::batch_lines(quenvar::LineReader{fake_read, &in, chunk}, take_line,
                                            &handed, &lines_read);
    if (!in.ended) fault("returned before the end of the input", std::to_string(in.given));
    if (answer != in.end_answer) fault("wrong answer at the end", std::to_string(answer));

    std::string read(reinterpret_cast<const char*>(in.bytes), in.given);
    if (answer < 0) read.erase(read.rfind('\n') + 1);  // all of it when there is no line end
    long want_read = 0;
    for (char c : read) want_read += c == '\n';
    if (!read.empty() && read.back() != '\n') ++want_read;
    if (lines_read != want_read) fault("lines read", std::to_string(lines_read));
    std::vector<Line> want = reference_lines(read);
    size_t n = want.size() < handed.lines.size() ? want.size() : handed.lines.size();
    for (size_t i = 0; i < n; ++i)
        if (!(handed.lines[i] == want[i]))
            fault("line differs", shown(handed.lines[i]) + " instead of " + shown(want[i]));
    if (handed.lines.size() > n) fault("line handed over beyond the input", shown(handed.lines[n]));
    if (want.size() > n) fault("line lost", shown(want[n]));
    return 0;
}
