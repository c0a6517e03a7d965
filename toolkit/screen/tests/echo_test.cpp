#include "toolkit/screen/echo.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "platform/forward.h"
#include "platform/host/host_machine.h"
#include "platform/sim/areas.h"
#include "platform/sim/printer_sim.h"
#include "platform/sim/screen_sim.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"
#include "tests/support/run.h"

namespace {

// The simulated PC with the host's files, so that the log and the printed
// files are real files in a temporary directory.
class Echo : public ::testing::Test {
  protected:
    void SetUp() override {
        machine = *pc::sim_machine();
        machine.files = &pc::files_forward;  // passed on to the host, its parent
        machine.parent = pc::host_machine();
        pc::machine_use(&machine);
        pc::sim::reset();
        echo.echo_printer_on = 0;
        echo.echo_log = -1;
    }
    void TearDown() override {
        if (echo.echo_log >= 0) pc::file_close(echo.echo_log);
        echo.echo_log = -1;
        echo.echo_printer_on = 0;
    }
    std::string log_path() const { return dir.path() + "/echo.log"; }
    void open_log() {
        echo.echo_log = pc::file_create(log_path().c_str());
        ASSERT_GE(echo.echo_log, 0);
    }
    std::string close_log() {
        pc::file_close(echo.echo_log);
        echo.echo_log = -1;
        return testsupport::read_file(log_path());
    }
    pc::Machine machine{};
    EchoState echo;
    testsupport::TempDir dir;
};

TEST_F(Echo, SwitchesDecideWhereTheTextGoes) {
    struct Case {
        int printer, log, line;
        const char* screen;
        const char* printed;
        const char* logged;
    } cases[] = {
        {0, 0, 0, "100% at \\ %d\n", "", ""},
        {1, 0, 0, "100% at \\ %d\n", "100% at \\ %d\n", ""},
        {0, 1, 0, "100% at \\ %d\n", "", "100% at \\ %d\n"},
        {1, 1, 0, "100% at \\ %d\n", "100% at \\ %d\n", "100% at \\ %d\n"},
        {1, 1, 1, "100% at \\ %d\n\n", "100% at \\ %d\n",
         "100% at \\ %d\n"},  // line end on screen only
        {0, 0, 1, "100% at \\ %d\n\n", "", ""},
    };
    for (const Case& c : cases) {
        pc::sim::reset();
        echo.echo_printer_on = c.printer;
        if (c.log) open_log();
        if (c.line)
            echo_line(&echo, "100% at \\ %d\n");
        else
            echo_text(&echo, "100% at \\ %d\n");
        std::string logged = c.log ? close_log() : "";
        EXPECT_EQ(pc::sim::console_output(1), c.screen) << c.printer << c.log << c.line;
        EXPECT_EQ(pc::sim::printer_output(), c.printed) << c.printer << c.log << c.line;
        EXPECT_EQ(logged, c.logged) << c.printer << c.log << c.line;
    }
}

TEST_F(Echo, FailingPrinterDoesNotStopTheScreen) {
    pc::sim::printer_online_set(false);
    echo.echo_printer_on = 1;
    echo_text(&echo, "first\n");
    echo_line(&echo, "second");
    EXPECT_EQ(pc::sim::console_output(1), "first\nsecond\n");
    EXPECT_EQ(pc::sim::printer_output(), "");
}

TEST_F(Echo, FormFeedGoesToThePrinterWhateverTheSwitch) {
    printer_form_feed();
    EXPECT_EQ(pc::sim::printer_output(), "\f");
    EXPECT_EQ(pc::sim::console_output(1), "");
}

class PrintFile : public Echo {
  protected:
    std::string file(const std::string& content) { return dir.write("print.txt", content); }
};

TEST_F(PrintFile, PrinterGetsMarginAndFormFeedTheScreenNeither) {
    // The line has 82 characters, so it goes to the printer as pieces of 79 and 3. Each piece gets
    // its own five-space margin with no line end between them, while the screen shows the line
    // unbroken.
    std::string long_line = std::string(79, 'a') + std::string(3, 'b') + "\n";
    struct Case {
        const char* what;
        std::string content;
        const char* destination;
        std::string printed;
        std::string screen;
    } cases[] = {
        {"two lines", "one\ntwo\n", "stdprn", "     one\n     two\n\f\r", ""},
        {"crlf read as text", "one\r\ntwo", "stdprn", "     one\n     two\f\r", ""},
        {"long line", long_line, "stdprn", "     " + std::string(79, 'a') + "     bbb\n\f\r", ""},
        {"empty file", "", "stdprn", "\f\r", ""},
        {"screen", "one\ntwo\n", "stdout", "", "one\ntwo\n"},
        {"screen, any name", long_line, "PRN", "", long_line},
    };
    for (const Case& c : cases) {
        pc::sim::reset();
        std::string path = file(c.content);
        EXPECT_EQ(print_file(path.c_str(), c.destination, 0), 0) << c.what;
        EXPECT_EQ(pc::sim::printer_output(), c.printed) << c.what;
        EXPECT_EQ(pc::sim::console_output(1), c.screen) << c.what;
    }
}

// A printer that, after it received a given piece, has a key typed.
struct KeyAfterPiece {
    int piece;
    int key;
};
const KeyAfterPiece* typing;
int typing_n;
int pieces_printed;

int typing_printer_write(const pc::Machine*, const void* buf, int n) {
    int r = pc::sim::printer_ops.write(pc::sim_machine(), buf, n);
    // Only a write that ends in a newline counts as a piece, so the closing form feed does not.
    // The key is queued after the real write, which puts it in the keyboard before print_file goes
    // on to the next piece.
    if (n > 0 && static_cast<const char*>(buf)[n - 1] == '\n') {
        ++pieces_printed;
        for (int i = 0; i < typing_n; ++i)
            if (typing[i].piece == pieces_printed) pc::sim::keyboard_feed(typing[i].key);
    }
    return r;
}

TEST_F(PrintFile, EscapeStopsAfterTheCurrentPieceOtherKeysAreDropped) {
    static const pc::PrinterOps typing_printer = {typing_printer_write, pc::sim::printer_ops.flush,
                                                  pc::sim::printer_ops.close};
    machine.printer = &typing_printer;
    std::string path = file("one\ntwo\nthree\n");
    // The low byte of a key is its character: 0x78 is x and 0x1B is Escape. In the first case x
    // after piece 1 is dropped and Escape after piece 2 stops the job before "three", yet the form
    // feed is still sent.
    const KeyAfterPiece x_then_escape[] = {{1, 0x2D78}, {2, 0x011B}};
    const KeyAfterPiece x_only[] = {{1, 0x2D78}, {2, 0x2D78}};
    struct Case {
        const KeyAfterPiece* keys;
        int abortable;
        std::string printed;
        int keys_left;
    } cases[] = {
        {x_then_escape, 1, "     one\n     two\n\f\r", 0},
        {x_only, 1, "     one\n     two\n     three\n\f\r", 0},
        {x_then_escape, 0, "     one\n     two\n     three\n\f\r", 2},  // not abortable: keys stay
    };
    for (const Case& c : cases) {
        pc::sim::reset();
        pc::sim::keyboard_feed(0x011B);  // typed before: flushed when abortable
        typing = c.keys;
        typing_n = 2;
        pieces_printed = 0;
        EXPECT_EQ(print_file(path.c_str(), "stdprn", c.abortable), 0);
        EXPECT_EQ(pc::sim::printer_output(), c.printed);
        // When not abortable, the Escape typed beforehand and the two typed during printing all
        // stay queued: 2 + 1 = 3.
        EXPECT_EQ(pc::sim::keyboard_pending(), c.keys_left + (c.abortable ? 0 : 1));
    }
    // The key tables are local to this test, so the count is cleared to keep the global pointer
    // from being followed later.
    typing_n = 0;
}

TEST_F(PrintFile, MissingFileWritesNothing) {
    std::string path = dir.path() + "/absent.txt";
    EXPECT_EQ(print_file(path.c_str(), "stdprn", 0), -1);
    EXPECT_EQ(pc::sim::printer_output(), "");
    EXPECT_EQ(pc::sim::console_output(1), "");
}

}  // namespace
