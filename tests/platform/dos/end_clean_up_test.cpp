#include "platform/dos/end_clean_up.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace kv::dos {
namespace {

// From a handler, the noted files go by the exit's rule: a regular file that may be
// written; not a link (nor its target), a read-only file, a folder or one never noted.
TEST(EndCleanUp, DeletesTheNotedFilesThatTheExitWould) {
    test::TempDir dir;
    const std::string plain = dir.file("~KVTEMP0.OUT"), link = dir.file("~KVTEMP1.OUT"),
                      read_only = dir.file("~KVTEMP2.OUT"), folder = dir.file("~KVTEMP3.OUT"),
                      target = dir.file("target"), other = dir.file("~KVTEMP4.OUT");
    for (const std::string& f : {plain, read_only, target, other}) test::write_file(f, "x");
    ::chmod(read_only.c_str(), 0444);
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    std::filesystem::create_directory(folder);
    for (const std::string& f : {plain, plain, link, read_only, folder}) note_temporary_file(f);
    note_temporary_file(dir.file(std::string(max_noted_name, 'x')));  // too long: not kept
    clean_up_from_signal();
    EXPECT_FALSE(std::filesystem::exists(plain));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_TRUE(std::filesystem::exists(target));
    EXPECT_TRUE(std::filesystem::exists(read_only));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::exists(other));
    // Made again after the clean-up, a noted file goes again.
    test::write_file(plain, "x");
    clean_up_from_signal();
    EXPECT_FALSE(std::filesystem::exists(plain));
}

// A file forgotten (renamed or deleted by the program itself) is no longer the handler's
// to delete, and its room serves another name, also once every room has been taken.
TEST(EndCleanUp, AForgottenFileStaysAndItsRoomServesAnother) {
    test::TempDir dir;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < max_noted_files; ++i) {
        names.push_back(dir.file(".CAR.PRO." + std::to_string(i) + ".tmp"));
        test::write_file(names.back(), "x");
        note_temporary_file(names.back());
    }
    const std::string later = dir.file("~KVTEMP0.OUT");
    test::write_file(later, "x");
    for (const std::string& f : names) forget_temporary_file(f);
    note_temporary_file(later);
    clean_up_from_signal();
    for (const std::string& f : names) EXPECT_TRUE(std::filesystem::exists(f)) << f;
    EXPECT_FALSE(std::filesystem::exists(later));
}

}  // namespace
}  // namespace kv::dos
