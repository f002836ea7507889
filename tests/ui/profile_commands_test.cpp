// Open and Save as a user has them on Linux: file names in UTF-8, the proposal of the
// file the window came from, and a working folder deleted from another shell.
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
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

// While it lives, this thread is refused a file that its permission bits refuse it, also
// as root: the capabilities that override them leave the effective set.
class TPermissionsHold {
public:
    TPermissionsHold() {
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        ok_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~TPermissionsHold() {
        if (ok_) ::syscall(SYS_capset, &header_, saved_);
    }
    TPermissionsHold(const TPermissionsHold&) = delete;
    TPermissionsHold& operator=(const TPermissionsHold&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool ok_ = false;
};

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
        // A view answered that is still there ends the command; a box that takes the place
        // of another may have its address, not its title.
        tv::TView* answered = nullptr;
        std::string answered_title;
        proposals.clear();
        screens.clear();
        tv::set_headless_idle([&] {
            tv::TView* top = tv::TView::theTopView;
            if (top == answered && top_title() == answered_title) throw tv::testing::InputExhausted();
            answered = top;
            answered_title = top_title();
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

// A file that cannot be opened or written, deep in folders: the box gives the path's
// start up behind "..." and keeps its own words and the reason whole. The profile's box
// is 60 x 11, its text 6 lines of 55 and at most 255 characters; the report's is the
// common box, 4 lines of 35 with the name on the two in the middle.
TEST_F(ProfileCommandsTest, TheErrorBoxesStayWholeForALongPath) {
    std::string folders;
    for (char c : {'a', 'b', 'c'}) folders += std::string(70, c) + "/";
    fs::create_directories(here + folders);
    model::TVehicle v;
    v.Init("");
    for (const char* name : {"LOCKED.PRO", "CAR.PRO", "RUN.OUT"}) {
        v.write_profile(here + folders + name);
        fs::permissions(here + folders + name, name[0] == 'L' ? fs::perms::none : fs::perms::owner_read);
    }
    command(cmNewProfile);
    tv::set_headless_idle(tv::testing::polling_idle());  // the run looks for Escape
    command(cmRunVehicle);
    ASSERT_NE(results::run_window, nullptr);
    const TPermissionsHold permissions;

    const auto pad = [](std::string s, std::size_t width) { return s.append(width - s.size(), ' '); };
    // The profile's box: the words before the name on the first line, then the name and
    // the rest in lines of 55.
    const auto profile_box = [&](const std::string& before, const std::string& path, const std::string& after) {
        const std::size_t room = 255 - before.size() - after.size();
        const std::string rest = "..." + path.substr(path.size() - (room - 3)) + after;
        std::vector<std::string> rows{pad(before.substr(0, before.size() - 1), 55)};
        for (std::size_t at = 0; at < rest.size(); at += 55) rows.push_back(pad(rest.substr(at, 55), 55));
        return rows;
    };
    const std::string report = here + folders + "RUN.OUT", shown = "..." + report.substr(report.size() - 67);
    const struct {
        const char* what;
        std::uint16_t command;
        std::string typed;
        int x, y, width, height;  // the box's text on the screen
        std::vector<std::string> rows;
    } cases[] = {
        {"Open", cmOpenProfile, folders + "LOCKED.PRO", 13, 9, 55, 6,
         profile_box("Cannot open ", here + folders + "LOCKED.PRO", ": Permission denied")},
        {"Save", cmSaveProfile, folders + "CAR", 13, 9, 55, 6,
         profile_box("Cannot write ", here + folders + "CAR.PRO", ": Permission denied")},
        {"Save Output", results::cmSaveOutput, folders + "RUN", 23, 10, 35, 4,
         {"  Unable to write the output file  ", shown.substr(0, 35), shown.substr(35),
          "        Permission denied.         "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> last_box;
        int dialogs = 0;
        run(
            c.command,
            [&](tv::TFileDialog& d) {
                if (dialogs++ == 0) return typed(c.typed)(d);
                tv::push_key(tv::kbEsc);  // Open asks again
            },
            [&](const std::vector<std::string>& rows) {
                last_box.clear();
                for (int y = c.y; y < c.y + c.height; ++y)
                    last_box.push_back(rows[static_cast<std::size_t>(y)].substr(static_cast<std::size_t>(c.x),
                                                                              static_cast<std::size_t>(c.width)));
                tv::push_key(tv::kbEnter);  // Yes to overwriting, then OK
            });
        EXPECT_EQ(last_box, c.rows);
    }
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
