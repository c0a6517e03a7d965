// Video of the simulated machine: screen memory and the video BIOS held in
// memory for tests to set and read back.
#include "platform/video.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/video_bios.h"
#include "platform/sim/screen_sim.h"
#include "platform/sim/sim.h"
#include "platform/sim/state.h"

namespace pc::sim {

// Looks up the screen through the machine handed in, while video() below takes that of first();
// the readers that accept a Machine need this one.
static VideoBios& bios_of(const Machine* m) {
    return sim_of(m).video.bios;
}

VideoBios& video() {
    return first().video.bios;
}
void video_set_mono(bool mono) {
    video_bios_reset(video(), mono);
}
int video_bells() {
    return video().bells;
}

// A negative page means the BIOS's current page. A missing page or a row out of range gives an
// empty string; otherwise there is one character for each column of the current mode. A cell is
// two bytes, character then attribute: with 80 columns, row 2, column 5 starts at byte (2 * 80 +
// 5) * 2 = 330.
static std::string row_of(VideoBios& bios, int row, int page) {
    const unsigned char* p = video_bios_page(bios, page < 0 ? bios.page : page);
    int cols = video_bios_columns(bios.mode);
    std::string s;
    if (!p || row < 0 || row >= video_rows) return s;
    for (int c = 0; c < cols; ++c) {
        unsigned char ch = p[(row * cols + c) * 2];
        // A zero cell reads as a blank, so the string holds no NUL and keeps its full width.
        s += static_cast<char>(ch ? ch : ' ');
    }
    return s;
}

// Reads the odd byte of the cell that row_of takes the even byte of. The -1 for a bad position or
// page lies outside the range of attributes, 0 to 255.
static int attr_of(VideoBios& bios, int row, int col, int page) {
    const unsigned char* p = video_bios_page(bios, page < 0 ? bios.page : page);
    int cols = video_bios_columns(bios.mode);
    if (!p || row < 0 || row >= video_rows || col < 0 || col >= cols) return -1;
    return p[(row * cols + col) * 2 + 1];
}

std::string screen_row(int row, int page) {
    return row_of(video(), row, page);
}

std::string screen_text(const Machine* m, int page) {
    std::string s;
    // The newline is added even to an empty row, so a missing page still gives video_rows lines.
    for (int r = 0; r < video_rows; ++r) s += row_of(bios_of(m), r, page) + '\n';
    return s;
}
std::string screen_text(int page) {
    return screen_text(&first().machine, page);
}

int screen_attr(int row, int col, int page) {
    return attr_of(video(), row, col, page);
}

std::string screen_attrs(const Machine* m, int page) {
    VideoBios& bios = bios_of(m);
    std::string s;
    int cols = video_bios_columns(bios.mode);
    char hex[4];
    for (int r = 0; r < video_rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // The mask turns the -1 of a missing page into FF, which keeps each cell at two digits
            // and within hex.
            std::snprintf(hex, sizeof hex, "%02X", attr_of(bios, r, c, page) & 0xFF);
            s += hex;
        }
        s += '\n';
    }
    return s;
}
std::string screen_attrs(int page) {
    return screen_attrs(&first().machine, page);
}

// The simulated screen is always shown (to the tests that read it back).
static int vid_open(const Machine*, char*, int) {
    return 0;
}

// Writes the current page's text, a blank line, then its attributes, replacing an earlier dump.
// Without a path, or when the file cannot be opened, it does nothing.
void video_dump(Sim& s) {
    const std::string& dump_path = s.video.dump_path;
    if (dump_path.empty()) return;
    FILE* f = std::fopen(dump_path.c_str(), "w");
    if (!f) return;
    std::string text = screen_text(&s.machine, -1) + "\n" + screen_attrs(&s.machine, -1);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

static void vid_reset(Sim& s) {
    // This also forgets the dump path. It has to come before the BIOS reset, whose result it would
    // otherwise overwrite.
    s.video = VideoState{};
    video_bios_reset(s.video.bios, false);
}

// Answers 1 when the key was taken, 0 when it is not one of the video's, and -1 with the reason in
// why when the value is refused.
static int vid_configure(Sim& s, const char* key, const char* value, char* why, int n) {
    VideoBios& bios = s.video.bios;
    if (std::strcmp(key, "mono") == 0) {
        if (std::strcmp(value, "0") != 0 && std::strcmp(value, "1") != 0) {
            std::snprintf(why, static_cast<size_t>(n), "video.mono wants 0 or 1");
            return -1;
        }
        video_bios_reset(bios, value[0] == '1');
        return 1;
    }
    if (std::strcmp(key, "dump") == 0) {
        s.video.dump_path = value;
        return 1;
    }
    if (std::strcmp(key, "mode") == 0) {
        int mode = -1;
        // The mode is checked before the BIOS is touched, so a refused value leaves the screen as
        // it was.
        if (std::sscanf(value, "%d", &mode) != 1 || !video_bios_text_mode(mode)) {
            std::snprintf(why, static_cast<size_t>(n), "video.mode wants 0-3 or 7");
            return -1;
        }
        video_bios_set_mode(bios, mode);
        return 1;
    }
    return 0;
}

static int vid_stays(const Machine*) {
    return 1;
}

// A const at namespace scope is private to its source file by default; extern makes these two
// visible to others.
extern const VideoOps video_ops = VideoService<bios_of, vid_open, vid_stays>::ops;
extern const SimArea video_area = {"video", vid_reset, vid_configure};

}  // namespace pc::sim
