/*
 * Exercises file stamps, the conversion of timer ticks, the system clock and a stopwatch on
 * simulated machines. The stamp tests write through an open handle or a file pattern, then read
 * the packed fields straight from the simulated file, so an error shared by the writing and
 * reading calls cannot hide. Refused input must leave earlier stamps as they were. The clock tests
 * set a known date and time first and then move or replace it.
 */
#include "toolkit/dos/file_stamp.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/sim/sim.h"
#include "platform/sim/vfs.h"
#include "toolkit/dos/older/file_stamp.h"
#include "toolkit/dos/sys_time.h"
#include "toolkit/dos/tests/path_sim_machine.h"
#include "toolkit/dos/tick_stopwatch.h"
#include "toolkit/dos/time_of_day.h"

namespace {

// The other fields stay zero, including valid, so the calls under test must judge the date by its
// year, month and day.
CalDate date_of(int y, int m, int d) {
    CalDate c{};
    c.year = y;
    c.month = static_cast<int16_t>(m);
    c.day = static_cast<int16_t>(d);
    return c;
}

// The narrowing casts still hold the bad values the tests use, such as hour 25 or minute 64. The
// two counts of the day stay zero.
TimeRec time_of(int h, int m, int s, int hs = 0) {
    TimeRec t{};
    t.hour = static_cast<uint8_t>(h);
    t.minute = static_cast<uint8_t>(m);
    t.second = static_cast<uint8_t>(s);
    t.hundredths = static_cast<uint8_t>(hs);
    return t;
}

// The packed stamp of a simulated file, as "YYYY-MM-DD HH:MM:SS".
std::string stamp(const char* path) {
    pc::sim::vfs::Node* n = pc::sim::vfs::lookup(path);
    if (!n) return "missing";
    char s[32];
    // The date word holds the years since 1980 in its top 7 bits, then 4 bits of month and 5 of
    // day. The time word holds 5 bits of hour, 6 of minute and 5 of two-second steps, so a stored
    // 15 prints as 30.
    std::snprintf(s, sizeof s, "%04d-%02d-%02d %02d:%02d:%02d", (n->date >> 9) + 1980,
                  (n->date >> 5) & 15, n->date & 31, n->time >> 11, (n->time >> 5) & 63,
                  (n->time & 31) * 2);
    return s;
}

class Stamps : public ::testing::Test {
  protected:
    // All files start with the same stamp, so any change stands out. SUB.TXT is a directory
    // holding a file of the same name, which would catch a call that stamps directories or
    // descends into them.
    void SetUp() override {
        sim_describe(R"(
            file.C:\W\A.TXT = date=1990-01-02 time=03:04:06
            file.C:\W\B.TXT = attrs=RA date=1990-01-02 time=03:04:06
            file.C:\W\C.DAT = attrs=SA date=1990-01-02 time=03:04:06
            file.C:\W\H.TXT = attrs=HA date=1990-01-02 time=03:04:06
            dir.C:\W\SUB.TXT =
            file.C:\W\SUB.TXT\SUB.TXT = date=1990-01-02 time=03:04:06
            file.C:\ROOT.TXT = date=1990-01-02 time=03:04:06
            file.C:\ONLY\H1.TXT = attrs=H date=1990-01-02 time=03:04:06
        )");
    }
};

TEST_F(Stamps, HandleStampsReadBackInTwoSecondSteps) {
    int h = pc::file_open("C:\\W\\A.TXT", pc::open_read);
    ASSERT_GE(h, 0);
    CalDate d = date_of(1991, 9, 15);
    TimeRec t = time_of(14, 7, 31, 55);
    EXPECT_EQ(handle_stamp_put(h, &d, &t), 0);
    CalDate rd{};
    // The record starts with wrong values so that the read has to replace them, hundredths
    // included; 31 seconds pack as 15 steps and come back as 30.
    TimeRec rt = time_of(1, 1, 1, 1);
    rt.day_seconds = 77;
    EXPECT_EQ(handle_stamp_get(h, &rd, &rt), 0);
    EXPECT_EQ(rd.year * 10000 + rd.month * 100 + rd.day, 19910915);
    EXPECT_EQ(rd.valid, 1);
    EXPECT_EQ(rt.hour * 10000 + rt.minute * 100 + rt.second, 140730);
    EXPECT_EQ(rt.hundredths, 0);
    EXPECT_EQ(rt.day_seconds, 77);  // the counts are left alone
    pc::file_close(h);
    // A closed handle gives the negated DOS code 6, invalid handle.
    EXPECT_EQ(handle_stamp_get(h, &rd, &rt), -6);

    CalDate nd{};
    TimeRec nt{};
    // Either half may be left out by passing null, and the other is still filled.
    EXPECT_EQ(file_stamp_by_name("C:\\W\\A.TXT", &nd, nullptr), 0);
    EXPECT_EQ(nd.year, 1991);
    EXPECT_EQ(file_stamp_by_name("C:\\W\\A.TXT", nullptr, &nt), 0);
    EXPECT_EQ(nt.second, 30);
    EXPECT_EQ(file_stamp_by_name("C:\\W\\H.TXT", &nd, &nt), -1);  // hidden: not a plain file
}

TEST_F(Stamps, StampsThePackedFormCannotHoldAreRefusedAndTheFileKeepsItsOwn) {
    int h = pc::file_open("C:\\W\\A.TXT", pc::open_read);
    ASSERT_GE(h, 0);
    // The 7-bit year ends at 1980 + 127 = 2107, so 2108 would wrap round to 1980 if it were packed
    // unchecked. The remaining rows are impossible dates and times, such as 29 February in 1991.
    struct Case {
        CalDate d;
        TimeRec t;
    } cases[] = {
        {date_of(2150, 6, 1), time_of(12, 0, 0)},  {date_of(2108, 1, 1), time_of(0, 0, 0)},
        {date_of(1979, 12, 31), time_of(23, 59, 58)}, {date_of(1975, 6, 1), time_of(12, 0, 0)},
        {date_of(1991, 2, 29), time_of(12, 0, 0)},  {date_of(1991, 13, 1), time_of(12, 0, 0)},
        {date_of(1991, 1, 1), time_of(24, 0, 0)},   {date_of(1991, 1, 1), time_of(12, 60, 0)},
    };
    for (Case& c : cases) {
        EXPECT_EQ(handle_stamp_put(h, &c.d, &c.t), stamp_err_unstorable) << c.d.year;
        EXPECT_EQ(stamp("C:\\W\\A.TXT"), "1990-01-02 03:04:06") << c.d.year;
    }
    // The two ends themselves are stamps like any other.
    CalDate first = date_of(1980, 1, 1), last = date_of(2107, 12, 31);
    // 23:59:59 is accepted although the seconds are odd; it is stored as step 29 and reads back as
    // 58.
    TimeRec midnight = time_of(0, 0, 0), end = time_of(23, 59, 59);
    EXPECT_EQ(handle_stamp_put(h, &first, &midnight), 0);
    EXPECT_EQ(stamp("C:\\W\\A.TXT"), "1980-01-01 00:00:00");
    EXPECT_EQ(handle_stamp_put(h, &last, &end), 0);
    EXPECT_EQ(stamp("C:\\W\\A.TXT"), "2107-12-31 23:59:58");
    pc::file_close(h);
    char path[] = "C:\\W\\*.*";
    CalDate late = date_of(2108, 1, 1);
    // Stamping by pattern reports a bad year with a code of its own, where the handle call above
    // used one code for every refusal.
    EXPECT_EQ(file_stamp_set_all(path, nullptr, &late, nullptr), stamp_err_year);
}

TEST_F(Stamps, SettingOneHalfKeepsTheOther) {
    int h = pc::file_open("C:\\W\\A.TXT", pc::open_read);
    ASSERT_GE(h, 0);
    TimeRec t = time_of(9, 30, 0);
    // A null date keeps the one in the file, so the two calls in a row must end with both new
    // halves in place.
    EXPECT_EQ(handle_stamp_set(h, nullptr, &t), 0);
    EXPECT_EQ(stamp("C:\\W\\A.TXT"), "1990-01-02 09:30:00");
    CalDate d = date_of(2001, 12, 25);
    EXPECT_EQ(handle_stamp_set(h, &d, nullptr), 0);
    EXPECT_EQ(stamp("C:\\W\\A.TXT"), "2001-12-25 09:30:00");

    // The codes show the order of the tests: no halves at all is -5, a year out of range -4, an
    // impossible day -2 and a bad time -7. Rows two and three also carry hour 25, yet the date
    // error is the one reported. 29 February 1992 is a real day, so that row fails on minute 60.
    struct Case {
        bool date, time;
        CalDate d;
        TimeRec t;
        int code;
    } cases[] = {
        {false, false, {}, {}, -5},
        {true, true, date_of(1979, 12, 31), time_of(25, 0, 0), -4},  // the year is tested first
        {true, true, date_of(1992, 2, 30), time_of(25, 0, 0), -2},
        {true, true, date_of(1992, 2, 29), time_of(23, 60, 0), -7},
        {false, true, {}, time_of(23, 59, 59, 100), -7},
    };
    for (Case& c : cases) {
        EXPECT_EQ(handle_stamp_set(h, c.date ? &c.d : nullptr, c.time ? &c.t : nullptr), c.code);
        EXPECT_EQ(stamp("C:\\W\\A.TXT"), "2001-12-25 09:30:00");
    }
    pc::file_close(h);
}

TEST_F(Stamps, StampingAllRefusesBadInputBeforeTouchingAnything) {
    // Errors in the date, the time, the filter and the path each have their own negative code.
    // Zero means that the input was good but no file was stamped, as for a directory even when the
    // filter asks for it.
    struct Case {
        const char* path;
        const char* spec;
        bool date, time;
        CalDate d;
        TimeRec t;
        int code;
    } cases[] = {
        {"C:\\W\\*.*", nullptr, true, true, date_of(1979, 1, 1), time_of(1, 0, 0), -4},
        {"C:\\W\\*.*", nullptr, true, false, date_of(1992, 2, 31), {}, -2},
        {"C:\\W\\*.*", nullptr, false, true, {}, time_of(24, 0, 0), -7},
        {"C:\\W\\*.*", nullptr, false, false, {}, {}, -5},
        {"C:\\W\\*.*", "RX", true, false, date_of(1992, 1, 1), {}, -1},
        {"C:\\W\\LONGNAME1.TXT", nullptr, true, false, date_of(1992, 1, 1), {}, -3},
        {"C:\\W\\*.NON", nullptr, true, false, date_of(1992, 1, 1), {}, 0},
        {"C:\\ONLY\\*.*", nullptr, true, false, date_of(1992, 1, 1), {}, 0},  // hidden files only
        {"C:\\W\\SUB.TXT", "D", true, false, date_of(1992, 1, 1), {}, 0},     // a directory
    };
    for (Case& c : cases) {
        // The path and the filter are handed over as writable arrays, so each row works on its own
        // copies.
        char path[64], spec[8];
        std::snprintf(path, sizeof path, "%s", c.path);
        if (c.spec) std::snprintf(spec, sizeof spec, "%s", c.spec);
        EXPECT_EQ(file_stamp_set_all(path, c.spec ? spec : nullptr, c.date ? &c.d : nullptr,
                                     c.time ? &c.t : nullptr),
                  c.code)
            << c.path;
    }
    // One look after all the rows is enough, since a single wrong write in any of them would show
    // here.
    for (const char* p : {"C:\\W\\A.TXT", "C:\\W\\B.TXT", "C:\\W\\C.DAT", "C:\\W\\H.TXT",
                          "C:\\W\\SUB.TXT\\SUB.TXT", "C:\\ONLY\\H1.TXT"})
        EXPECT_EQ(stamp(p), "1990-01-02 03:04:06") << p;
}

TEST_F(Stamps, StampingAllTouchesExactlyWhatTheFilterSelects) {
    char path[] = "C:\\W\\*.*";
    CalDate d = date_of(1991, 12, 25);
    // The default filter leaves out the hidden file and the directory, and being read-only does
    // not protect B.TXT.
    EXPECT_EQ(file_stamp_set_all(path, nullptr, &d, nullptr), 3);  // A, read-only B, system C
    EXPECT_EQ(stamp("C:\\W\\A.TXT"), "1991-12-25 03:04:06");
    EXPECT_EQ(stamp("C:\\W\\B.TXT"), "1991-12-25 03:04:06");
    EXPECT_EQ(stamp("C:\\W\\C.DAT"), "1991-12-25 03:04:06");
    EXPECT_EQ(stamp("C:\\W\\H.TXT"), "1990-01-02 03:04:06");
    EXPECT_EQ(stamp("C:\\W\\SUB.TXT\\SUB.TXT"), "1990-01-02 03:04:06");

    char spec[] = "s";
    TimeRec t = time_of(8, 0, 0);
    // The filter "s" selects C.DAT alone. Its date from the call above must survive, because just
    // the time is given now.
    EXPECT_EQ(file_stamp_set_all(path, spec, nullptr, &t), 1);
    EXPECT_EQ(stamp("C:\\W\\C.DAT"), "1991-12-25 08:00:00");
    EXPECT_EQ(stamp("C:\\W\\A.TXT"), "1991-12-25 03:04:06");

    char root[] = "C:\\*.TXT";  // files of a root directory are joined without a doubled backslash
    EXPECT_EQ(file_stamp_set_all(root, nullptr, &d, &t), 1);
    EXPECT_EQ(stamp("C:\\ROOT.TXT"), "1991-12-25 08:00:00");
}

TEST_F(Stamps, OlderBuildCopiesThePackedFieldsAsTheyAre) {
    int h = pc::file_open("C:\\W\\A.TXT", pc::open_read);
    ASSERT_GE(h, 0);
    older::FileDate d{};
    older::FileTime t{};
    EXPECT_EQ(older::handle_stamp_get(h, &d, &t), 0);
    // The older fields are raw: the year is the offset from 1980, and twosec is 3 for 6 seconds,
    // which gives 30403 below.
    EXPECT_EQ(d.year * 10000 + d.month * 100 + d.day, 100102);  // 1990 is year 10
    EXPECT_EQ(t.hour * 10000 + t.minute * 100 + t.twosec, 30403);
    d = {11, 9, 15};
    t = {14, 7, 15};
    EXPECT_EQ(older::handle_stamp_put(h, &d, &t), 0);
    EXPECT_EQ(stamp("C:\\W\\A.TXT"), "1991-09-15 14:07:30");
    // 64 is 1000000 in binary, so its low six bits are zero and the minute becomes 0. Unmasked,
    // the seventh bit would be added to the hour field and disturb the 14.
    t = {14, 64, 15};  // a minute too wide for its field stays out of the hour
    EXPECT_EQ(older::handle_stamp_put(h, &d, &t), 0);
    EXPECT_EQ(stamp("C:\\W\\A.TXT"), "1991-09-15 14:00:30");
    pc::file_close(h);
    EXPECT_EQ(older::handle_stamp_get(h, &d, &t), 6);
}

TEST(TimeOfDay, TicksGiveTheTimeAndBothCounts) {
    // The timer runs at about 18.2 ticks a second, so 18 ticks are still 0.98 seconds and 19 are
    // 1.04. 1573039 is the last tick before midnight.
    struct Case {
        uint32_t ticks;
        int h, m, s, hs;
        int32_t secs, hunds;
    } cases[] = {
        {0, 0, 0, 0, 0, 0, 0},
        {18, 0, 0, 0, 98, 0, 98},
        {19, 0, 0, 1, 4, 1, 104},
        {1573039, 23, 59, 59, 75, 86399, 8639975},
        {786520, 11, 59, 59, 90, 43199, 4319990},
        {684929, 10, 26, 59, 98, 37619, 3761998},  // the minute formula a second ahead
        {750873, 11, 27, 22, 0, 41242, 4124197},   // hundredths three behind the seconds
    };
    for (const Case& c : cases) {
        TimeRec t{};
        time_of_day_from_ticks(c.ticks, &t);
        EXPECT_EQ(t.hour, c.h) << c.ticks;
        EXPECT_EQ(t.minute, c.m) << c.ticks;
        EXPECT_EQ(t.second, c.s) << c.ticks;
        EXPECT_EQ(t.hundredths, c.hs) << c.ticks;
        EXPECT_EQ(t.day_seconds, c.secs) << c.ticks;
        EXPECT_EQ(t.day_hundredths, c.hunds) << c.ticks;
    }
    // Over a whole day the fields stay in range, agree with the seconds count
    // and never go back.
    int32_t last = 0;
    // ASSERT stops at the first bad tick; EXPECT could report more than a million failures.
    for (uint32_t k = 0; k < ticks_per_day; ++k) {
        TimeRec t{};
        time_of_day_from_ticks(k, &t);
        ASSERT_EQ(time_valid(&t), 1) << k;
        ASSERT_GE(t.day_seconds, last) << k;
        ASSERT_EQ(t.day_seconds, t.hour * 3600 + t.minute * 60 + t.second) << k;
        last = t.day_seconds;
    }
}

TEST(SystemClock, DateAndTimeSettingAndTheDecade) {
    sim_describe("clock.date = 1991-06-15\nclock.time = 10:00:00");
    CalDate d{};
    // Weekdays count from Sunday as 0.
    EXPECT_EQ(system_date_get(&d), 6);  // a Saturday
    EXPECT_EQ(d.year * 10000 + d.month * 100 + d.day, 19910615);
    struct Case {
        CalDate d;
        int code;
    } cases[] = {
        {date_of(2100, 1, 1), -1},
        {date_of(1979, 12, 31), -1},
        {date_of(1992, 2, 30), -2},
        {date_of(2099, 12, 31), 0},
    };
    for (Case& c : cases) EXPECT_EQ(system_date_set(&c.d), c.code) << c.d.year;
    system_date_get(&d);
    EXPECT_EQ(d.year * 10000 + d.month * 100 + d.day, 20991231);

    TimeRec bad = time_of(24, 0, 0), good = time_of(0, 0, 0);
    // Setting the time returns 1 for success and 0 for refusal, the reverse of setting the date,
    // where 0 is success.
    EXPECT_EQ(system_time_set(&bad), 0);
    EXPECT_EQ(system_time_set(&good), 1);
    CalDate start = date_of(2000, 12, 31);
    EXPECT_EQ(system_date_set(&start), 0);
    // Ten years with leap days in 1992, 1996 and 2000 have 3653 days, and the last has just begun,
    // so 3652 whole days have passed. A decade starts in a year ending in 1, which is why 2001
    // gives 0.
    EXPECT_EQ(decade_seconds(), 3652 * 86400);  // 1991-01-01 .. 2000-12-31, midnight
    CalDate first = date_of(2001, 1, 1);
    EXPECT_EQ(system_date_set(&first), 0);
    EXPECT_EQ(decade_seconds(), 0);
}

TEST(Stopwatch, ElapsedTicksAndSecondsAcrossMidnight) {
    sim_describe("clock.date = 1991-06-15\nclock.time = 23:59:50");
    TickStopwatch watch;
    EXPECT_EQ(tick_stopwatch(&watch, 0), 0);
    pc::sim::clock_advance(20000);  // past midnight
    // 20 seconds at 18.2 ticks are 364. The tick count restarts at midnight, so a plain difference
    // would be negative. One tick either way is allowed because the start may fall inside a tick.
    int32_t ticks = tick_stopwatch(&watch, 1);
    EXPECT_NEAR(ticks, 364, 1);
    pc::sim::clock_advance(10000);
    // Reading with 1 also restarted the interval: the result covers the last 10 seconds, not the
    // 30 since the start.
    EXPECT_EQ(tick_stopwatch(&watch, 2), 9);  // 182 ticks are 9.99 seconds, whole seconds truncated
}

}  // namespace
