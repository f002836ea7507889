/*
 * Checks the 62-line output report: its contents, the file it is written to and what happens when
 * writing fails. The fixture fills the screen with rows that name themselves and keeps their
 * image, because building the report draws the parameter listing over them. The report must
 * therefore take the run window from the screen before it draws the listing. A fixed clock makes
 * the heading predictable.
 */
#include "results/output_report.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

#include "model/recording_ui.h"
#include "model/vehicle.h"
#include "platform/crt/crt.h"
#include "platform/tv/views/commands.h"
#include "platform/term/screen.h"
#include "results/report_lines.h"
#include "results/report_name.h"
#include "run/run_state.h"
#include "temp_dir.h"

namespace kv::results {
namespace {

// A clock read once for both: its separate date and time straddle midnight.
class OneReadingClock final : public dos::TDateTimeSource {
public:
    // The clock installs itself for as long as it lives; as a member of the fixture it covers each
    // test and is taken out afterwards.
    OneReadingClock() { dos::install_date_time(this); }
    ~OneReadingClock() override { dos::install_date_time(nullptr); }
    dos::TDosTime get_time() override { return {0, 0, 1, 0}; }
    dos::TDosDate get_date() override { return {2024, 4, 1, 1}; }
    // The combined reading gives the last moment of 31 March, the separate ones 1 April just after
    // midnight. A heading built from two separate reads would therefore show a different day and
    // time.
    void get_date_time(dos::TDosDate& d, dos::TDosTime& t) override {
        d = {2024, 3, 31, 0};
        t = {23, 59, 59, 99};
    }
    void set_time(const dos::TDosTime&) override {}
    void set_date(std::uint16_t, std::uint16_t, std::uint16_t) override {}
};

class OutputReport : public ::testing::Test {
protected:
    void SetUp() override {
        crt::reset_console();
        run::set_run_parameter_defaults();
        v.Init("");
        // A stand-in for the run window on the screen: each row names itself.
        auto& s = term::screen();
        s.clear(0x17);
        for (int y = 0; y < term::ScreenHeight; ++y) {
            const std::string name = "screen row " + std::to_string(y + 1);
            for (std::size_t x = 0; x < name.size(); ++x)
                s.put(static_cast<int>(x), y, static_cast<std::uint8_t>(name[x]), 0x17);
        }
        // Character 24 is a control code as a byte, so the screen image is expected to show "^" in
        // its place.
        s.put(79, 0, 24, 0x17);  // the zoom icon's arrow
        s.put(79, 1, 24, 0x17);
        before = screen_image();
    }
    void TearDown() override {
        crt::reset_console();
        run::set_run_parameter_defaults();
    }

    model::TVehicle v;
    OneReadingClock clock;
    std::array<std::string, 25> before;
};

TEST_F(OutputReport, ScreenImageReadsCharacters) {
    EXPECT_EQ(before[0], "screen row 1" + std::string(67, ' ') + "^");
    EXPECT_EQ(before[24], "screen row 25" + std::string(67, ' '));
    for (const auto& row : before) EXPECT_EQ(row.size(), 80u);
}

// Line by line: heading, listing, derived data, torque-data line, run window, empty.
TEST_F(OutputReport, SixtyTwoLines) {
    run::run_parameters.time_step = 0.005_fl;
    const std::vector<std::string> lines = build_output_report(v);
    // One heading, 25 rows of listing, 11 derived lines, one torque-data line, 23 rows of the run
    // window and one empty line make 62.
    ASSERT_EQ(lines.size(), 62u);
    EXPECT_EQ(lines[0], report_heading("", {2024, 3, 31, 0}, {23, 59, 59, 99}));
    EXPECT_EQ(lines[0].substr(46), "     Sunday, 3/31/2024   23:59:59");
    const std::array<std::string, 25> listing = screen_image();  // still on the screen
    EXPECT_EQ(listing[1].substr(0, 9), "Elevation");
    // The listing is compared with the screen itself, which works only because the report leaves
    // it standing there.
    for (int i = 0; i < 25; ++i) EXPECT_EQ(lines[1 + i], listing[i]) << "line " << 2 + i;
    const std::vector<std::string> derived = derived_data_lines(v);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(lines[26 + i], derived[i]) << "line " << 27 + i;
    EXPECT_EQ(lines[37], "Polynomial generated Torque Data.              Iteration Time Step = 0.0050");
    EXPECT_EQ(lines[38], "screen row 2" + std::string(67, ' ') + "^");
    // Rows 2 to 24 of the run window are taken over; the first and the last row are left out.
    // Screen row 2 is before[1] and becomes lines[38].
    for (int i = 2; i <= 24; ++i) EXPECT_EQ(lines[36 + i], before[i - 1]) << "line " << 36 + i;
    EXPECT_EQ(lines[61], "");
}

TEST_F(OutputReport, WrittenWholeWithCrLf) {
    test::TempDir dir;
    const TReportFile f = write_output_report(v, dir.file("CAR.TXT"));
    EXPECT_EQ(f.error, 0);
    EXPECT_EQ(f.name, dir.file("CAR.OUT"));
    const std::string text = test::read_file(f.name);
    std::size_t lines = 0;
    for (std::size_t p = 0; (p = text.find("\r\n", p)) != std::string::npos; p += 2) ++lines;
    EXPECT_EQ(lines, 62u);
    EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");  // line 62 is empty
    // The first line feed must belong to the first CR LF pair, so no bare one comes before it.
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
    // Nothing else in the directory: no intermediate file.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1u);
}

TEST_F(OutputReport, NamelessReportInTheCurrentDirectory) {
    test::TempDir dir;
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    report_init();
    const TReportFile f = write_output_report(v, "");
    // The working directory belongs to the whole process, so it is restored before the checks,
    // which use full paths.
    std::filesystem::current_path(cwd);
    EXPECT_EQ(f.name, "NONAME0.OUT");
    EXPECT_TRUE(std::filesystem::exists(dir.file("NONAME0.OUT")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("~kv$$$$$.tmp")));
}

// A report that cannot be written leaves nothing, keeps what was there and is told
// in a message box.
TEST_F(OutputReport, WriteFailure) {
    test::TempDir dir;
    test::write_file(dir.file("file"), "old");
    // "file" is a regular file, so using it as a directory in the path fails with ENOTDIR.
    TReportFile f = write_output_report(v, dir.file("file/CAR"));
    EXPECT_EQ(f.error, ENOTDIR);
    EXPECT_EQ(f.name, dir.file("file/CAR.OUT"));
    EXPECT_EQ(test::read_file(dir.file("file")), "old");

    // The recording interface collects the message box, so its options and help context can be
    // checked.
    testing::RecordingUi ui;
    report_write_failed(f);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].options, tv::mfError | tv::mfOKButton);
    EXPECT_EQ(ui.boxes[0].help_ctx, hcReportWriteError);
}

}  // namespace
}  // namespace kv::results
