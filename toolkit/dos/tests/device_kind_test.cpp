#include "toolkit/dos/device_kind.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"

namespace {

class StreamKind : public ::testing::Test {
  protected:
    void SetUp() override {
        pc::machine_use(pc::sim_machine());
        pc::sim::reset();
    }
};

TEST_F(StreamKind, TellsConsoleOtherDeviceAndFileForEachStream) {
    struct Case {
        int info;
        int out_kind, in_kind;
    };
    const int dev = pc::devinfo_device;
    const Case cases[] = {
        {dev | pc::devinfo_console_in | pc::devinfo_console_out, stream_console, stream_console},
        {dev | pc::devinfo_console_out, stream_console, stream_device},
        {dev | pc::devinfo_console_in, stream_device, stream_console},
        {dev, stream_device, stream_device},  // a printer, say
        {0, stream_file, stream_file},
        {pc::devinfo_console_in | pc::devinfo_console_out, stream_file,
         stream_file},  // not a device
    };
    for (const Case& c : cases) {
        pc::sim::console_set_device_info(pc::handle_stdout, c.info);
        pc::sim::console_set_device_info(pc::handle_stdin, c.info);
        EXPECT_EQ(stdout_kind(), c.out_kind) << c.info;
        EXPECT_EQ(stdin_kind(), c.in_kind) << c.info;
    }
}

TEST_F(StreamKind, DeviceInfoReportsFailureThroughTheErrorVariable) {
    // Starts at neither 0 nor a DOS error, so the 0 expected after the first call must have been
    // stored by it.
    int error = 99;
    pc::sim::console_set_device_info(pc::handle_stdout, 0x80D3);
    EXPECT_EQ(device_info(pc::handle_stdout, &error), 0x80D3);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(device_info(7, &error), 0);  // no such handle
    EXPECT_EQ(error, -6);
    // Failure answers 0, a word the table above takes for a file, so only the error variable tells
    // the two apart; it may be null.
    EXPECT_EQ(device_info(7, nullptr), 0);
    // A stream that cannot be asked about is taken for a file: no pause, no
    // prompt waits on it.
    pc::sim::console_set_device_info(pc::handle_stdout, -6);
    EXPECT_EQ(stdout_kind(), stream_file);
}

}  // namespace
