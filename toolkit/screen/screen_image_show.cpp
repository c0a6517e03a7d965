// Showing a screen image until a key is pressed, with failures reported in
// an error window or by the error tone.
#include "toolkit/screen/keys.h"
#include "toolkit/screen/screen_image.h"
#include "toolkit/screen/tone.h"
#include "toolkit/screen/video.h"
#include "toolkit/screen/window.h"

int screen_file_show(ScreenState* s, int top, int left, const char* name, std::uint8_t* save,
                     WindowDesc* win) {
    if (!name || !*name) {
        tone_error();
        return 0;
    }
    if (save) screen_save(save);
    int result = screen_file_load(top, left, name);
    if (result == 0) {
        result = key_read(s);
    } else {
        const char* message = result == image_not_found  ? "File not found."
                              : result == image_bad_size ? "File is invalid."
                                                         : "Error when reading file.";
        if (win) {
            win->line_count = 1;
            win->lines[0] = message;
            win_error(s, top, left, win);
        } else {
            tone_error();
        }
    }
    if (save) screen_restore(save);
    return result;
}
