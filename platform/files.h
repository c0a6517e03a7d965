// Files through DOS handles: open, create, read, write, seek, length, close.
// Paths are DOS paths ("C:\DIR\NAME.EXT", forward slashes accepted, relative
// to the current drive and directory); the machine maps them to its files.
#pragma once

#include "platform/machine.h"

namespace pc {

// Access of an open (DOS 3Dh, AL bits 0-2).
inline constexpr int open_read = 0;
inline constexpr int open_write = 1;
inline constexpr int open_readwrite = 2;

// DOS error codes, as the operations answer them negated.
inline constexpr int dos_err_function = 1;
inline constexpr int dos_err_file_not_found = 2;
inline constexpr int dos_err_path_not_found = 3;
inline constexpr int dos_err_too_many_open = 4;
inline constexpr int dos_err_access_denied = 5;
inline constexpr int dos_err_invalid_handle = 6;
inline constexpr int dos_err_no_memory = 8;
inline constexpr int dos_err_invalid_access = 12;
inline constexpr int dos_err_invalid_data = 13;
inline constexpr int dos_err_invalid_drive = 15;
inline constexpr int dos_err_no_more_files = 18;
inline constexpr int dos_err_write_protect = 19;
inline constexpr int dos_err_not_ready = 21;
inline constexpr int dos_err_write_fault = 29;
inline constexpr int dos_err_read_fault = 30;
inline constexpr int dos_err_disk_full = 39;  // insufficient disk space (DOS 4.0 on)

// What a machine supplies: its files, byte for byte.  Text mode is the
// platform's, above every machine (file_open and file_read below).
struct FileOps {
    // Opens an existing file with the access above.  Answers a handle
    // (>= 5) or a negative DOS error: -2 for a file that does not exist, -3
    // for a missing directory, -5 for a read-only file opened for writing
    // and for anything that is not a plain file (directories, devices, pipes
    // are refused at once, never waited on).  The program's own executable
    // opened for writing is written through a copy beside it that replaces
    // it on close.
    int (*open)(const Machine* m, const char* path, int access);
    // Creates a file, or truncates an existing one, for reading and writing.
    int (*create)(const Machine* m, const char* path);
    // Closes; a file that replaces another on close (an executable rewritten
    // while it runs) takes its place here.  0 or a negative DOS error.
    int (*close)(const Machine* m, int handle);
    // Bytes read (0 at the end) or a negative DOS error.
    long long (*read)(const Machine* m, int handle, void* buf, long long n);
    // Bytes written or a negative DOS error.
    long long (*write)(const Machine* m, int handle, const void* buf, long long n);
    // DOS 42h: whence 0 from the start, 1 from the current position, 2 from
    // the end; the new position or a negative DOS error.
    long long (*seek)(const Machine* m, int handle, long long offset, int whence);
    // Length in bytes, the position left unchanged; or a negative DOS error.
    long long (*length)(const Machine* m, int handle);
    // The program's own executable as a DOS path; 0, or a negative DOS error.
    int (*own_exe_path)(const Machine* m, char* out, int n);
    // Size of the plain (regular) file a path names, without opening it; -2
    // when there is none, -5 when the name is a directory or a device, or
    // another negative DOS error.
    long long (*size_of)(const Machine* m, const char* path);
    // Deletes a file (DOS 41h) or an empty directory (3Ah): 0, or -2 when
    // there is none, -5 for a read-only or open file or a directory that
    // holds entries.
    int (*remove)(const Machine* m, const char* path);
    // The open file cut (or grown) to size bytes; 0 or a negative DOS error.
    int (*truncate)(const Machine* m, int handle, long long size);
};

// Opens as FileOps::open does; text nonzero for text-mode reads: carriage
// return + line feed read as one line feed, and the data end at Ctrl-Z (the
// file is left standing on it, so every later read ends there again).
int file_open(const char* path, int access, int text = 0);
int file_create(const char* path);
int file_close(int h);
// Bytes read (0 at the end) or a negative DOS error; a text-mode read
// answers fewer bytes than it took from the file where it joined pairs, and
// a carriage return that ends the bytes read is paired with the file's next
// byte.  Nothing is held back between reads: the file position stays exact.
long long file_read(int h, void* buf, long long n);

inline long long file_write(int h, const void* buf, long long n) {
    return machine().files->write(&machine(), h, buf, n);
}
inline long long file_seek(int h, long long off, int whence) {
    return machine().files->seek(&machine(), h, off, whence);
}
inline long long file_length(int h) {
    return machine().files->length(&machine(), h);
}
inline int own_exe_path(char* out, int n) {
    return machine().files->own_exe_path(&machine(), out, n);
}
inline int file_remove(const char* path) {
    const Machine& m = machine();
    return m.files->remove ? m.files->remove(&m, path) : -dos_err_function;
}
inline int file_truncate(int h, long long size) {
    const Machine& m = machine();
    return m.files->truncate ? m.files->truncate(&m, h, size) : -dos_err_function;
}
inline long long file_size_of(const char* path) {
    const Machine& m = machine();
    return m.files->size_of ? m.files->size_of(&m, path) : -dos_err_function;
}

}  // namespace pc
