/*
 * Checks file_exists and get_file_attr against real entries in a temporary directory. Both report
 * through the shared file_attr_error, so an expectation on it has to come straight after the call
 * it is about.
 */
#include "platform/dos/file_attr.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "temp_dir.h"

namespace kv::dos {
namespace {

TEST(FileExists, PresentMissingAndAttributes) {
    kv::test::TempDir dir;
    const std::string present = dir.file("CAR.PRO");
    kv::test::write_file(present, "x");
    const std::string locked = dir.file("LOCKED.PRO");
    kv::test::write_file(locked, "x");
    ::chmod(locked.c_str(), 0);  // cannot be opened (by anyone but root): still present

    EXPECT_TRUE(file_exists(present));
    EXPECT_EQ(file_attr_error, 0);
    EXPECT_TRUE(file_exists(locked));
    EXPECT_TRUE(file_exists(dir.path().string()));

    EXPECT_FALSE(file_exists(dir.file("NONE.PRO")));
    // 2 means that only the last name is missing; 3, below, that a directory on the way to it is.
    EXPECT_EQ(file_attr_error, 2);
    EXPECT_FALSE(file_exists(dir.file("NODIR/CAR.PRO")));
    EXPECT_EQ(file_attr_error, 3);
    EXPECT_FALSE(file_exists(""));

    // Every bit starts set, so the 0 expected for a missing file must have been written by the
    // call.
    std::uint16_t attr = 0xFFFF;
    get_file_attr(dir.file("NONE.PRO"), attr);
    EXPECT_EQ(attr, 0);
    get_file_attr(dir.path().string(), attr);
    EXPECT_EQ(attr & 0x10, 0x10);
    get_file_attr(present, attr);
    EXPECT_EQ(attr & 0x10, 0);
    EXPECT_EQ(file_attr_error, 0);
}

// Long names are not cut: a file deep in a long path is found.
TEST(FileExists, LongNames) {
    kv::test::TempDir dir;
    const std::string sub = dir.file(std::string(90, 'd'));
    std::filesystem::create_directories(sub);
    const std::string name = sub + "/CAR.PRO";
    kv::test::write_file(name, "x");
    EXPECT_TRUE(file_exists(name));
    // The directory name alone has 90 characters, so the first 79 of the path stop short of its
    // end and name nothing.
    EXPECT_FALSE(file_exists(name.substr(0, 79)));
}

}  // namespace
}  // namespace kv::dos
