// The host's one program starter: what a started program finds (its
// environment, standard handles, signals and process group), whatever its
// starter had.
#include "platform/host/spawn.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/process.h"

namespace {

// Runs argv (its first the program's path) through spawn with s's
// settings: its exit status, and what it wrote on its standard output (a
// pipe).
struct Ran {
    int status = -1;
    std::string out;
};

Ran run(const char* const* argv, pc::host::Spawn s) {
    s.path = argv[0];
    s.argv = argv;
    int out[2];
    Ran r;
    if (::pipe(out) != 0) return r;
    s.fds[1] = out[1];
    int pid = pc::host::spawn(s);
    ::close(out[1]);
    char buf[256];
    for (ssize_t n; pid > 0 && (n = ::read(out[0], buf, sizeof buf)) > 0;)
        r.out.append(buf, static_cast<size_t>(n));
    ::close(out[0]);
    int st = 0;
    if (pid > 0 && ::waitpid(pid, &st, 0) == pid) r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return r;
}

Ran run_sh(const char* script, const pc::host::Spawn& s) {
    const char* argv[] = {"/bin/sh", "-c", script, nullptr};
    return run(argv, s);
}

// The lines of text that begin with start.
std::string lines_of(const std::string& text, const std::string& start) {
    std::string found;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        if (text.compare(at, start.size(), start) == 0) found += text.substr(at, end - at + 1);
        at = end + 1;
    }
    return found;
}

TEST(HostSpawn, TheChildGetsItsEnvironmentHandlesSignalsAndGroup) {
    ::setenv("TOOLKIT_JOB_NAME", "from the starter", 1);
    ::setenv("TOOLKIT_SPAWN_KEPT", "kept", 1);
    // The starter ignores SIGINT and SIGPIPE and blocks SIGTERM; the child
    // has none of that.
    struct sigaction ignore {}, old_int{}, old_pipe{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGINT, &ignore, &old_int);
    ::sigaction(SIGPIPE, &ignore, &old_pipe);
    sigset_t term, old_mask;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    ::sigprocmask(SIG_BLOCK, &term, &old_mask);

    const char* env[] = {"TOOLKIT_JOB_NAME=C:\\A.TXT", "TOOLKIT_JOB_PATH=/q/a", nullptr};
    // The masks of /proc/<pid>/status, in hexadecimal: SIGINT is bit 1,
    // SIGPIPE bit 12, SIGTERM bit 14.
    const char* masks =
        "ign=$(sed -n 's/^SigIgn:[[:space:]]*//p' /proc/$$/status); "
        "blk=$(sed -n 's/^SigBlk:[[:space:]]*//p' /proc/$$/status); "
        "echo $((0x$ign & 0x1002)) $((0x$blk & 0x4000))";
    const char* group = "read -r pid comm state ppid pgrp rest < /proc/$$/stat; "
                        "[ \"$pgrp\" = \"$$\" ] && echo own || echo shared";
    struct Case {
        const char* what;
        const char* script;
        const char* const* env;
        bool own_group;
        const char* out;
    } cases[] = {
        {"no entries: the starter's environment as it is", "echo \"$TOOLKIT_JOB_NAME\"", nullptr,
         false, "from the starter\n"},
        {"signals at their defaults, none blocked", masks, nullptr, false,
         "0 0\n"},
        {"the starter's group", group, nullptr, false, "shared\n"},
        {"a group of its own", group, nullptr, true, "own\n"},
    };
    // The environment as the program gets it, each entry once (a shell
    // would hide a second one): the set entries in place of the
    // starter's, the rest as it was.
    pc::host::Spawn with_env{};
    with_env.env = env;
    const char* env_argv[] = {"/usr/bin/env", nullptr};
    Ran e = run(env_argv, with_env);
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(lines_of(e.out, "TOOLKIT_JOB_"), "TOOLKIT_JOB_NAME=C:\\A.TXT\nTOOLKIT_JOB_PATH=/q/a\n");
    EXPECT_EQ(lines_of(e.out, "TOOLKIT_SPAWN_"), "TOOLKIT_SPAWN_KEPT=kept\n");
    for (const Case& c : cases) {
        pc::host::Spawn s{};
        s.env = c.env;
        s.own_group = c.own_group;
        Ran r = run_sh(c.script, s);
        EXPECT_EQ(r.status, 0) << c.what;
        EXPECT_EQ(r.out, c.out) << c.what;
    }

    ::sigprocmask(SIG_SETMASK, &old_mask, nullptr);
    ::sigaction(SIGINT, &old_int, nullptr);
    ::sigaction(SIGPIPE, &old_pipe, nullptr);
    ::unsetenv("TOOLKIT_JOB_NAME");
    ::unsetenv("TOOLKIT_SPAWN_KEPT");
}

TEST(HostSpawn, StandardHandlesGoWhereTheyAreSentAndStartErrorsAreNamed) {
    // Standard input from /dev/null: the end at once, never the starter's.
    pc::host::Spawn s{};
    s.fds[0] = pc::host::spawn_null;
    Ran r = run_sh("cat; echo end", s);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "end\n");

    const char* argv[] = {"missing", nullptr};
    EXPECT_EQ(pc::host::spawn(pc::host::Spawn{"/nonexistent/missing", argv}), -pc::start_err_not_found);
    EXPECT_EQ(pc::host::spawn_wait(pc::host::Spawn{"/dev/null", argv}), -pc::start_err_not_executable);
    pc::host::Spawn searched{"sh", argv};
    const char* sh_argv[] = {"sh", "-c", "exit 6", nullptr};
    searched.argv = sh_argv;
    searched.search = true;
    EXPECT_EQ(pc::host::spawn_wait(searched), 6);
}

}  // namespace
