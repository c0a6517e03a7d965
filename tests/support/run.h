// Running the built programs as a user would, for end-to-end tests.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct RunResult {
    int status = -1;      // exit status, or 128 + signal
    std::string out;      // standard output
    std::string err;      // standard error
    bool timed_out = false;
};

struct RunOptions {
    std::string input;                     // fed to standard input (a pipe)
    std::vector<std::string> env;          // "NAME=value" added, "NAME" alone removed
    std::string cwd;                       // working directory, empty for the current one
    int timeout_ms = 20000;
    int uid = -1;                          // run as this user and group (needs root)
    int gid = -1;
};

// A user without privileges, made for the tests of this process with
// useradd (root only) and removed when the process ends; its home is a
// fresh directory it owns.  False, with the reason in why, where no such
// user can be made (not root, no useradd): tests then skip.
struct TestUser {
    std::string name;
    int uid = -1;
    int gid = -1;
    std::string home;
};
bool test_user(TestUser* u, std::string* why);
// In the user's home, "perm" that the user may search but not list (mode
// 0711, owned by root) and below it "inner", the user's own: answers the
// path of inner, or "" when they cannot be made.
std::string unlisted_parent(const TestUser& u);

// text as one word of a shell command line (single quotes, a quote inside
// written as '\''): paths of the checkout may hold blanks or quotes.
std::string shell_quote(const std::string& text);

// Path of a built program: $TOOLKIT_BIN/name.
std::string program(const std::string& name);

// Runs argv[0] with the rest as arguments, stdout and stderr to pipes.
RunResult run(const std::vector<std::string>& argv, const RunOptions& opt = {});

// Runs the program on a pseudo-terminal of 80x25.  keys are written to the
// terminal one chunk at a time, each after the output so far contains the
// chunk's "wait_for" text (or at once when it is empty) and the program has
// turned the terminal's echo off to read them.  out holds all the terminal
// output.
struct PtyStep {
    std::string wait_for;
    std::string keys;
};
RunResult run_pty(const std::vector<std::string>& argv, const std::vector<PtyStep>& steps,
                  const RunOptions& opt = {});

// A fresh temporary directory, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    // Writes a file below the directory (creating parent directories).
    std::string write(const std::string& rel, const std::string& content) const;

private:
    std::string path_;
};

std::string read_file(const std::string& path);

}  // namespace testsupport
