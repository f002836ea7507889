// Print and Save Output as the run window handles them, after the default quarter mile.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/tv/controls/history_list.h"
#include "platform/dos/cp437.h"
#include "platform/term/keys.h"
#include "platform/term/screen.h"
#include "results/printing.h"
#include "results/run_reports.h"
#include "run_window_fixture.h"
#include "support/fake_lp.h"
#include "temp_dir.h"

namespace kv::results::test {
namespace {

class RunWindowReports : public RunWindowTest {
public:
    void SetUp() override {
        RunWindowTest::SetUp();
        tv::ClearHistory();
        cwd = std::filesystem::current_path();
        std::filesystem::current_path(tmp.path());
        print_files = {};
        ASSERT_TRUE(run_vehicle_in_window(vehicle));
        run_window->MoveTo(4, 3);  // the commands move it back first
    }
    void TearDown() override {
        RunWindowTest::TearDown();
        tv::ClearHistory();
        std::filesystem::current_path(cwd);
    }
    static void command(std::uint16_t cmd) {
        tv::TEvent e;
        e.what = tv::evCommand;
        e.message.command = cmd;
        e.message.infoPtr = nullptr;
        run_window->HandleEvent(e);
        EXPECT_EQ(e.what, tv::evNothing);
    }
    static std::vector<std::string> lines_of(const std::string& text) {
        std::vector<std::string> lines;
        for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
            lines.push_back(text.substr(at, end - at));
        return lines;
    }
    static bool has(const std::vector<std::string>& lines, std::size_t from, const std::string& text) {
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos) return true;
        return false;
    }

    kv::test::TempDir tmp;
    std::filesystem::path cwd;
};

TEST_F(RunWindowReports, SaveOutputOfTheDefaultQuarterMile) {
    tv::push_text("QM");
    tv::push_key(tv::kbEnter);
    command(cmSaveOutput);
    const std::string dir = std::filesystem::canonical(tmp.path()).string() + "/";
    EXPECT_EQ(run_window->title, dir + "QM.OUT");
    EXPECT_EQ(run_window->origin, tv::TPoint(0, 0));
    const std::vector<std::string> lines = lines_of(kv::test::read_file("QM.OUT"));
    ASSERT_EQ(lines.size(), 62u);
    EXPECT_EQ(lines[37], "Polynomial generated Torque Data.              Iteration Time Step = 0.0100");
    EXPECT_EQ(lines[38].substr(0, 1), "\xC9");  // the run window's frame, from column 1
    EXPECT_TRUE(has(lines, 38, "   RUN CHRONOLOGY"));
    EXPECT_TRUE(has(lines, 38, "60FT. ...  2.321"));
    EXPECT_TRUE(has(lines, 38, "E.T. ... 14.791"));
    EXPECT_TRUE(has(lines, 38, "Finish Line      15.164   1320     95.00   0.12  5417"));
    EXPECT_TRUE(has(lines, 38, "Kestrelvane(tm)"));
    EXPECT_EQ(lines[61], "");
    for (std::size_t i = 38; i < 61; ++i) EXPECT_EQ(lines[i].size(), 80u) << i;
}

// Saved in a folder whose path is too long for the top line, the title gives up the
// path's start behind "...", and the report's name stays in view; the title has 68
// columns, between the close and the zoom icons.
TEST_F(RunWindowReports, ALongReportPathKeepsTheReportsNameInTheTitle) {
    const std::string folder = "a_folder_for_reports_a_rather_" + std::string(100, 'd');
    std::filesystem::create_directory(folder);
    tv::push_text(folder + "/RUN");
    tv::push_key(tv::kbEnter);
    command(cmSaveOutput);
    const std::string title = std::filesystem::canonical(tmp.path()).string() + "/" + folder + "/RUN.OUT";
    ASSERT_EQ(run_window->title, title);
    EXPECT_EQ(tv::screen().row_text(1).substr(5, 70), " ..." + title.substr(title.size() - 65) + " ");
}

// The frame's zoom icon reads as "^" whichever arrow it shows: the one that restores
// the window at its largest, as it opens, and the one that enlarges a smaller window.
TEST_F(RunWindowReports, ZoomIconReadsAsCaretAtEitherSize) {
    struct Case {
        int width, height;
        char arrow;
    } cases[] = {{80, 23, '\x12'}, {60, 20, '\x18'}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        run_window->Locate(tv::TRect(4, 3, 4 + c.width, 3 + c.height));
        const std::string name = "Z" + std::to_string(c.width);
        tv::push_text(name);
        tv::push_key(tv::kbEnter);
        command(cmSaveOutput);
        ASSERT_EQ(run_window->size, tv::TPoint(c.width, c.height));
        const auto icon = static_cast<std::size_t>(c.width - 5);
        EXPECT_EQ(tv::screen().row_text(1).substr(icon, 3), std::string("[") + c.arrow + "]");
        const std::vector<std::string> lines = lines_of(kv::test::read_file(name + ".OUT"));
        ASSERT_EQ(lines.size(), 62u);
        EXPECT_EQ(lines[38].substr(icon, 5), "[^]\xCD\xBB");  // the title may reach the space before it
    }
}

TEST_F(RunWindowReports, PrintTheDefaultQuarterMile) {
    kv::test::FakeLp lp;
    command(cmPrintOutput);
    EXPECT_EQ(run_window->origin, tv::TPoint(0, 0));
    const std::string report = kv::test::read_file("~KVTEMP0.OUT");
    EXPECT_EQ(lines_of(report).size(), 62u);
    const std::string job = lp.job();
    EXPECT_NE(job.find("Finish Line      15.164"), std::string::npos);
    EXPECT_NE(job.find("╔═[■]═"), std::string::npos);
    EXPECT_NE(job.find("[^]═╗"), std::string::npos);  // the zoom icon, read back
    EXPECT_EQ(lines_of(job).size(), 62u);
    for (char c : job) EXPECT_TRUE(static_cast<unsigned char>(c) >= 32 || c == '\r' || c == '\n') << int(c);
}

}  // namespace
}  // namespace kv::results::test
