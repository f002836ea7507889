#include "platform/dos/file_write.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "temp_dir.h"

namespace kv::dos {
namespace {

std::size_t entries(const std::filesystem::path& dir) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
    return n;
}

TEST(WriteFileAtomically, WritesAndReplaces) {
    test::TempDir dir;
    const std::string f = dir.file("R.OUT");
    EXPECT_EQ(write_file_atomically(f, std::string("a\0b", 3)), 0);
    EXPECT_EQ(test::read_file(f), std::string("a\0b", 3));
    EXPECT_EQ(write_file_atomically(f, "new"), 0);
    EXPECT_EQ(test::read_file(f), "new");
    EXPECT_EQ(entries(dir.path()), 1u);
}

// Whatever fails, nothing partial is left and what was there stays.
TEST(WriteFileAtomically, FailureLeavesNothingBehind) {
    test::TempDir dir;
    test::write_file(dir.file("file"), "old");
    std::filesystem::create_directories(dir.file("sub"));
    test::write_file(dir.file("sub/keep"), "x");

    EXPECT_EQ(write_file_atomically(dir.file("file/R.OUT"), "data"), ENOTDIR);
    EXPECT_NE(write_file_atomically(dir.file("sub"), "data"), 0);  // a directory of that name
    EXPECT_EQ(write_file_atomically(dir.file("missing/R.OUT"), "data"), ENOENT);
    EXPECT_EQ(write_file_atomically("", "data"), ENOENT);
    EXPECT_EQ(test::read_file(dir.file("file")), "old");
    EXPECT_EQ(entries(dir.path()), 2u);
    EXPECT_EQ(entries(dir.file("sub")), 1u);
}

}  // namespace
}  // namespace kv::dos
