/*
 * Holds the timer and speaker registers as plain fields and copies the text screen to the printer.
 * Bytes written to the ports go through SpeakerTimer::out, which joins two counter bytes into one
 * divisor; sounding then judges from the stored divisor and port 61h. print_screen_text keeps no
 * state.
 */
#include "platform/ports_common.h"

#include "platform/printer.h"
#include "platform/video.h"

namespace pc {

static constexpr int speaker_bits = speaker_gate | speaker_data;

// Port 61h reads back as last written, so a program can change bits 0 and 1 and keep the rest: 30h
// at power-on becomes 33h.
int SpeakerTimer::in(int port) const {
    return port == port_speaker ? port61 : 0xFF;
}

bool SpeakerTimer::out(int port, int value) {
    value &= 0xFF;
    if (port == port_timer_mode) {
        mode = value;
        want_high = false;  // a new mode word restarts the low/high sequence
    } else if (port == port_timer2) {
        if (!want_high) {
            latch_low = value;
            want_high = true;
            return false;
        }
        want_high = false;
        // For example, A9h then 04h gives (4 << 8) | 169 = 1193, about 1000 Hz. Until the second
        // byte arrives the previous divisor stays in force.
        int d = (value << 8) | latch_low;
        divisor = d == 0 ? 65536 : d;  // a count of 0 stands for 65536
        return true;
    } else if (port == port_speaker) {
        port61 = value;
        return true;
    }
    return false;
}

bool SpeakerTimer::sounding() const {
    return (port61 & speaker_bits) == speaker_bits && divisor > 0;
}

void print_screen_text(const Machine* m) {
    if (!m->video || !m->video->memory) return;
    const unsigned char* mem = m->video->memory(m, video_seg_colour);
    int vmode = 3, cols = 80, page = 0;
    if (m->video->get_mode) m->video->get_mode(m, &vmode, &cols, &page);
    if (!mem || page < 0 || page >= video_pages) return;
    for (int r = 0; r < video_rows; ++r) {
        char line[video_cols + 1];
        int n = 0;
        for (int c = 0; c < video_cols; ++c) {
            line[c] = static_cast<char>(mem[page * video_page_bytes + r * 160 + c * 2]);
            // n ends just past the last visible character, so blanks and zero bytes inside a row
            // are still sent and an empty row becomes a lone line feed.
            if (line[c] != ' ' && line[c] != 0) n = c + 1;
        }
        line[n++] = '\n';
        m->printer->write(m, line, n);
    }
    m->printer->flush(m);
}

}  // namespace pc
