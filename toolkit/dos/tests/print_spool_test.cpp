// The spooler interface on the simulated machine, where every answer of the
// spooler, DOS and the program start can be set.
#include "toolkit/dos/print_spool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/sim/sim.h"
#include "platform/sim/sim_machine.h"
#include "platform/sim/spool_sim.h"

namespace {

// Each test gets a new fixture: a reset simulated machine with three files on its disk and a
// record ps of its own. Within a test ps goes from call to call, so a later call meets the
// installed flag an earlier one left.
class SpoolInterface : public ::testing::Test {
  protected:
    PrintSpool ps;  // the record a program keeps
    void SetUp() override {
        pc::machine_use(pc::sim_machine());
        pc::sim::reset();
        set("file.C:\\DOCS\\A.TXT", "data=one");
        set("file.C:\\DOCS\\B.TXT", "data=two");
        set("file.C:\\DOCS\\C.LOG", "data=three");
    }
    // The ASSERT returns from set alone: a refused line fails the test, but the calling test runs
    // on with the setting missing.
    void set(const char* key, const char* value) {
        char why[256];
        ASSERT_EQ(pc::sim::configure(key, value, why, sizeof why), 0) << why;
    }
    // The interface takes a plain char pointer, which a string literal cannot give, so the name is
    // copied to a writable buffer that lives just for this call.
    int submit(const char* name) {
        std::string s = name;
        return print_spool_submit(ps, s.data());
    }
    int cancel(const char* name) {
        std::string s = name;
        return print_spool_cancel(ps, s.data());
    }
};

// The record is shared by all the cases while the machine is reset for each. The first case leaves
// installed at 1, so the second passes only if a status other than 0 sets it back to 0.
TEST_F(SpoolInterface, StatusAnswersAsTheSpoolerSays) {
    struct Case {
        const char* key;
        const char* value;
        int status;
    } cases[] = {
        {"spool.resident", "yes", 0},
        {"spool.program", "exe", spool_err_may_install},
        {"spool.program", "com", spool_err_may_install},
        {"spool.program", "none", spool_err_may_not_install},
        {"spool.answer", "5", 5},  // an answer of no meaning comes back as it is
    };
    for (const Case& c : cases) {
        pc::sim::reset();
        set(c.key, c.value);
        EXPECT_EQ(print_spool_status(ps), c.status) << c.key << "=" << c.value;
        EXPECT_EQ(ps.installed, c.status == 0 ? 1 : 0);
    }
}

// A resident spooler is set up on purpose: the version alone must stop each call. The call count
// is read before the version goes up to 3.00, after which the same spooler answers 0.
TEST_F(SpoolInterface, UnderDos2EveryCallAnswers23WithoutAskingTheSpooler) {
    set("drive.dos_version", "2.11");
    set("spool.resident", "yes");
    char name[] = "C:\\DOCS\\A.TXT";
    const char* list[print_spool_list_max];
    EXPECT_EQ(print_spool_status(ps), spool_err_dos_too_old);
    EXPECT_EQ(print_spool_submit(ps, name), spool_err_dos_too_old);
    EXPECT_EQ(print_spool_cancel(ps, name), spool_err_dos_too_old);
    EXPECT_EQ(print_spool_cancel_all(ps), spool_err_dos_too_old);
    EXPECT_EQ(print_spool_queue(ps, list), spool_err_dos_too_old);
    EXPECT_EQ(print_spool_release(ps), spool_err_dos_too_old);
    EXPECT_EQ(pc::sim::spool_calls(), 0);
    set("drive.dos_version", "3.00");
    EXPECT_EQ(print_spool_status(ps), 0);
}

// A failed start answers -30 less the start error: error 8 gives -38, error 12 gives -42. With
// neither program there the answer is -32, and kind is 0 because PRINT.COM was the last one tried.
// The list of started programs stays empty unless the start succeeds.
TEST_F(SpoolInterface, InstallRunsPrintExeElsePrintCom) {
    struct Case {
        const char* program;
        const char* start_error;
        int result;
        int kind;
        std::vector<std::string> started;
    } cases[] = {
        {"exe", "0", 0, 1, {"PRINT.EXE"}}, {"com", "0", 0, 0, {"PRINT.COM"}},
        {"none", "0", -32, 0, {}},         {"exe", "8", -38, 1, {}},
        {"com", "12", -42, 0, {}},         {"exe", "7", -37, 1, {}},
    };
    for (const Case& c : cases) {
        pc::sim::reset();
        set("spool.program", c.program);
        set("spool.start_error", c.start_error);
        // -1 is neither kind, so the check below shows that install fills kind in even when it
        // fails.
        int kind = -1;
        EXPECT_EQ(print_spool_install(&kind), c.result) << c.program << " " << c.start_error;
        EXPECT_EQ(kind, c.kind) << c.program;
        EXPECT_EQ(pc::sim::spool_started(), c.started) << c.program;
    }
    pc::sim::reset();
    // The kind is optional: a null pointer is accepted. After the reset the machine's own defaults
    // let the install succeed and stay.
    EXPECT_EQ(print_spool_install(nullptr), 0);
    EXPECT_EQ(print_spool_status(ps), 0);
}

// An install result of 0 says only that the program ran. Whether it stayed resident is known from
// a status call afterwards, so a caller needs both.
TEST_F(SpoolInterface, APrintThatDoesNotStayIsToldByTheNextStatus) {
    set("spool.installs", "no");
    EXPECT_EQ(print_spool_install(nullptr), 0);
    EXPECT_EQ(print_spool_status(ps), spool_err_may_install);
}

// The numbers on the left do not order the outcomes: 1 and 5 pass, 0 and 2 both become -2, and 3
// becomes -20. Several negative answers, such as -5 and -12, pass as 0 too, so a plain test for a
// negative value would refuse too much.
TEST_F(SpoolInterface, NameCheckMapsTheNormalisersAnswers) {
    struct Case {
        int normalized;
        int code;
    } cases[] = {
        {-1, -3}, {-4, -3}, {-6, -3}, {-8, -3}, {-3, -5}, {-2, -15}, {0, -2},  {2, -2},
        {3, -20}, {1, 0},   {5, 0},   {-5, 0},  {-7, 0},  {-9, 0},   {-10, 0}, {-12, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(print_spool_name_code(c.normalized), c.code) << c.normalized;
}

// The spooler is resident here, so the codes come from the name check and not from a missing
// spooler. The last two names look alike but differ: a pattern in the file part is -20, one in the
// directory part is -3.
TEST_F(SpoolInterface, NamesThatFailTheCheckNeverReachTheSpooler) {
    set("spool.resident", "yes");
    struct Case {
        const char* name;
        int code;
    } cases[] = {
        {"C:\\DOCS\\MISSING.TXT", -2}, {"C:\\DOCS\\*.TXT", -20}, {"Q:\\DOCS\\A.TXT", -15},
        {"C:\\DOCS\\\\A.TXT", -3},     {"C:\\*\\A.TXT", -3},     {"   ", -3},
    };
    for (const Case& c : cases) EXPECT_EQ(submit(c.name), c.code) << c.name;
    // This is checked before the first good name goes in, while an entry could only have come from
    // a refused one.
    EXPECT_TRUE(pc::sim::spool_entries().empty());
    // Outer blanks are dropped and slashes turned into backslashes, but the letters keep their
    // case, as the queued name below shows.
    EXPECT_EQ(submit("  c:/docs/a.txt "), 0);
    EXPECT_EQ(submit("C:\\DOCS"), 0);  // a directory passes; the spooler judges it
    EXPECT_EQ(pc::sim::spool_entries(), (std::vector<std::string>{"c:\\docs\\a.txt", "C:\\DOCS"}));
}

TEST_F(SpoolInterface, CancelTakesPatternsWithMatchesOnDisk) {
    set("spool.resident", "yes");
    // C.LOG is queued between the two text files, so the pattern has to remove entries on both
    // sides of one that stays.
    for (const char* n : {"C:\\DOCS\\A.TXT", "C:\\DOCS\\C.LOG", "C:\\DOCS\\B.TXT"})
        ASSERT_EQ(submit(n), 0);
    // The pattern is in small letters and the queued names in capitals, so the match ignores case.
    EXPECT_EQ(cancel("c:\\docs\\*.txt"), 0);
    EXPECT_EQ(pc::sim::spool_entries(), std::vector<std::string>{"C:\\DOCS\\C.LOG"});
    EXPECT_EQ(cancel("C:\\DOCS\\*.DOC"), -2);  // nothing on disk matches
    EXPECT_EQ(cancel("C:\\DOCS\\C.LOG"), 0);
    EXPECT_TRUE(pc::sim::spool_entries().empty());
    ASSERT_EQ(submit("C:\\DOCS\\A.TXT"), 0);
    EXPECT_EQ(print_spool_cancel_all(ps), 0);
    EXPECT_TRUE(pc::sim::spool_entries().empty());
}

// The queue is filled to its capacity of 40, more than the 32 names a list can take, so the count
// and the list have to part.
TEST_F(SpoolInterface, QueueCountsAllButListsThirtyTwoAndHoldsUntilReleased) {
    set("spool.resident", "yes");
    set("spool.capacity", "40");
    for (int i = 0; i < 40; ++i) ASSERT_EQ(submit("C:\\DOCS\\A.TXT"), 0) << i;
    EXPECT_EQ(submit("C:\\DOCS\\B.TXT"), spool_err_queue_full);
    // One slot more than the interface may fill, with a marker in it. Names go to slots 0 to 31,
    // and a write to slot 32 would replace the marker.
    const char* list[print_spool_list_max + 1];
    list[print_spool_list_max] = "untouched";
    EXPECT_EQ(print_spool_queue(ps, list), 40);
    EXPECT_STREQ(list[0], "C:\\DOCS\\A.TXT");
    EXPECT_STREQ(list[31], "C:\\DOCS\\A.TXT");
    EXPECT_STREQ(list[print_spool_list_max], "untouched");
    EXPECT_TRUE(pc::sim::spool_held());
    EXPECT_EQ(pc::sim::spool_print_one(), "");  // held: nothing printed
    // Without a list only the count is asked for. This is the second queue call before a release,
    // and the single release below still lets printing go on, so holds do not add up.
    EXPECT_EQ(print_spool_queue(ps, nullptr), 40);
    EXPECT_EQ(print_spool_release(ps), 0);
    EXPECT_EQ(pc::sim::spool_print_one(), "C:\\DOCS\\A.TXT");
    EXPECT_EQ(print_spool_queue(ps, nullptr), 39);
}

// The installed flag in ps is no lasting truth: a 0 is asked again before a call gives up, and a 1
// is dropped once the spooler no longer answers.
TEST_F(SpoolInterface, ASpoolerInstalledMeanwhileIsNoticedAndOneThatDiedIsToo) {
    EXPECT_EQ(print_spool_status(ps), spool_err_may_install);
    EXPECT_EQ(print_spool_cancel_all(ps), spool_err_may_install);
    set("spool.resident", "yes");
    EXPECT_EQ(print_spool_queue(ps, nullptr), 0);  // the ready check asked again
    EXPECT_EQ(ps.installed, 1);
    pc::sim::spool_kill();
    EXPECT_EQ(print_spool_queue(ps, nullptr), spool_err_may_install);
    EXPECT_EQ(ps.installed, 0);
}

}  // namespace

namespace {

// A fault is a hold of its own, apart from the one a queue call sets. Release and submit both
// answer 0 during it, yet nothing prints.
TEST_F(SpoolInterface, APrinterFailureHoldsWithItsReasonUntilARetry) {
    set("spool.resident", "yes");
    ASSERT_EQ(submit("C:\\DOCS\\A.TXT"), 0);
    char why[64];
    EXPECT_EQ(print_spool_fault(ps, why, sizeof why), 0);
    EXPECT_STREQ(why, "");
    pc::sim::spool_fault_set("lp exited with status 1");
    EXPECT_EQ(print_spool_fault(ps, why, sizeof why), 1);
    EXPECT_STREQ(why, "lp exited with status 1");
    // Neither a release nor a submit ends that hold; only the retry does.
    EXPECT_EQ(print_spool_release(ps), 0);
    ASSERT_EQ(submit("C:\\DOCS\\B.TXT"), 0);
    EXPECT_EQ(pc::sim::spool_print_one(), "");
    EXPECT_EQ(print_spool_retry(ps), 0);
    EXPECT_EQ(print_spool_fault(ps, why, sizeof why), 0);
    // A.TXT comes out first, ahead of B.TXT, so the failure did not cost the entry its place in
    // the queue.
    EXPECT_EQ(pc::sim::spool_print_one(), "C:\\DOCS\\A.TXT");
    // A spooler that is gone is told, as for every other call.
    pc::sim::spool_kill();
    EXPECT_EQ(print_spool_fault(ps, why, sizeof why), spool_err_may_install);
}

}  // namespace
