// Explanation, prompt and error windows.
#include "platform/keyboard.h"
#include "quenvar/app/app_state.h"
#include "quenvar/app/converter.h"
#include "toolkit/screen/keys.h"

namespace quenvar {

bool explain(int row, int col, const char* const* lines, int count, int frame) {
    // From the keyboard, keys typed ahead are meant for the menu and the
    // screens, as the keyboard buffer would hand them over: a window that
    // only waits for a key does not take one of them.
    if (converter_state.keyboard_run && pc::bios_key_peek() >= 0) return false;
    converter_state.ui.explain_window.line_count = static_cast<int16_t>(count);
    for (int i = 0; i < count; ++i) converter_state.ui.explain_window.lines[i] = lines[i];
    converter_state.ui.explain_window.frame_style = static_cast<int16_t>(frame);
    converter_state.screen.keys.key_interactive = 1;
    int c = win_message(&converter_state.screen, row, col, &converter_state.ui.explain_window);
    converter_state.screen.keys.key_interactive = 0;
    return c == 0x1B;
}

void error_window(const char* message) {
    converter_state.ui.explain_window.line_count = 1;
    converter_state.ui.explain_window.lines[0] = message;
    win_error(&converter_state.screen, 10, 31, &converter_state.ui.explain_window);
}

}  // namespace quenvar
