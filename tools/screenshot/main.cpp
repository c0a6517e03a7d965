// screenshot: runs the converter headless on the simulated machine and
// draws its screen into a PNG file at the first moment the screen shows the
// texts asked for.
//
//   screenshot [options] OUT.png [-- converter arguments]
//     --shown TEXT   the screen must show TEXT (may be given several times)
//     --date Y-M-D   the simulated machine's date (default 2012-12-21)
//     --mono         a monochrome adapter instead of the colour one
//     --scale N      each screen pixel drawn as N x N (default 2: 1280x800)
//     --font FILE    a PSF console font; given again, a font for the
//                    characters the first lacks (default: the VGA fonts of
//                    the Linux console, FullGreek-VGA16 with the double box
//                    lines, then Uni2-VGA16 for the accented letters)
//     --text FILE    also writes the screen as text, for a reader to check
//     --animate      OUT.png becomes an animated PNG of the run: a frame for
//                    every change of the screen, each shown as long as the
//                    screen stayed so (a key wait as 1.5 seconds of a
//                    viewer's reading), up to the screen wanted or the end
//
// The converter replays its stored demonstration; the viewer presses the
// space bar whenever a window waits for a real key.  The screen is looked
// at before every key wait and every pause.  Exit status 0 when the picture
// was written, 1 when the run ended without the screen wanted, 2 for a bad
// command line, font or output file.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/sim/screen_sim.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"
#include "quenvar/app/converter.h"
#include "tools/screenshot/font.h"
#include "tools/screenshot/png.h"
#include "tools/screenshot/render.h"

