/*
 * Checks how a report is handed to the print spooler and what the user sees when that fails.
 * FakeLp takes the place of the lp command, with a chosen exit status and error text, or with no
 * command at all. An accepted job leaves the file and a blank screen; a refused one explains
 * itself, pauses and keeps the report under a name without the "~". The idle hook copies the
 * screen during the pause, since it is cleared afterwards.
 */
#include "results/printing.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/crt/crt.h"
#include "platform/term/input.h"
#include "platform/term/keys.h"
#include "platform/term/screen.h"
#include "support/fake_lp.h"
#include "temp_dir.h"

namespace kv::results {
namespace {

TEST(DescribeDosError, Table) {
    // Only the low byte of a code counts, so 0x0102 reads as 2. Codes without a text of their own,
    // 0 included, get the general sentence.
    struct Case {
        int code;
        const char* text;
    } cases[] = {
        {2, "Files not found."},       {3, "Path not found."},         {5, "Access denied."},
        {6, "Invalid file handle."},   {8, "Not enough Free memory."}, {10, "Invalid Environment."},
        {11, "Invalid format."},       {18, "No more files."},         {0x0102, "Files not found."},
        {1, "No DOS error translation found."}, {0, "No DOS error translation found."},
        {255, "No DOS error translation found."},
    };
    for (const auto& c : cases) EXPECT_EQ(describe_dos_error(c.code), c.text) << c.code;
}

TEST(PrintFileNames, TakenInTurn) {
    // The counter is shared state, so it is reset for the names to start at 0; after ten names it
    // starts over.
    print_files = {};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(next_print_file_name(), "~KVTEMP" + std::to_string(i) + ".OUT");
    EXPECT_EQ(next_print_file_name(), "~KVTEMP0.OUT");
}

// Prints ~KVTEMP0.OUT from a scratch working directory; the console screen, if the
// pause comes, is kept as it stood while the pause waited.
class Printing : public ::testing::Test {
protected:
    void SetUp() override {
        cwd = std::filesystem::current_path();
        // The job and the kept report have relative names, so the test works from inside the
        // scratch directory. TearDown leaves it again before the directory object is destroyed.
        std::filesystem::current_path(dir.path());
        test::write_file(job_file, job);
        crt::reset_console();
        term::clear_input();
        term::screen().clear(0x1E);
        term::set_headless_idle([this] {
            // Only the first idle call copies the screen and presses Enter, so the copy shows the
            // pause itself. A test that expects several pauses has to clear the flag.
            if (paused) return;
            paused = true;
            for (int y = 0; y < term::ScreenHeight; ++y) at_pause.push_back(term::screen().row_text(y));
            // The text before the file name is 39 characters long, so this zero-based position is
            // the name's first cell.
            saved_name_attr = term::screen().attr_at(39, 9);
            term::push_key(term::kbEnter);
        });
    }
    void TearDown() override {
        term::set_headless_idle(nullptr);
        term::clear_input();
        crt::reset_console();
        std::filesystem::current_path(cwd);
    }
    // Rows count from 1 and only the first 70 columns are compared. Without a pause at() throws,
    // so a missing pause fails the test.
    std::string row(int y) const { return at_pause.at(static_cast<std::size_t>(y - 1)).substr(0, 70); }
    // The text may have at most 70 characters; a longer one would make the unsigned difference
    // wrap to a huge count.
    static std::string text(std::string_view s) { return std::string(s) + std::string(70 - s.size(), ' '); }

