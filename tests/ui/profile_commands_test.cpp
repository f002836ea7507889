// Open and Save as a user has them on Linux: file names in UTF-8, the proposal of the
// file the window came from, and a working folder deleted from another shell.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/tv/controls/file_dialog.h"
#include "results/run_reports.h"
#include "results/run_window.h"
#include "support/lost_working_folder.h"
#include "ui/app_fixture.h"
#include "ui/vehicle_window.h"

namespace kv::ui::testing {
namespace {

namespace fs = std::filesystem;

class ProfileCommandsTest : public KestrelvaneAppTest {
public:
    void SetUp() override {
        KestrelvaneAppTest::SetUp();
        write_resources(3);
        a = start_app();
        here = fs::canonical(dir.path()).string() + "/";
    }
    void command(std::uint16_t c) {
        tv::TEvent e;
        e.what = tv::evCommand;
        e.message.command = c;
        a->HandleEvent(e);
    }
    // Runs the command while on_dialog answers each file dialog and on_box each box
    // (given the screen's rows); what the dialogs of the command proposed is kept in
    // proposals, and the screen each time a dialog is to answer in screens.
    void run(std::uint16_t c, std::function<void(tv::TFileDialog&)> on_dialog,
             std::function<void(const std::vector<std::string>&)> on_box) {
        tv::TView* answered = nullptr;
        proposals.clear();
        screens.clear();
        tv::set_headless_idle([&] {
            tv::TView* top = tv::TView::theTopView;
            if (top == answered) throw tv::testing::InputExhausted();
            answered = top;
            if (auto* d = dynamic_cast<tv::TFileDialog*>(top)) {
                proposals.push_back(d->fileName->data);
                std::string screen;
                for (int y = 0; y < 25; ++y) screen += row(y) + "|";
                screens.push_back(screen);
                on_dialog(*d);
            } else {
                std::vector<std::string> rows;
                for (int y = 0; y < 25; ++y) rows.push_back(row(y));
                on_box(rows);
            }
        });
        command(c);
        tv::set_headless_idle([] { throw tv::testing::InputExhausted(); });
    }
    // A dialog answered with a name typed over its proposal; a box that must not come.
    static std::function<void(tv::TFileDialog&)> typed(std::string name) {
        return [name](tv::TFileDialog&) {
            tv::push_text(name);
            tv::push_key(tv::kbEnter);
        };
    }
    static void no_box(const std::vector<std::string>&) { FAIL() << "a box"; }
    // Save with a plain name in a working folder that is gone: one box, which says so,
    // then Escape in the dialog; no file of that name in any of the folders.
    void refused_plain_save(const std::vector<std::string>& folders) {
        const std::string plain = "KVGONE" + std::to_string(::getpid());
        std::vector<std::vector<std::string>> boxes;
        int dialogs = 0;
        run(
            cmSaveProfile,
            [&](tv::TFileDialog& d) {
                if (dialogs++ == 0) return typed(plain)(d);
                tv::push_key(tv::kbEsc);
            },
            [&](const std::vector<std::string>& rows) {
                boxes.push_back(rows);
                tv::push_key(tv::kbEnter);
            });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(shows(boxes[0], "The working folder no longer"));
        for (const std::string& where : folders)
            EXPECT_FALSE(fs::remove(where + plain + ".PRO")) << where;  // and none left behind, should it fail
    }
    static std::vector<std::string> profiles_in(const std::string& folder) {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().extension() == ".PRO") out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    static bool shows(const std::vector<std::string>& rows, const std::string& text) {
        for (const auto& r : rows)
            if (r.find(text) != std::string::npos) return true;
        return false;
    }

