// Host machines as instances: two side by side in one process, beside the
// program's own, each keeping what it was told in its own record, with no
// reset between them.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/bios_disk.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/files.h"
#include "platform/host/host_machine.h"
#include "platform/ports.h"
#include "platform/printer.h"
#include "tests/support/run.h"

namespace {

// A file of 7 bytes in the test's temporary directory.
std::string seven_bytes;

// One area of the machine: what a program changes in it, and what it then
// reads back, as text.
struct Area {
    const char* name;
    void (*change)(const pc::Machine* m);
    std::string (*observe)(const pc::Machine* m);
};

// The date set below, or the real clock's (whatever it is, never that
// day: the real clock is left out of what is compared).
std::string date_set(const pc::Machine* m) {
    pc::DosDate d;
    pc::DosTime t;
    m->clock->date_get(m, &d);
    m->clock->time_get(m, &t);
    bool set = d.year == 1991 && d.month == 12 && d.day == 25 && t.hour == 12;
    return set ? "1991-12-25 12h" : "the real clock";
}

const Area areas[] = {
    {"clock offset",
     [](const pc::Machine* m) {
         // Noon, so that the day cannot roll over between set and read.
         ASSERT_EQ(m->clock->time_set(m, 12, 0, 0, 0), 0);
         ASSERT_EQ(m->clock->date_set(m, 1991, 12, 25), 0);
     },
     date_set},
    {"interrupt vectors",
     [](const pc::Machine* m) { m->ports->vector_set(m, 0x60, pc::IntVector{0x1234, 0x5678}); },
     [](const pc::Machine* m) {
         pc::IntVector v = m->ports->vector_get(m, 0x60);
         return std::to_string(v.segment) + ":" + std::to_string(v.offset);
     }},
    {"timer and port 61h",
     [](const pc::Machine* m) {
         // Channel 2 latched and its gate opened, the speaker left off.
         m->ports->out(m, 0x43, 0xB6);
         m->ports->out(m, 0x42, 0xA9);
         m->ports->out(m, 0x42, 0x04);
         m->ports->out(m, 0x61, 0x31);
     },
     [](const pc::Machine* m) { return std::to_string(m->ports->in(m, 0x61)); }},
    {"handle table",
     [](const pc::Machine* m) { ASSERT_EQ(m->files->open(m, seven_bytes.c_str(), pc::open_read), 5); },
     [](const pc::Machine* m) { return std::to_string(m->files->length(m, 5)); }},
    {"printer job",
     [](const pc::Machine* m) {
         // A printer that cannot be opened breaks the job until it is closed.
         const char* was = std::getenv("TOOLKIT_PRINTER");
         std::string saved = was ? was : "";
         ::setenv("TOOLKIT_PRINTER", "", 1);
         EXPECT_LT(m->printer->write(m, "x", 1), 0);
         if (was) ::setenv("TOOLKIT_PRINTER", saved.c_str(), 1);
         else ::unsetenv("TOOLKIT_PRINTER");
     },
     [](const pc::Machine* m) { return std::to_string(m->printer->flush(m)); }},
    {"restart flag",
     [](const pc::Machine* m) { m->bios_disk->reset_flag_set(m, 0x1234); },
     [](const pc::Machine* m) { return std::to_string(m->bios_disk->reset_flag_get(m)); }},
};

class HostInstances : public ::testing::TestWithParam<Area> {
  protected:
    void SetUp() override {
        seven_bytes = dir.write("seven", "7 bytes");
        a = pc::host_machine_new();
        b = pc::host_machine_new();
    }
    void TearDown() override {
        pc::host_machine_delete(a);
        pc::host_machine_delete(b);
    }
    testsupport::TempDir dir;
    const pc::Machine* a = nullptr;
    const pc::Machine* b = nullptr;
};

TEST_P(HostInstances, WhatOneIsToldTheOthersDoNotSee) {
    const Area& area = GetParam();
    ASSERT_NE(a, b);
    ASSERT_NE(a, pc::host_machine());
    const pc::Machine* own = pc::host_machine();
    std::string a_before = area.observe(a), b_before = area.observe(b),
                own_before = area.observe(own);
    area.change(a);
    std::string changed = area.observe(a);
    EXPECT_NE(changed, a_before);
    EXPECT_EQ(area.observe(b), b_before);
    EXPECT_EQ(area.observe(own), own_before);
    // And the other way round: b told the same leaves a as it was.
    area.change(b);
    EXPECT_EQ(area.observe(b), changed);
    EXPECT_EQ(area.observe(a), changed);
}

INSTANTIATE_TEST_SUITE_P(Areas, HostInstances, ::testing::ValuesIn(areas),
                         [](const auto& row) {
                             std::string n;
                             for (const char* c = row.param.name; *c; ++c)
                                 n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return n;
                         });

// The console and the keyboard read keys from the one terminal; what each
// machine holds between two reads is its own.  Run in a child whose
// controlling terminal is a pseudo-terminal: it reads Up (an extended key,
// given in two halves) on one machine and looks at the other, then takes
// a key to look at on one and peeks on the other.  It tells what it saw
// in a line on the terminal.
TEST(HostInstancesOnATerminal, AKeyHalfReadAndAKeyLookedAtStayWithTheirMachine) {
    int master = -1;
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    pid_t pid = ::forkpty(&master, nullptr, nullptr, &ws);
    if (pid < 0) GTEST_SKIP() << "no pseudo-terminal";
    if (pid == 0) {
        ::alarm(20);  // a key never read ends the child, not the suite
        termios t;
        ::tcgetattr(0, &t);
        ::cfmakeraw(&t);  // no echo of the keys typed
        ::tcsetattr(0, TCSANOW, &t);
        const pc::Machine* a = pc::host_machine_new();
        const pc::Machine* b = pc::host_machine_new();
        std::printf("ready\n");
        std::fflush(stdout);
        int first = a->console->key_no_echo(a);  // Up: 0, its scan code held
        int b_ready = b->console->key_ready(b);
        int a_ready = a->console->key_ready(a);
        int scan = a->console->key_no_echo(a);
        std::printf("more\n");
        std::fflush(stdout);
        int a_peek = -1;
        for (int i = 0; i < 500 && a_peek < 0; ++i) {
            a_peek = a->keyboard->peek(a);
            if (a_peek < 0) ::usleep(10000);
        }
        int b_peek = b->keyboard->peek(b);
        int a_read = a->keyboard->read(a);
        std::printf("result %d %d %d %#x / %d %d\n", first, b_ready, a_ready, scan, b_peek,
                    a_read == a_peek && a_read > 0);
        std::fflush(stdout);
        pc::host_machine_delete(a);
        pc::host_machine_delete(b);
        ::_exit(0);
    }
    // Reads the terminal until text is in what it showed (or it ends).
    std::string shown;
    auto wait_for = [&](const std::string& text) {
        char buf[256];
        pollfd p{master, POLLIN, 0};
        while (shown.find(text) == std::string::npos && ::poll(&p, 1, 5000) > 0) {
            ssize_t n = ::read(master, buf, sizeof buf);
            if (n <= 0) break;
            shown.append(buf, static_cast<size_t>(n));
        }
        return shown.find(text) != std::string::npos;
    };
    EXPECT_TRUE(wait_for("ready\n"));
    (void)!::write(master, "\x1b[A", 3);
    EXPECT_TRUE(wait_for("more\n"));
    (void)!::write(master, "x", 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    wait_for("\nnever shown");  // the rest of what it showed, to the end
    ::close(master);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    size_t at = shown.find("result ");
    ASSERT_NE(at, std::string::npos) << shown;
    std::string result = shown.substr(at, shown.find('\n', at) - at);
    while (!result.empty() && result.back() == '\r') result.pop_back();
    // 0 then 48h on a; nothing ready on b meanwhile; the key looked at on
    // a is read there, and b has none.
    EXPECT_EQ(result, "result 0 0 1 0x48 / -1 1");
}

}  // namespace