    test::TempDir dir;
    std::filesystem::path cwd;
    const std::string job_file = "~KVTEMP0.OUT";
    const std::string job = "Report \xB3\xCD\xFD\r\n\r\n";
    bool paused = false;
    std::uint8_t saved_name_attr = 0;  // row 10, column 40
    std::vector<std::string> at_pause;
};

TEST_F(Printing, AcceptedJobShowsNothing) {
    test::FakeLp lp;
    print_file(job_file);
    EXPECT_FALSE(paused);
    EXPECT_EQ(term::screen().row_text(0), std::string(80, ' '));
    EXPECT_EQ(lp.args(), (std::vector<std::string>{"-t", "~KVTEMP0.OUT"}));
    // The spooler receives the CP437 bytes of the report as UTF-8, with the line ends unchanged.
    EXPECT_EQ(lp.job(), "Report │═²\r\n\r\n");
    EXPECT_TRUE(std::filesystem::exists(job_file));  // left for the spooler
}

TEST_F(Printing, RefusedJobKeepsTheReport) {
    test::FakeLp lp(3);
    print_file(job_file);
    ASSERT_TRUE(paused);
    EXPECT_EQ(row(1), text("The fCarry bit is set.  An error occurred."));
    EXPECT_EQ(row(2), text(""));
    EXPECT_EQ(row(3), text("  Regsiter AH = 0"));
    // The exit status of lp appears as AL, here 3.
    EXPECT_EQ(row(4), text("  Regsiter AL = 3"));
    EXPECT_EQ(row(8), text("The output data has been saved in file KVTEMP0.OUT."));
    EXPECT_EQ(row(25), text("Press any key to continue"));
    EXPECT_FALSE(std::filesystem::exists(job_file));
    // The kept report has the bytes of the job file, without the conversion made for the spooler.
    EXPECT_EQ(test::read_file("KVTEMP0.OUT"), job);
}

// After the registers, after an empty row, the first line lp wrote on its standard
// error, in one row of the screen; the rest follows as without it.
TEST_F(Printing, RefusedJobShowsLpsReason) {
    // At 85 characters this is longer than a row, so the screen shows the first 80 and the "END"
    // is lost.
    const std::string long_reason = "lp: Error - " + std::string(70, 'x') + "END";
    struct Case {
        std::string error_text;
        std::string shown;  // the whole of row 6
    } cases[] = {
        {"lp: Error - The printer or class does not exist.\nlp: more\n",
         "lp: Error - The printer or class does not exist." + std::string(32, ' ')},
        {"lp: Drucker \"Büro\" ist aus\r\n", "lp: Drucker \"B\x81ro\" ist aus" + std::string(54, ' ')},
        {long_reason + "\n", long_reason.substr(0, 80)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error_text);
        paused = false;
        at_pause.clear();
        // A report kept in the previous round would occupy the name, and this round's report would
        // get a different one.
        std::filesystem::remove("KVTEMP0.OUT");
        test::write_file(job_file, job);
        test::FakeLp lp(1, c.error_text);
        print_file(job_file);
        ASSERT_TRUE(paused);
        EXPECT_EQ(row(4), text("  Regsiter AL = 1"));
        EXPECT_EQ(row(5), text(""));
        EXPECT_EQ(at_pause.at(5), c.shown);
        EXPECT_EQ(row(7), text(""));
        // The reason and its empty row push this line from row 8 down to row 10.
        EXPECT_EQ(row(10), text("The output data has been saved in file KVTEMP0.OUT."));
    }
}

TEST_F(Printing, NoSpooler) {
    // Without an lp command the failure is reported as DOS error 2, file not found, and not
    // through the registers.
    test::FakeLp none(std::nullopt);
    print_file(job_file);
    ASSERT_TRUE(paused);
    EXPECT_EQ(row(3), text("Unable to install the resident portion of the DOS print spooler."));
    EXPECT_EQ(row(5), text("DosError = 2: Files not found."));
    EXPECT_EQ(row(10), text("The output data has been saved in file KVTEMP0.OUT."));
    EXPECT_EQ(saved_name_attr, 0x70);  // the name in inverse video
    EXPECT_EQ(test::read_file("KVTEMP0.OUT"), job);
    EXPECT_FALSE(std::filesystem::exists(job_file));
    EXPECT_EQ(term::screen().row_text(0), std::string(80, ' '));  // cleared after the pause
}

// The name without "~" is taken: the report gets a free one; nothing is replaced.
TEST_F(Printing, SurvivorNeverReplacesAFile) {
    test::write_file("KVTEMP0.OUT", "older report");
    test::write_file("KVTEMP0-1.OUT", "another");
    test::FakeLp none(std::nullopt);
    print_file(job_file);
    // Both KVTEMP0.OUT and KVTEMP0-1.OUT exist, so the number after the dash goes up to 2, the
    // first free name.
    EXPECT_EQ(row(10), text("The output data has been saved in file KVTEMP0-2.OUT."));
    EXPECT_EQ(test::read_file("KVTEMP0.OUT"), "older report");
    EXPECT_EQ(test::read_file("KVTEMP0-1.OUT"), "another");
    EXPECT_EQ(test::read_file("KVTEMP0-2.OUT"), job);
}

}  // namespace
}  // namespace kv::results
