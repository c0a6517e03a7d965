// printf-style formatting into a string of whatever length the text needs,
// so that no caller cuts its output at a buffer's end.
#pragma once

#include <cstdarg>
#include <string>

namespace pc {

std::string format_v(const char* fmt, va_list ap);
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace pc
