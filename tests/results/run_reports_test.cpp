#include "results/run_reports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <variant>

#include "model/recording_ui.h"
#include "model/vehicle.h"
#include "platform/tv/app_fixture.h"
#include "platform/tv/controls/history_list.h"
#include "platform/dos/cp437.h"
#include "platform/term/keys.h"
#include "platform/tv/views/window.h"
#include "results/output_report.h"
#include "results/printing.h"
#include "support/fake_lp.h"
#include "support/lost_working_folder.h"
#include "temp_dir.h"

namespace kv::results {
namespace {

// A window standing in for the run window, moved away from the top left, in an
// application whose working directory is a scratch one.
class RunReports : public tv::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        tv::ClearHistory();
        cwd = std::filesystem::current_path();
        std::filesystem::current_path(tmp.path());
        dir = std::filesystem::canonical(tmp.path()).string() + "/";
        start();
        w = new tv::TWindow(tv::TRect(5, 3, 60, 20), "CAR", 0);
        desk()->Insert(w);
        v.Init("");
        v.data.set_profile_name("CAR");
        print_files = {};
    }
    void TearDown() override {
        AppTest::TearDown();
        tv::ClearHistory();
        std::filesystem::current_path(cwd);
    }
    // Keys and plain letters (the buttons' hot keys) in the order given.
    static void type(std::initializer_list<std::variant<std::uint16_t, char>> keys) {
        for (const auto& k : keys) {
            if (std::holds_alternative<char>(k))
                tv::push_text(std::string(1, std::get<char>(k)));
            else
                tv::push_key(std::get<std::uint16_t>(k));
        }
    }
    // The report's line of the window's top frame: screen row 2.
    static std::string frame_line(const std::string& report) {
        std::size_t at = 0;
        for (int i = 0; i < 38; ++i) at = report.find("\r\n", at) + 2;
        return report.substr(at, 80);
    }

    test::TempDir tmp;
    std::filesystem::path cwd;
    std::string dir;
    tv::TWindow* w = nullptr;
    model::TVehicle v;
};

TEST_F(RunReports, SaveOutputUnderTheProfileName) {
    tv::push_key(tv::kbEnter);  // the dialog starts on CAR.OUT
    save_output(*w, v);
    EXPECT_EQ(w->title, dir + "CAR.OUT");
    EXPECT_EQ(w->origin, tv::TPoint(0, 0));
    const std::string report = test::read_file("CAR.OUT");
    EXPECT_EQ(frame_line(report).substr(0, 1), "\xC9");  // the window's corner in column 1
    EXPECT_NE(frame_line(report).find(" CAR "), std::string::npos);
    EXPECT_EQ(row(0).find("Elevation"), std::string::npos);  // the interface is back
}

// The stored name comes from the profile file: a directory in it does not move the
// report out of the dialog's directory.
TEST_F(RunReports, SaveOutputProposesTheStoredNameWithoutItsDirectory) {
    std::filesystem::create_directory("sub");
    std::filesystem::current_path("sub");
    v.data.set_profile_name("../EVIL.PRO");
    tv::push_key(tv::kbEnter);
    save_output(*w, v);
    EXPECT_EQ(w->title, dir + "sub/EVIL.OUT");
    EXPECT_TRUE(std::filesystem::exists("EVIL.OUT"));
    EXPECT_FALSE(std::filesystem::exists("../EVIL.OUT"));
}

// The proposal is the base name of the profile's file, whole (it was cut to eight
// characters), and without a file the stored name, whole too.
TEST_F(RunReports, SaveOutputProposesTheWholeBaseName) {
    v.data.set_profile_name("averyverylongpro.PRO");
    tv::push_key(tv::kbEnter);
    save_output(*w, v, "/elsewhere/averyverylongprofilename.PRO");
    EXPECT_EQ(w->title, dir + "AVERYVERYLONGPROFILENAME.OUT");
    EXPECT_TRUE(std::filesystem::exists("AVERYVERYLONGPROFILENAME.OUT"));
    tv::push_key(tv::kbEnter);
    save_output(*w, v);
    EXPECT_EQ(w->title, dir + "AVERYVERYLONGPRO.OUT");
}

