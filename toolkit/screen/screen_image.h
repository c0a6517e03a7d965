// Screen-image files: a rectangle of text-screen cells saved to a file and
// shown again; and three small file services of the same module.
//
// File layout: one byte of columns (1-80), one byte of rows (1-25), then
// the cells row by row, each a character byte and an attribute byte.
#pragma once

#include <cstdint>

struct ScreenState;
struct WindowDesc;

// Results of screen_file_load (and of screen_file_show on failure).
inline constexpr int image_not_found = -1;
inline constexpr int image_no_size = -2;
inline constexpr int image_bad_size = -3;
inline constexpr int image_read_failed = -4;
inline constexpr int image_cannot_open = -5;

// Writes the rectangle at (top, left) of the first page to the file: 0, or
// -1 on any failure.
int screen_file_save(int top, int left, int columns, int rows, const char* name);
int screen_file_save_page(int top, int left, int columns, int rows, const char* name, int page);

// Copies the image in the file to the screen with its top-left cell at
// (top, left); 0 or one of the codes above.
int screen_file_load(int top, int left, const char* name);
int screen_file_load_page(int top, int left, const char* name, int page);

// Shows an image, waits for a key and takes the image away again (when a
// 4096-byte save buffer is given).  A failure is shown in win as an error
// window (or only by the error tone when win is null).  Answers the key,
// the load code on failure, 0 for an empty name.
int screen_file_show(ScreenState* s, int top, int left, const char* name, std::uint8_t* save,
                     WindowDesc* win);

// Overwrites every byte of the file with zeros, keeping its length: 0, or
// -1 when it cannot be opened or a write fails.
int file_wipe(const char* name, std::uint8_t* buffer, int size);

// Creates the first of the empty files "0", "1", "2" ... that does not
// exist yet in the current directory and leaves its name in buffer (at
// least 12 bytes); 0, or -1 (buffer empty) when no file can be created.
int file_unique_name(char* buffer);

// 1 when the file has the expected size (16 bits) and sum, or when no check
// applies (expected size 0, or a file that cannot be opened); 0 with the
// reason in message, at least file_check_message_size bytes, otherwise.
inline constexpr int file_check_message_size = 160;
int file_check(const char* name, std::uint8_t* buffer, int size, std::uint16_t expected_size,
               std::uint16_t expected_sum, char* message);
