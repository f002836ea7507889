/*
 * Checks where the help file is looked for by moving into an empty temporary directory and adding
 * files step by step.
 */
#include "ui/app_help.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

#include "temp_dir.h"

namespace kv::ui {
namespace {

// The current directory first, then the program's directory; a directory of that name
// does not count.
TEST(HelpFileSearch, CurrentDirectoryThenProgramDirectory) {
    test::TempDir here, program;
    char cwd[PATH_MAX];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(::chdir(here.path().c_str()), 0);
    const std::string in_program = program.file("KVHELP.HLP");
    // Neither directory has the file yet, so the result is empty.
    EXPECT_EQ(search_help_file(program.path().string()), "");
    test::write_file(in_program, "h");
    EXPECT_EQ(search_help_file(program.path().string()), in_program);
    // A trailing slash must not be doubled in the result.
    EXPECT_EQ(search_help_file(program.path().string() + "/"), in_program);
    std::filesystem::create_directory("KVHELP.HLP");
    EXPECT_EQ(search_help_file(program.path().string()), in_program);
    std::filesystem::remove("KVHELP.HLP");
    test::write_file("KVHELP.HLP", "h");
    EXPECT_EQ(search_help_file(program.path().string()), "KVHELP.HLP");
    EXPECT_EQ(search_help_file(""), "KVHELP.HLP");
    // Leaves the temporary directory before its destructor runs and restores the place for later
    // tests.
    ASSERT_EQ(::chdir(cwd), 0);
}

}  // namespace
}  // namespace kv::ui