    TKestrelvaneApp* a = nullptr;
    std::string here;  // the working folder, as the system names it, with "/"
    std::vector<std::string> proposals, screens;
};

// Saved under a name longer than the record holds, the next Save proposes that file,
// whole: Enter and Yes write it again, and no second file appears.
TEST_F(ProfileCommandsTest, ASecondSaveAfterALongNameGoesToTheSameFile) {
    command(cmNewProfile);
    run(cmSaveProfile, typed("averyverylongprofilename"), no_box);
    TVehicleDialog* w = find_vehicle_window(a);
    EXPECT_EQ(w->title, here + "averyverylongprofilename.PRO");
    EXPECT_EQ(w->VehilceObj->data.profile_name(), "averyverylongpro.PRO");  // 20 characters, as the format holds it

    bool asked = false;
    run(
        cmSaveProfile, [](tv::TFileDialog&) { tv::push_key(tv::kbEnter); },
        [&](const std::vector<std::string>& rows) {
            asked = shows(rows, "Already exists.");
            tv::push_key(tv::kbEnter);  // Yes
        });
    EXPECT_TRUE(asked);
    EXPECT_EQ(proposals.back(), here + "averyverylongprofilename.PRO");
    EXPECT_EQ(profiles_in(here), std::vector<std::string>{"averyverylongprofilename.PRO"});
    EXPECT_EQ(w->VehilceObj->data.profile_name(), "averyverylongpro.PRO");
}

// Saved again under a path too long for the overwrite question, the path gives up its
// start: the box shows "..." and the end of the path, the file name, on four lines of 35,
// the question whole after it.
TEST_F(ProfileCommandsTest, TheOverwriteQuestionStaysWholeForALongPath) {
    std::string folders;
    for (int i = 0; i < 4; ++i) folders += "a_rather_long_folder_name_" + std::to_string(i) + "/";
    fs::create_directories(here + folders);
    command(cmNewProfile);
    run(cmSaveProfile, typed(folders + "CAR"), no_box);
    const std::string path = here + folders + "CAR.PRO";
    ASSERT_TRUE(fs::exists(path));

    std::vector<std::string> box;
    run(
        cmSaveProfile, [](tv::TFileDialog&) { tv::push_key(tv::kbEnter); },
        [&](const std::vector<std::string>& rows) {
            for (int y = 10; y < 14; ++y) box.push_back(rows[static_cast<std::size_t>(y)].substr(23, 35));
            tv::push_key(tv::kbEnter);  // Yes
        });
    const std::string shown = "..." + path.substr(path.size() - 110);
    const std::vector<std::string> expected = {shown.substr(0, 35), shown.substr(35, 35), shown.substr(70, 35),
                                               shown.substr(105) + " Already exists.  Overwite?"};
    EXPECT_EQ(box, expected);
}

// After Open the proposal is the file opened, not the name stored in it; Save Output of
// its run proposes the same base name, whole.
TEST_F(ProfileCommandsTest, AfterOpenSaveProposesTheFileOpened) {
    fs::create_directory(here + "cars");
    model::TVehicle v;
    v.Init("");
    v.data.set_profile_name("STORED.PRO");
    v.write_profile(here + "cars/TRACKDAY2024.PRO");
    run(cmOpenProfile, typed("cars/TRACKDAY2024.PRO"), no_box);
    ASSERT_NE(find_vehicle_window(a), nullptr);
    run(cmSaveProfile, [](tv::TFileDialog&) { tv::push_key(tv::kbEsc); }, no_box);
    EXPECT_EQ(proposals.back(), here + "cars/TRACKDAY2024.PRO");

    tv::set_headless_idle(tv::testing::polling_idle());  // the run looks for Escape
    command(cmRunVehicle);
    ASSERT_NE(results::run_window, nullptr);
    run(results::cmSaveOutput, [](tv::TFileDialog&) { tv::push_key(tv::kbEsc); }, no_box);
    EXPECT_EQ(proposals.back(), "TRACKDAY2024.OUT");
}

// A name typed in the code page opens the file whose name is its UTF-8, and a save
// typed so makes a file whose name is UTF-8; title and record keep the code page.
TEST_F(ProfileCommandsTest, NamesTypedInTheCodePageAreUtf8OnDisk) {
    model::TVehicle v;
    v.Init("");
    test::write_file(here + "Über.PRO", std::string(v.data.bytes.begin(), v.data.bytes.end()));  // UTF-8
    run(cmOpenProfile, typed("\x9A" "ber.PRO"), no_box);  // the keyboard's Ü in the code page
    TVehicleDialog* w = find_vehicle_window(a);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title, here + "\x9A" "ber.PRO");
    run(cmSaveProfile, typed("\x99l"), no_box);  // Öl
    EXPECT_EQ(w->title, here + "\x99l.PRO");
    EXPECT_EQ(w->VehilceObj->data.profile_name(), "\x99l.PRO");
    EXPECT_TRUE(fs::exists(here + "Öl.PRO"));
    EXPECT_FALSE(fs::exists(here + "\x99l.PRO"));
}

// The working folder deleted from another shell: Save with a plain name writes nothing
// anywhere and says why; the dialog lists no other folder; an absolute name is saved.
TEST_F(ProfileCommandsTest, SaveWithTheWorkingFolderDeleted) {
    command(cmNewProfile);
    test::TLostWorkingFolder lost;
    ASSERT_TRUE(lost.ok());
    refused_plain_save({"/", here, lost.path() + "/"});
    ASSERT_FALSE(screens.empty());  // the info pane says why the list is empty
    EXPECT_NE(screens[0].find("The working folder no longer exists."), std::string::npos) << screens[0];
    EXPECT_EQ(screens[0].find("/*.pro"), std::string::npos) << screens[0];
    TVehicleDialog* w = find_vehicle_window(a);
    EXPECT_EQ(w->title, "");

    run(cmSaveProfile, typed(here + "ABS"), no_box);
    EXPECT_EQ(w->title, here + "ABS.PRO");
    EXPECT_EQ(fs::file_size(here + "ABS.PRO"), 2048u);
}

// A profile opened in the working folder, the folder then deleted: F2 proposes that
// file, and a plain name is refused with the same box.
TEST_F(ProfileCommandsTest, SaveAfterTheFolderOfTheProfileWasDeleted) {
    const std::string folder = here + "gone";
    fs::create_directory(folder);
    model::TVehicle v;
    v.Init("");
    v.write_profile(folder + "/CAR.PRO");
    ASSERT_EQ(::chdir(folder.c_str()), 0);
    run(cmOpenProfile, typed("CAR.PRO"), no_box);
    ASSERT_NE(find_vehicle_window(a), nullptr);
    fs::remove_all(folder);
    refused_plain_save({"/", here, folder + "/"});
    EXPECT_EQ(proposals.front(), folder + "/CAR.PRO");
    ASSERT_EQ(::chdir(here.c_str()), 0);
}

}  // namespace
}  // namespace kv::ui::testing
