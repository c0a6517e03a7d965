/*
 * Runs the older search, listing and attribute calls against a small simulated directory. Listings
 * come first, then a search through a caller's transfer area, then attribute reads and writes
 * whose results depend on that order.
 */
#include <gtest/gtest.h>

#include <string>

#include "toolkit/dos/file_find.h"
#include "toolkit/dos/older/file_find.h"
#include "toolkit/dos/tests/path_sim_machine.h"

namespace {

TEST(OlderSearch, DosRulesWithoutFilterOrSkippingAndTheCarryFlag) {
    sim_describe(R"(
        file.C:\D\A.TXT = attrs=A
        file.C:\D\H.TXT = attrs=HA
        dir.C:\D\SUB =
        file.C:\D\RO.TXT = attrs=R
    )");
    older::DirEntry e[8] = {};
    EXPECT_EQ(older::file_list_dir("C:\\D\\*.*", 0, e), 2);  // A.TXT, RO.TXT
    // Attribute 0x10 adds ".", ".." and SUB to the two plain files, making 5; 0x12 also admits
    // H.TXT, making 6.
    EXPECT_EQ(older::file_list_dir("C:\\D\\*.*", 0x10, e), 5);
    EXPECT_STREQ(e[0].name, ".");
    EXPECT_EQ(e[0].attr, 0x10);
    EXPECT_STREQ(e[1].name, "..");
    EXPECT_EQ(older::file_list_dir("C:\\D\\*.*", 0x12, nullptr), 6);
    EXPECT_EQ(older::file_list_dir("C:\\NONE\\*.*", 0x3F, nullptr), 0);

    // The older search uses whatever transfer area is current.
    pc::FindData mine{};
    pc::file_dta_set(&mine);
    EXPECT_EQ(older::file_dta_get(), &mine);
    EXPECT_EQ(older::file_find_first("C:\\D\\A.TXT", 0), 0);
    EXPECT_STREQ(mine.name, "A.TXT");
    EXPECT_EQ(older::file_find_next(), 1);
    EXPECT_EQ(older::file_find_first("C:\\D\\X.TXT", 0), 1);

    EXPECT_EQ(older::file_get_attr("C:\\D\\RO.TXT"), 0x01);
    EXPECT_EQ(older::file_set_attr("C:\\D\\RO.TXT", 0x20), 0);
    EXPECT_EQ(older::file_get_attr("C:\\D\\RO.TXT"), 0x20);
    EXPECT_EQ(older::file_set_attr("C:\\D\\GONE.TXT", 0x20), 2);
    // Reading returns the attribute itself, so its errors are negative; setting returns positive
    // codes.
    EXPECT_EQ(older::file_get_attr("C:\\D\\GONE.TXT"), -2);
    EXPECT_EQ(older::file_get_attr("C:\\NONE\\X"), -3);
}

}  // namespace
