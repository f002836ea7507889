#include "platform/dos/print_spooler.h"

#include <gtest/gtest.h>

#include "platform/dos/dos_error.h"
#include "support/fake_lp.h"
#include "temp_dir.h"

namespace kv::dos {
namespace {

TEST(PrintSpooler, ResidentWhileLpIsOnPath) {
    {
        test::FakeLp lp;
        EXPECT_TRUE(spooler_resident());
        EXPECT_EQ(install_spooler(), dosOk);
    }
    test::FakeLp none(std::nullopt);
    EXPECT_FALSE(spooler_resident());
    EXPECT_EQ(install_spooler(), dosFileNotFound);
}

// The job goes to lp's standard input in UTF-8, each cell as its glyph, titled with the file's name; lp is
// started by this process itself, not by a shell.
TEST(PrintSpooler, SubmitsTheFileInUtf8) {
    test::FakeLp lp;
    test::TempDir dir;
    const std::string f = dir.file("~KVTEMP3.OUT");
    test::write_file(f, "Mass \xB3 \xCD\xCD slug-ft\xFD\r\n[\x12]\x1B\r\n");
    EXPECT_EQ(submit_print_file(f).code, 0);
    EXPECT_EQ(lp.job(), "Mass │ ══ slug-ft²\r\n[↕]←\r\n");
    EXPECT_EQ(lp.args(), (std::vector<std::string>{"-t", "~KVTEMP3.OUT"}));
    EXPECT_NE(lp.parent(), "sh");
    EXPECT_NE(lp.parent(), "bash");
    EXPECT_NE(lp.parent(), "dash");
    EXPECT_TRUE(std::filesystem::exists(f));  // left for the spooler
}

// A refusal is an error code; lp's reason is the first line of its standard error, in
// code page 437.
TEST(PrintSpooler, RefusalsAreErrorCodesWithLpsReason) {
    test::TempDir dir;
    const std::string f = dir.file("R.OUT");
    test::write_file(f, "x\r\n");
    {
        test::FakeLp lp(9, "lp: Fehler - Drucker \"Büro\" existiert nicht\nlp: second line\n");
        TSpoolerAnswer a = submit_print_file(f);
        EXPECT_EQ(a.code, 9);
        EXPECT_EQ(a.reason, "lp: Fehler - Drucker \"B\x81ro\" existiert nicht");
        a = submit_print_file(dir.file("missing.OUT"));  // lp never runs
        EXPECT_EQ(a.code, dosFileNotFound);
        EXPECT_EQ(a.reason, "");
    }
    test::FakeLp none(std::nullopt);
    EXPECT_EQ(submit_print_file(f).code, dosFileNotFound);
}

}  // namespace
}  // namespace kv::dos
