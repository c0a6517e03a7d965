#include "platform/host/raw_mode.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace pc::host {

termios raw_modes(const termios& from) {
    termios t = from;
    t.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | IEXTEN));
    t.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL));
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    return t;
}

namespace {

constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The terminal's modes as the hold found them and as it set them, and the
// handlers it put in place.  Once a process: the signal handlers, which
// can be given nothing, read it.  saved and taken are written only while
// held_fd is -1, before any handler that reads them is installed.
struct Hold {
    volatile sig_atomic_t held_fd;
    termios saved;
    termios taken;
    int depth;  // nested holds; only the holder thread touches it
    struct sigaction previous[NSIG];
    bool ours[NSIG];  // the handler in place for the signal is this file's
};
Hold hold{-1, {}, {}, 0, {}, {}};

bool foreground(int fd) {
    return ::tcgetpgrp(fd) == ::getpgrp();
}

void give_back() {
    int fd = hold.held_fd;
    if (fd >= 0 && foreground(fd)) ::tcsetattr(fd, TCSANOW, &hold.saved);
}

void take_again() {
    int fd = hold.held_fd;
    if (fd >= 0 && foreground(fd)) ::tcsetattr(fd, TCSANOW, &hold.taken);
}

void put_back_handler(int sig) {
    if (hold.ours[sig]) ::sigaction(sig, &hold.previous[sig], nullptr);
    hold.ours[sig] = false;
}

// The signal ends the process by default: the terminal first.
void on_ending(int sig) {
    int e = errno;
    give_back();
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    ::sigaction(sig, &dfl, nullptr);
    ::raise(sig);  // taken when this handler returns, with the default action
    errno = e;
}

void on_stop(int sig);

void install(int sig, void (*handler)(int)) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sa.sa_flags = SA_RESTART;
    sigemptyset(&sa.sa_mask);
    ::sigaction(sig, &sa, nullptr);
}

// Ctrl-Z: the terminal as it was while stopped, the taken modes again after.
void on_stop(int sig) {
    int e = errno;
    give_back();
    install(sig, SIG_DFL);
    sigset_t only, old;
    sigemptyset(&only);
    sigaddset(&only, sig);
    ::sigprocmask(SIG_UNBLOCK, &only, &old);
    ::raise(sig);  // stops here until SIGCONT
    ::sigprocmask(SIG_SETMASK, &old, nullptr);
    install(sig, on_stop);
    take_again();
    errno = e;
}

void on_continue(int) {
    int e = errno;
    take_again();
    errno = e;
}

// Takes a signal only when its present action is the default one.
void take_signal(int sig, void (*handler)(int)) {
    struct sigaction old {};
    if (::sigaction(sig, nullptr, &old) != 0) return;
    if ((old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL) return;
    hold.previous[sig] = old;
    install(sig, handler);
    hold.ours[sig] = true;
}

void put_back_signals() {
    for (int sig : ending_signals) put_back_handler(sig);
    put_back_handler(SIGTSTP);
    put_back_handler(SIGCONT);
}

}  // namespace

bool terminal_modes_hold(int fd, termios (*make)(const termios& from)) {
    if (hold.depth++ > 0) return hold.held_fd >= 0;
    termios now{};
    if (!::isatty(fd) || ::tcgetattr(fd, &now) != 0) return false;
    hold.saved = now;
    hold.taken = make ? make(now) : raw_modes(now);
    for (int sig : ending_signals) take_signal(sig, on_ending);
    take_signal(SIGTSTP, on_stop);
    take_signal(SIGCONT, on_continue);
    hold.held_fd = fd;
    if (::tcsetattr(fd, TCSANOW, &hold.taken) != 0) {
        hold.held_fd = -1;
        put_back_signals();
        return false;
    }
    return true;
}

void terminal_modes_release() {
    if (hold.depth == 0 || --hold.depth > 0) return;
    int fd = hold.held_fd;
    if (fd < 0) return;
    ::tcsetattr(fd, TCSANOW, &hold.saved);
    hold.held_fd = -1;
    put_back_signals();
}

}  // namespace pc::host
