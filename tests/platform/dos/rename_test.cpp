/*
 * Checks that rename_file moves a file to a free name, refuses a taken one and tells its failures
 * apart by DOS error code. The steps build on each other: "a" has become "c" before the last
 * refusals are tried.
 */
#include "platform/dos/rename.h"

#include <gtest/gtest.h>

#include "platform/dos/dos_error.h"
#include "temp_dir.h"

namespace kv::dos {
namespace {

TEST(RenameFile, NeverReplaces) {
    test::TempDir dir;
    test::write_file(dir.file("a"), "A");
    test::write_file(dir.file("b"), "B");
    EXPECT_EQ(rename_file(dir.file("a"), dir.file("b")), dosAccessDenied);
    EXPECT_EQ(test::read_file(dir.file("a")), "A");
    EXPECT_EQ(test::read_file(dir.file("b")), "B");

    EXPECT_EQ(rename_file(dir.file("a"), dir.file("c")), dosOk);
    EXPECT_FALSE(std::filesystem::exists(dir.file("a")));
    EXPECT_EQ(test::read_file(dir.file("c")), "A");

    EXPECT_EQ(rename_file(dir.file("a"), dir.file("d")), dosFileNotFound);
    EXPECT_EQ(rename_file(dir.file("c"), dir.file("no/such/dir")), dosFileNotFound);
    // Here "b" is a plain file used as a directory, which gives another code than the directory
    // that does not exist above.
    EXPECT_EQ(rename_file(dir.file("c"), dir.file("b/under_a_file")), dosPathNotFound);
}

}  // namespace
}  // namespace kv::dos
