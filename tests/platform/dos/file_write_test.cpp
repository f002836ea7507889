#include "platform/dos/file_write.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>

#include "support/read_only_mount.h"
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

// A file without write permission is protected, as a read-only file is: it is not
// replaced (the directory would allow the rename). A file that is replaced keeps its
// permissions.
TEST(WriteFileAtomically, KeepsAReadOnlyFileAndTheModeOfAReplacedOne) {
    test::TempDir dir;
    const std::string ro = dir.file("RO.PRO");
    test::write_file(ro, "old");
    ASSERT_EQ(::chmod(ro.c_str(), 0444), 0);
    EXPECT_EQ(write_file_atomically(ro, "new"), EACCES);
    EXPECT_EQ(test::read_file(ro), "old");
    EXPECT_EQ(entries(dir.path()), 1u);

    const std::string own = dir.file("OWN.PRO");
    test::write_file(own, "old");
    ASSERT_EQ(::chmod(own.c_str(), 0600), 0);
    EXPECT_EQ(write_file_atomically(own, "new"), 0);
    EXPECT_EQ(test::read_file(own), "new");
    struct stat st {};
    ASSERT_EQ(::stat(own.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// On a read-only file system the error is the one the write gets, for a new file and
// for one that is replaced alike (the program's own check used to say "Permission
// denied" for the second). The fixture: the folder bind-mounted read-only over itself
// in a mount namespace of a child process.
TEST(WriteFileAtomically, AReadOnlyFileSystemGivesItsOwnError) {
    test::TempDir dir;
    const std::string old = dir.file("CAR.PRO");
    test::write_file(old, "old");
    const test::TReadOnlyRun run = test::run_in_read_only_mount(dir.path().string(), [&] {
        return std::to_string(write_file_atomically(old, "new")) + " " +
               std::to_string(write_file_atomically(dir.file("NEW.PRO"), "new"));
    });
    if (!run.ran) GTEST_SKIP() << "no read-only mount: " << run.text;
    EXPECT_EQ(run.text, std::to_string(EROFS) + " " + std::to_string(EROFS));
    EXPECT_EQ(test::read_file(old), "old");
    EXPECT_EQ(entries(dir.path()), 1u);
}

}  // namespace
}  // namespace kv::dos
