#include "ui/temp_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

#include "temp_dir.h"

namespace kv::ui {
namespace {

namespace fs = std::filesystem;

// Ordinary files matching "~KV*.*" in the current directory go, one without an
// extension too, and ones named in UTF-8, with a character without a glyph in the code
// page or with a byte that is not UTF-8; a link of that name and its target, a directory of that name, files
// elsewhere and other files stay.
TEST(TempFiles, DeletesOnlyOrdinaryMatchingFilesHere) {
    test::TempDir work, elsewhere;
    for (const char* name : {"~KVTEMP0.OUT", "~KVTEMP9.OUT", "~kv$$$$$.tmp", "~KVNOEXT", "~KVÜ.OUT", "~KV€.OUT",
                             "~KV\x99.OUT", "KEEP.TXT", "A~KV.OUT"})
        test::write_file(work.file(name), "x");
    fs::create_directory(work.file("~KVDIR.D"));
    test::write_file(work.file("~KVDIR.D/~KVIN.OUT"), "x");
    test::write_file(elsewhere.file("~KVTARGET.OUT"), "target");
    fs::create_symlink(elsewhere.file("~KVTARGET.OUT"), work.file("~KVLINK.OUT"));

    char cwd[PATH_MAX];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(::chdir(work.path().c_str()), 0);
    delete_temp_files();
    ASSERT_EQ(::chdir(cwd), 0);

    for (const char* gone : {"~KVTEMP0.OUT", "~KVTEMP9.OUT", "~kv$$$$$.tmp", "~KVNOEXT", "~KVÜ.OUT", "~KV€.OUT", "~KV\x99.OUT"})
        EXPECT_FALSE(fs::exists(work.file(gone))) << gone;
    for (const char* kept : {"KEEP.TXT", "A~KV.OUT", "~KVDIR.D/~KVIN.OUT"}) EXPECT_TRUE(fs::exists(work.file(kept))) << kept;
    EXPECT_TRUE(fs::is_symlink(work.file("~KVLINK.OUT")));
    EXPECT_EQ(test::read_file(elsewhere.file("~KVTARGET.OUT")), "target");
}

TEST(TempFiles, QuietDeleteIgnoresFailures) {
    test::TempDir dir;
    // A read-only file stays, whoever runs the program.
    test::write_file(dir.file("~KVRO.OUT"), "x");
    ASSERT_EQ(::chmod(dir.file("~KVRO.OUT").c_str(), 0444), 0);
    delete_file_quiet(dir.file("~KVRO.OUT"));
    EXPECT_TRUE(fs::exists(dir.file("~KVRO.OUT")));
    delete_file_quiet(dir.file("missing"));
    delete_file_quiet("");
    fs::create_directory(dir.file("d"));
    delete_file_quiet(dir.file("d"));
    EXPECT_TRUE(fs::is_directory(dir.file("d")));
}

}  // namespace
}  // namespace kv::ui
