// Screen-image files: the writer and the reader.  Images are clipped to the
// screen, so no position can carry a copy outside the page's 25 x 80 cells.
#include "toolkit/screen/screen_image.h"

#include "platform/files.h"
#include "toolkit/screen/video.h"

namespace {

constexpr int row_bytes = 160;

// Opens an existing file for writing without shortening it, else creates it.
int open_for_save(const char* name) {
    int h = pc::file_open(name, pc::open_write);
    if (h == -pc::dos_err_file_not_found) h = pc::file_create(name);
    return h;
}

bool write_all(int h, const void* p, int n) {
    return pc::file_write(h, p, n) == n;
}

}  // namespace

int screen_file_save_page(int top, int left, int columns, int rows, const char* name, int page) {
    // Only a rectangle on the screen makes a file the reader accepts.
    if (columns < 1 || rows < 1 || top < 0 || left < 0 || top + rows > 25 || left + columns > 80)
        return -1;
    const unsigned char* mem = screen_memory_page(page);
    if (!mem) return -1;
    int h = open_for_save(name);
    if (h < 0) return -1;
    unsigned char size[2] = {static_cast<unsigned char>(columns), static_cast<unsigned char>(rows)};
    bool ok = write_all(h, size, 2);
    for (int r = 0; ok && r < rows; ++r)
        ok = write_all(h, mem + (top + r) * row_bytes + left * 2, columns * 2);
    if (pc::file_close(h) != 0) ok = false;
    return ok ? 0 : -1;
}

int screen_file_save(int top, int left, int columns, int rows, const char* name) {
    return screen_file_save_page(top, left, columns, rows, name, display_get_mode());
}

int screen_file_load_page(int top, int left, const char* name, int page) {
    int h = pc::file_open(name, pc::open_readwrite);
    if (h < 0)
        return (h == -pc::dos_err_file_not_found || h == -pc::dos_err_path_not_found)
                   ? image_not_found
                   : image_cannot_open;
    int result = 0;
    unsigned char size[2];
    if (pc::file_read(h, size, 2) != 2) {
        result = image_no_size;
    } else {
        int columns = static_cast<signed char>(size[0]);
        int rows = static_cast<signed char>(size[1]);
        unsigned char* mem = screen_memory_page(page);
        if (columns < 1 || columns > 80 || rows < 1 || rows > 25) {
            result = image_bad_size;
        } else {
            unsigned char row[row_bytes];
            for (int r = 0; r < rows; ++r) {
                // A file that ends early is as unreadable as a failed read.
                if (pc::file_read(h, row, columns * 2) != columns * 2) {
                    result = image_read_failed;
                    break;
                }
                int y = top + r;
                if (!mem || y < 0 || y >= 25) continue;
                for (int c = 0; c < columns; ++c) {
                    int x = left + c;
                    if (x < 0 || x >= 80) continue;
                    mem[y * row_bytes + x * 2] = row[c * 2];
                    mem[y * row_bytes + x * 2 + 1] = row[c * 2 + 1];
                }
            }
        }
    }
    pc::file_close(h);
    return result;
}

int screen_file_load(int top, int left, const char* name) {
    return screen_file_load_page(top, left, name, display_get_mode());
}