namespace {

std::vector<std::string> wanted;
std::string out_path, text_path;
bool mono = false;
bool animate = false;
std::vector<screenshot::Frame> frames;
screenshot::Picture last;    // the screen as the last frame left it
long long run_ms = 0;        // time of the run as a viewer sees it
long long last_change = 0;   // when the last frame began
int scale = 2;
screenshot::Font font;
pc::Machine viewer;
pc::KeyboardOps keys;
pc::ClockOps clock_ops;
const pc::ClockOps* sim_clock = nullptr;

int fail(const std::string& why) {
    std::fprintf(stderr, "screenshot: %s\n", why.c_str());
    return 2;
}

bool write_file(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// The animation so far, its last frame shown for its time, into the file.
int write_animation() {
    if (frames.empty()) return fail("the screen never showed");
    frames.back().delay_ms = static_cast<int>(std::max(run_ms - last_change, 2000LL));
    std::string png = screenshot::apng_encode(last.width, last.height, frames,
                                              screenshot::text_palette());
    return write_file(out_path, png) ? 0 : fail("cannot write " + out_path);
}

// A frame of what changed since the last one: the rectangle around every
// pixel that differs.  The first frame is the whole screen.
void add_frame(const screenshot::Picture& p) {
    screenshot::Frame f;
    if (frames.empty() || last.width != p.width || last.height != p.height) {
        if (!frames.empty()) return;  // a mode change mid-run: the size stays the first's
        f = {0, 0, p.width, p.height, p.pixels, 0};
    } else {
        int x0 = p.width, y0 = p.height, x1 = -1, y1 = -1;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                size_t i = static_cast<size_t>(y) * p.width + x;
                if (p.pixels[i] == last.pixels[i]) continue;
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        if (x1 < 0) return;  // nothing changed
        f.x = x0;
        f.y = y0;
        f.width = x1 - x0 + 1;
        f.height = y1 - y0 + 1;
        for (int y = y0; y <= y1; ++y)
            f.pixels.insert(f.pixels.end(),
                            p.pixels.begin() + static_cast<long>(y) * p.width + x0,
                            p.pixels.begin() + static_cast<long>(y) * p.width + x1 + 1);
        frames.back().delay_ms = static_cast<int>(run_ms - last_change);
    }
    last_change = run_ms;
    frames.push_back(std::move(f));
    last = p;
}

// At each wait: when the screen shows every text wanted, the picture.
void look() {
    std::string text = pc::sim::screen_text();
    pc::VideoBios& v = pc::sim::video();
    const unsigned char* cells = pc::video_bios_page(v, v.page);
    int cols = pc::video_bios_columns(v.mode);
    if (!cells || cols <= 0) return;
    bool shown = true;
    for (const std::string& w : wanted)
        if (text.find(w) == std::string::npos) shown = false;
    if (!animate && !shown) return;
    screenshot::Picture p =
        screenshot::picture_scale(screenshot::screen_draw(cells, 25, cols, mono, font), scale);
    if (animate) {
        add_frame(p);
        if (shown && !wanted.empty()) std::exit(write_animation());
        return;
    }
    std::string png =
        screenshot::png_encode(p.width, p.height, p.pixels, screenshot::text_palette());
    int status = 0;
    if (!write_file(out_path, png)) status = fail("cannot write " + out_path);
    if (!text_path.empty() && !write_file(text_path, text))
        status = fail("cannot write " + text_path);
    std::exit(status);
}

// The viewer: a space bar for every key the program waits for; never a key
// typed ahead while a scripted key is due.
int viewer_read(const pc::Machine*) {
    look();
    run_ms += 1500;
    return 0x3920;
}
int viewer_peek(const pc::Machine*) {
    return -1;
}
void viewer_pause(const pc::Machine*, int ms) {
    look();
    run_ms += ms;
    sim_clock->pause_ms(pc::sim_machine(), ms);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> font_paths;
    int year = 2012, month = 12, day = 21;
    std::vector<char*> args = {const_cast<char*>("quenvar")};
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--") {
            for (++i; i < argc; ++i) args.push_back(argv[i]);
            break;
        }
        if ((a == "--shown" || a == "--date" || a == "--font" || a == "--text" || a == "--scale") &&
            i + 1 < argc) {
            std::string v = argv[++i];
            if (a == "--shown") wanted.push_back(v);
            if (a == "--font") font_paths.push_back(v);
            if (a == "--text") text_path = v;
            if (a == "--scale" &&
                (std::sscanf(v.c_str(), "%d", &scale) != 1 || scale < 1 || scale > 8))
                return fail("--scale wants 1 to 8");
            if (a == "--date" && std::sscanf(v.c_str(), "%d-%d-%d", &year, &month, &day) != 3)
                return fail("--date wants YEAR-MONTH-DAY");
        } else if (a == "--mono") {
            mono = true;
        } else if (a == "--animate") {
            animate = true;
        } else if (!a.empty() && a[0] != '-' && out_path.empty()) {
            out_path = a;
        } else {
            return fail(
                "use: screenshot [--shown TEXT]... [--date Y-M-D] [--mono] [--scale N] [--font "
                "FILE]... "
                "[--text FILE] [--animate] OUT.png [-- converter arguments]");
        }
    }
    if (out_path.empty()) return fail("no output file named");
    if (font_paths.empty())
        font_paths = {"/usr/share/consolefonts/FullGreek-VGA16.psf.gz",
                      "/usr/share/consolefonts/Uni2-VGA16.psf.gz"};
    for (size_t i = 0; i < font_paths.size(); ++i) {
        std::string why;
        screenshot::Font f = screenshot::font_load(font_paths[i], why);
        if (!why.empty()) return fail(why);
        if (i == 0)
            font = f;
        else if (f.width != font.width || f.height != font.height)
            return fail(font_paths[i] + ": cells of another size than the first font's");
        else
            screenshot::font_merge(font, f);
    }

    pc::machine_use(pc::sim_machine());
    pc::sim::reset();
    if (mono) pc::sim::video_set_mono(true);
    pc::sim::clock_set(year, month, day, 12);
    viewer = *pc::sim_machine();
    keys = *viewer.keyboard;
    keys.read = viewer_read;
    keys.peek = viewer_peek;
    viewer.keyboard = &keys;
    sim_clock = viewer.clock;
    clock_ops = *viewer.clock;
    clock_ops.pause_ms = viewer_pause;
    viewer.clock = &clock_ops;
    pc::machine_use(&viewer);

    args.push_back(nullptr);
    quenvar::converter_run(static_cast<int>(args.size()) - 1, args.data());
    if (animate && wanted.empty()) return write_animation();
    std::fprintf(stderr,
                 "screenshot: the converter ended before the screen showed what was asked\n");
    return 1;
}