// With the working folder deleted a plain name is refused with a box that says so,
// and nothing is written anywhere.
TEST_F(RunReports, SaveOutputWithTheWorkingFolderDeleted) {
    test::TLostWorkingFolder lost;
    ASSERT_TRUE(lost.ok());
    const std::string plain = "KVGONE" + std::to_string(::getpid());
    std::vector<std::string> box;
    int step = 0;
    tv::set_headless_idle([&] {
        if (step == 1)
            for (int y = 0; y < 25; ++y) box.push_back(row(y));
        if (step == 0) tv::push_text(plain);
        if (step == 3) throw tv::testing::InputExhausted();
        tv::push_key(step == 2 ? tv::kbEsc : tv::kbEnter);  // the dialog, the box, the dialog again
        ++step;
    });
    save_output(*w, v);
    bool said = false;
    for (const auto& r : box) said = said || r.find("The working folder no longer") != std::string::npos;
    EXPECT_TRUE(said);
    EXPECT_EQ(w->title, "CAR");
    for (const std::string& where : {std::string("/"), dir, lost.path() + "/"})
        EXPECT_FALSE(std::filesystem::remove(where + plain + ".OUT")) << where;  // none left, should it fail
}

TEST_F(RunReports, SaveOutputWithAnotherExtensionAndNoName) {
    v.data.set_profile_name("");
    tv::push_text("run1.txt");
    tv::push_key(tv::kbEnter);
    save_output(*w, v);
    EXPECT_EQ(w->title, dir + "run1.OUT");
    EXPECT_TRUE(std::filesystem::exists("run1.OUT"));
    EXPECT_FALSE(std::filesystem::exists("run1.txt"));
}

TEST_F(RunReports, OverwriteQuestion) {
    test::write_file("CAR.OUT", "old");
    // No, then Cancel in the dialog: nothing written.
    type({tv::kbEnter, 'n', tv::kbEsc});
    save_output(*w, v);
    EXPECT_EQ(test::read_file("CAR.OUT"), "old");
    EXPECT_EQ(w->title, "CAR");
    // Cancel in the question.
    type({tv::kbEnter, tv::kbEsc});
    save_output(*w, v);
    EXPECT_EQ(test::read_file("CAR.OUT"), "old");
    // No, then another name that does not exist.
    type({tv::kbEnter, 'n'});
    tv::push_text("OTHER");
    tv::push_key(tv::kbEnter);
    save_output(*w, v);
    EXPECT_EQ(test::read_file("CAR.OUT"), "old");
    EXPECT_EQ(w->title, dir + "OTHER.OUT");
    // Yes.
    type({tv::kbEnter, 'y'});
    save_output(*w, v);
    EXPECT_EQ(test::read_file("CAR.OUT").size(), test::read_file("OTHER.OUT").size());
    EXPECT_EQ(w->title, dir + "CAR.OUT");
}

// A report that cannot be written (here into /proc, which takes no files even from
// root) is a message box; the title stays and the program goes on.
TEST_F(RunReports, SaveOutputThatCannotBeWritten) {
    ASSERT_TRUE(std::filesystem::is_directory("/proc/self"));
    testing::RecordingUi ui;
    tv::push_text("/proc/CAR");
    tv::push_key(tv::kbEnter);
    save_output(*w, v);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].help_ctx, hcReportWriteError);
    EXPECT_EQ(w->title, "CAR");
    EXPECT_FALSE(std::filesystem::exists("/proc/CAR.OUT"));
}

TEST_F(RunReports, PrintOutput) {
    test::FakeLp lp;
    print_output(*w, v);
    EXPECT_EQ(w->origin, tv::TPoint(0, 0));
    const std::string report = test::read_file("~KVTEMP0.OUT");
    EXPECT_EQ(frame_line(report).substr(0, 1), "\xC9");
    EXPECT_EQ(lp.args(), (std::vector<std::string>{"-t", "~KVTEMP0.OUT"}));
    EXPECT_EQ(lp.job(), dos::cp437_to_utf8(report));
    EXPECT_EQ(w->title, "CAR");

    print_output(*w, v);
    EXPECT_TRUE(std::filesystem::exists("~KVTEMP1.OUT"));
}

TEST_F(RunReports, PrintFileThatCannotBeWritten) {
    std::filesystem::create_directory("~KVTEMP0.OUT");
    test::FakeLp lp;
    testing::RecordingUi ui;
    print_output(*w, v);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_FALSE(lp.ran());
}

}  // namespace
}  // namespace kv::results
