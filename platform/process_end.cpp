// The end-of-process check, over the C library's exit handlers: only
// glibc's on_exit tells a handler the status.
#include "platform/process_end.h"

#include <cstdlib>  // which C library, and on_exit when it is glibc

#ifdef __GLIBC__
#include <unistd.h>
#endif

namespace pc {

#ifdef __GLIBC__
namespace {

struct EndCheck {
    int (*check)(int, void*);
    void* arg;
};

void at_end(int status, void* p) {
    const EndCheck* c = static_cast<const EndCheck*>(p);
    int wanted = c->check(status, c->arg);
    delete c;
    if (wanted != status) ::_exit(wanted);
}

}  // namespace

bool process_end_check(int (*check)(int status, void* arg), void* arg) {
    return ::on_exit(at_end, new EndCheck{check, arg}) == 0;
}
#else
bool process_end_check(int (*)(int, void*), void*) {
    return false;
}
#endif

}  // namespace pc
