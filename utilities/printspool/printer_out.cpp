#include "utilities/printspool/printer_out.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/host/printer_device.h"

namespace printspool {

namespace dev = pc::spool_device;

// Bytes of the command's error output kept for the reason of a failure.
constexpr size_t err_keep = 4096;

int printer_setup(Printer& p, std::string& why) {
    pc::host::PrinterDevice dev;
    if (pc::host::printer_device(dev, why) != 0) return -1;
    p.command = dev.command;
    p.target = dev.target;
    if (!p.command && p.target[0] != '/') {
        std::string wd = dev::work_dir();
        if (!wd.empty()) p.target = wd + "/" + p.target;
    }
    return 0;
}

static void close_fd(int& fd) {
    if (fd >= 0) dev::close(fd);
    fd = -1;
}

static int open_file(Printer& p, std::string& why) {
    p.fd = pc::host::printer_file_open(p.target, true, why);
    if (p.fd >= 0) return 0;
    // A FIFO nobody reads yet, or a device that is busy: off line for now.
    return errno == ENXIO || errno == EAGAIN || errno == EBUSY ? 1 : -1;
}

static int start_command(Printer& p, const char* name, const char* path, std::string& why) {
    int in[2], err[2];
    if (dev::pipe_make(in) != 0) {
        why = std::string("pipe: ") + std::strerror(errno);
        return 1;
    }
    if (dev::pipe_make(err) != 0) {
        why = std::string("pipe: ") + std::strerror(errno);
        dev::close(in[0]);
        dev::close(in[1]);
        return 1;
    }
    std::string job_name = std::string("TOOLKIT_JOB_NAME=") + name;
    std::string job_path = std::string("TOOLKIT_JOB_PATH=") + path;
    const char* env[] = {job_name.c_str(), job_path.c_str(), nullptr};
    // A group of its own, so that a cancel ends all of it.
    int pid = dev::group_start(p.target.c_str(), in[0], err[1], env);
    dev::close(err[1]);
    if (pid < 0) {
        why = std::string("the printer command could not be started: error ") +
              std::to_string(-pid);
        for (int fd : {in[0], in[1], err[0]}) dev::close(fd);
        return 1;
    }
    dev::set_nonblocking(in[1]);
    dev::set_nonblocking(err[0]);
    p.fd = in[1];
    p.unread = in[0];  // held open, so what the command leaves can be counted
    p.err = err[0];
    p.child = pid;
    p.ended = false;
    p.err_text.clear();
    return 0;
}

int printer_open(Printer& p, const char* name, const char* path, std::string& why) {
    why.clear();
    return p.command ? start_command(p, name, path, why) : open_file(p, why);
}

// The reason a command failed: how it ended and the first lines it wrote
// on its error output, joined by " / " (the spooler shows the whole of it
// escaped).
static std::string command_failure(const Printer& p, const char* what) {
    std::string why = "printer command \"" + p.target + "\" ";
    if (p.end.exited)
        why += "exited with status " + std::to_string(p.end.status);
    else if (p.end.signal)
        why += "was killed by signal " + std::to_string(p.end.signal);
    if (what) why += what;
    std::string text;
    int lines = 0;
    for (char c : p.err_text) {
        if (c == '\n') {
            if (++lines == 3) break;
            text += " / ";
        } else {
            text += c;
        }
    }
    while (text.size() >= 3 && text.compare(text.size() - 3, 3, " / ") == 0) text.resize(text.size() - 3);
    if (!text.empty()) why += ": " + text;
    return why;
}

void printer_poll(Printer& p) {
    if (p.err >= 0) {
        char buf[1024];
        long n;
        while ((n = dev::read(p.err, buf, sizeof buf)) > 0)
            if (p.err_text.size() < err_keep)
                p.err_text.append(buf, std::min(static_cast<size_t>(n), err_keep - p.err_text.size()));
        if (n == 0) close_fd(p.err);  // all of it read: the spooler no longer waits on it
    }
    if (p.child > 0 && !p.ended) p.ended = dev::child_ended(p.child, &p.end);
    for (size_t i = 0; i < p.gone.size();) {
        if (dev::child_ended(p.gone[i], nullptr))
            p.gone.erase(p.gone.begin() + static_cast<long>(i));
        else
            ++i;
    }
}

// What the ended command left of its input.
static int left_unread(const Printer& p) {
    return dev::bytes_unread(p.unread);
}

static void end_command(Printer& p) {
    p.child = -1;
    close_fd(p.fd);
    close_fd(p.unread);
    close_fd(p.err);
}

long printer_write(Printer& p, const char* buf, long n, std::string& why) {
    if (p.command) {
        printer_poll(p);
        if (p.ended) {  // it ended before it had the whole file
            printer_poll(p);
            why = command_failure(p, " before it had read the whole file");
            end_command(p);
            return -1;
        }
    }
    long w = dev::write(p.fd, buf, static_cast<size_t>(n));
    if (w >= 0) return w;
    if (errno == EAGAIN || errno == EINTR) return 0;
    why = (p.command ? "printer command \"" + p.target + "\"" : p.target) + ": " +
          std::strerror(errno);
    if (p.command) {
        printer_abort(p);
    } else {
        close_fd(p.fd);
    }
    return -1;
}

int printer_finish(Printer& p, std::string& why) {
    if (!p.command) {
        int fd = p.fd;
        p.fd = -1;
        if (dev::close(fd) == 0) return 0;
        why = p.target + ": " + std::strerror(errno);
        return -1;
    }
    close_fd(p.fd);  // the end of its input
    printer_poll(p);
    if (!p.ended) return 1;
    printer_poll(p);  // what it wrote just before it ended
    int left = left_unread(p);
    bool ok = p.end.exited && p.end.status == 0 && left == 0;
    if (!ok) why = command_failure(p, left > 0 ? " before it had read the whole file" : nullptr);
    end_command(p);
    return ok ? 0 : -1;
}

void printer_abort(Printer& p) {
    if (p.command && p.child > 0) {
        // The whole group: what the command started ends with it.
        dev::group_kill(p.child);
        if (!p.ended) p.gone.push_back(p.child);
        end_command(p);
    } else {
        close_fd(p.fd);
    }
}

}  // namespace printspool
