// What the standard streams are connected to: the console, another
// character device, or a file.
#pragma once

// The kinds stdout_kind and stdin_kind answer.
inline constexpr int stream_console = 0;
inline constexpr int stream_device = 1;
inline constexpr int stream_file = 2;

// DOS's device information word of a handle (IOCTL 4400h).  On failure 0,
// with *error set to DOS's error code negated; else *error is 0.  error may
// be null.
int device_info(int handle, int* error);
// 0 the console, 1 another character device, 2 a file.
int stdout_kind();
int stdin_kind();
