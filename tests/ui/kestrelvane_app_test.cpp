#include "ui/kestrelvane_app.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <filesystem>

#include "platform/hooks.h"
#include "platform/tv/controls/app_services.h"
#include "platform/tv/controls/button.h"
#include "platform/tv/controls/file_dialog.h"
#include "platform/tv/controls/status_line.h"
#include "platform/tv/views/desktop.h"
#include "platform/term/terminal.h"
#include "results/chronology_file.h"
#include "results/run_reports.h"
#include "results/run_window.h"
#include "run/playback.h"
#include "run/run_output.h"
#include "run/run_state.h"
#include "support/platform_fakes.h"
#include "ui/app_fixture.h"
#include "ui/app_hooks.h"
#include "ui/app_resources.h"
#include "ui/vehicle_window.h"

namespace kv::ui::testing {
namespace {

// The About box on the first three starts, and the count written back; a negative
// count counts as below 3.
TEST_F(KestrelvaneAppTest, StartCounterShowsTheAboutBoxOnTheFirstStarts) {
    struct Case {
        std::int16_t count;
        bool about;
        std::int16_t after;
    } cases[] = {{-1, true, 0}, {0, true, 1}, {2, true, 3}, {3, false, 3}, {7, false, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        write_resources(c.count);
        std::vector<std::string> seen;
        tv::set_headless_idle([&] {
            seen.push_back(top_title());
            if (seen.size() > 3) throw tv::testing::InputExhausted();
            key(tv::kbEnter);
        });
        TKestrelvaneApp* a = start_app();
        EXPECT_EQ(seen, c.about ? std::vector<std::string>{"About"} : std::vector<std::string>{});
        EXPECT_EQ(stored_count(), c.after);
        a->Done();
        delete app;
        app = nullptr;
    }
}

// Without an About box the counter still counts.
TEST_F(KestrelvaneAppTest, MissingAboutBoxShowsNothing) {
    write_resources(0, false);
    start_app();
    EXPECT_EQ(stored_count(), 1);
}

TEST_F(KestrelvaneAppTest, StateAfterStartUp) {
    write_resources(3);
    run::run_parameters.time_step = 0.5_fl;
    run::run_parameters.sound_enabled = true;
    TKestrelvaneApp* a = start_app();
    EXPECT_EQ(run::run_parameters.time_step.value(), run::TRunParameters{}.time_step.value());
    EXPECT_FALSE(run::run_parameters.sound_enabled);
    EXPECT_EQ(tv::MaxHeapSize, 8192);
    for (std::uint16_t c : {cmSaveProfile, cmCloseProfile, cmRunVehicle}) EXPECT_FALSE(tv::TView::CommandEnabled(c));
    EXPECT_TRUE(tv::TView::CommandEnabled(cmRunParameters));
    EXPECT_EQ(tv::TProgram::deskTop->helpCtx, hcDesktop);
    EXPECT_EQ(static_cast<tv::TView*>(tv::TProgram::statusLine)->origin, (tv::TPoint{0, 24}));
    ASSERT_NE(hint_strings, nullptr);
    EXPECT_EQ(hint_strings->Get(hcDesktop), "The desktop");
    // The title in front of the menu bar, centred in columns 40 to 79.
    auto* title = dynamic_cast<TTitleText*>(a->First());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetBounds(), tv::TRect(40, 0, 80, 1));
    a->Redraw();
    EXPECT_EQ(row(0).substr(40), "       Kestrelvane for DOS v3.0f        ");
    // The clipboard: hidden, in the desktop, without undo.
    ASSERT_NE(a->clip_window, nullptr);
    EXPECT_EQ(a->clip_window->owner, tv::TProgram::deskTop);
    EXPECT_FALSE(a->clip_window->GetState(tv::sfVisible));
    EXPECT_EQ(tv::Clipboard, a->clip_window->editor);
    EXPECT_FALSE(tv::Clipboard->text.can_undo);
}

// Save, Close and Run are enabled while a vehicle window exists, whichever way the
// last one closes.
TEST_F(KestrelvaneAppTest, NewAndCloseEnableAndDisableTheProfileCommands) {
    write_resources(3);
    TKestrelvaneApp* a = start_app();
    auto enabled = [] {
        return tv::TView::CommandEnabled(cmSaveProfile) && tv::TView::CommandEnabled(cmCloseProfile) &&
               tv::TView::CommandEnabled(cmRunVehicle);
    };
    EXPECT_TRUE(command(cmNewProfile));
    EXPECT_TRUE(command(cmNewProfile));
    EXPECT_TRUE(enabled());
    TVehicleDialog* front = find_vehicle_window(a);
    EXPECT_TRUE(command(cmCloseProfile));
    EXPECT_NE(find_vehicle_window(a), front);
    EXPECT_TRUE(enabled());
    // The last one through its close box.
    tv::TEvent e;
    e.what = tv::evCommand;
    e.message.command = tv::cmClose;
    find_vehicle_window(a)->HandleEvent(e);
    EXPECT_EQ(find_vehicle_window(a), nullptr);
    EXPECT_FALSE(tv::TView::CommandEnabled(cmSaveProfile));
    EXPECT_FALSE(tv::TView::CommandEnabled(cmCloseProfile));
    EXPECT_FALSE(tv::TView::CommandEnabled(cmRunVehicle));
    // No window is left for Alt+F3, F5 and F6.
    EXPECT_FALSE(tv::TView::CommandEnabled(tv::cmClose));
    EXPECT_FALSE(tv::TView::CommandEnabled(tv::cmZoom));
}

// The Vehicle menu's commands are enabled only while a vehicle window is the front
// window and Save Output and Print only while a run window is; Save, Close and Run while
// any vehicle window exists. A dialog run over the front window changes none of them.
TEST_F(KestrelvaneAppTest, WindowCommandsFollowTheFrontWindow) {
    write_resources(3);
    TKestrelvaneApp* a = start_app();
    // One letter per group: the group's letter when all of it is enabled, '-' when none.
    auto commands = [] {
        auto group = [](char letter, std::initializer_list<std::uint16_t> cs) {
            int on = 0;
            for (std::uint16_t c : cs) on += tv::TView::CommandEnabled(c) ? 1 : 0;
            return on == 0 ? '-' : on == static_cast<int>(cs.size()) ? letter : '?';
        };
        return std::string{group('v', {cmConditions, cmChassis, cmTransmission, cmTires, cmDriverOptions, cmEngine,
                                        cmAdvancedOptions}),
                           group('r', {results::cmPrintOutput, results::cmSaveOutput}), group('p', {cmSaveProfile, cmCloseProfile, cmRunVehicle})};
    };
    auto front = [] { return static_cast<tv::TGroup*>(tv::TProgram::deskTop)->current; };

    EXPECT_EQ(commands(), "---");
    EXPECT_TRUE(command(cmNewProfile));
    TVehicleDialog* first = find_vehicle_window(a);
    EXPECT_EQ(commands(), "v-p");
    tv::set_headless_idle(tv::testing::polling_idle());  // the run looks for Escape between its events
    EXPECT_TRUE(command(cmRunVehicle));
    tv::set_headless_idle([] { throw tv::testing::InputExhausted(); });
    tv::TView* run_window = front();
    ASSERT_NE(run_window, first);
    EXPECT_EQ(commands(), "-rp");
    first->Select();
    EXPECT_EQ(commands(), "v-p");
    run_window->Select();
    EXPECT_EQ(commands(), "-rp");
    EXPECT_TRUE(command(cmNewProfile));
    EXPECT_EQ(commands(), "v-p");
    EXPECT_TRUE(command(cmCloseProfile));  // the second: the run window is in front again
    EXPECT_EQ(front(), run_window);
    EXPECT_EQ(commands(), "-rp");
    EXPECT_TRUE(command(tv::cmClose));
    EXPECT_EQ(front(), first);
    EXPECT_EQ(commands(), "v-p");

    // A dialog over the window leaves its commands, and its buttons, as they are.
    std::string during;
    bool buttons_enabled = true;
    tv::set_headless_idle([&] {
        during = commands();
        for (tv::TView* p : first->Subviews())
            if (dynamic_cast<tv::TButton*>(p) != nullptr && p->GetState(tv::sfDisabled)) buttons_enabled = false;
        key(tv::kbEsc);
    });
    a->ExecuteDialog(new tv::TDialog(tv::TRect(10, 5, 40, 15), "Over"), nullptr);
    EXPECT_EQ(during, "v-p");
    EXPECT_TRUE(buttons_enabled);
    EXPECT_EQ(commands(), "v-p");

    EXPECT_TRUE(command(cmCloseProfile));
    EXPECT_EQ(commands(), "---");
}

// Save proposes the stored profile name in the working directory; a directory that a
// profile carries in that name is not followed.
TEST_F(KestrelvaneAppTest, SaveProposesTheStoredNameWithoutItsDirectory) {
    write_resources(3);
    TKestrelvaneApp* a = start_app();
    tv::TEvent e;
    e.what = tv::evCommand;
    e.message.command = cmNewProfile;
    a->HandleEvent(e);
    struct Case {
        const char* stored;
        const char* proposed;
    } cases[] = {{"CAR.PRO", "CAR.PRO"}, {"../EVIL.PRO", "EVIL.PRO"}, {"/tmp/X.PRO", "X.PRO"}, {"..", "*.pro"},
                 {"", "*.pro"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        find_vehicle_window(a)->VehilceObj->data.set_profile_name(c.stored);
        std::string proposed, directory;
        tv::set_headless_idle([&] {
            if (auto* d = dynamic_cast<tv::TFileDialog*>(tv::TView::theTopView)) {
                proposed = d->fileName->data;
                directory = d->directory;
            }
            key(tv::kbEsc);
        });
        e.what = tv::evCommand;
        e.message.command = cmSaveProfile;
        a->HandleEvent(e);
        EXPECT_EQ(proposed, c.proposed);
        EXPECT_EQ(directory, dir.path().string() + "/");
    }
}

// Right presses and presses of both buttons never reach a view; Ctrl+F8 shows the
// memory report wherever the event is read.
TEST_F(KestrelvaneAppTest, EventFilters) {
    write_resources(1);
    tv::set_headless_idle([&] { key(tv::kbEnter); });  // the About box
    TKestrelvaneApp* a = start_app();
    tv::TEvent e;
    for (int buttons : {tv::mbRightButton | 0, tv::mbLeftButton | tv::mbRightButton}) {
        tv::push_mouse(tv::evMouseDown, static_cast<std::uint8_t>(buttons), {5, 5});
        a->GetEvent(e);
        EXPECT_EQ(e.what, tv::evNothing);
    }
    tv::push_mouse(tv::evMouseUp, 0, {5, 5});
    a->GetEvent(e);
    EXPECT_EQ(e.what, tv::evMouseUp);
    tv::push_mouse(tv::evMouseDown, tv::mbLeftButton, {5, 5});
    a->GetEvent(e);
    EXPECT_EQ(e.what, tv::evMouseDown);

    std::string report;
    tv::set_headless_idle([&] {
        if (top_title() == "Information") report = row(13) + "|" + row(14);
        key(tv::kbEnter);
    });
    key(tv::kbCtrlF8);
    a->GetEvent(e);
    EXPECT_EQ(e.what, tv::evNothing);
    EXPECT_NE(report.find("Maxavail+ FreelistBytes = "), std::string::npos) << report;
    EXPECT_NE(report.find("UseCount = 2"), std::string::npos) << report;
}

// A resource file that is missing or damaged ends the program with the stream error
// before anything else, on the standard error and followed by the line that names the
// file and its folder; the exit code is the error's number.
TEST_F(KestrelvaneAppTest, UnusableResourceFileEndsTheProgram) {
    struct Case {
        const char* content;  // nullptr: no file
        int exit_code;
        const char* error;
    } cases[] = {
        {nullptr, 2, "Error: Cannot initialize stream.\r\n"},
        {"KVRE", 3, "Error: Read beyond end of stream.\r\n"},
        {"This is no resource file, only text.", 1, "Error: Stream access error.\r\n"},
    };
    const std::string out = dir.file("stdout.txt"), err = dir.file("stderr.txt");
    const std::string advice = "The resource file KESTRELV.TVR in " + std::filesystem::canonical(dir.path()).string() +
                               " is missing, unreadable or damaged: restore it in that folder.\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exit_code);
        std::filesystem::remove("KESTRELV.TVR");
        if (c.content != nullptr) test::write_file("KESTRELV.TVR", c.content);
        EXPECT_EXIT(
            {
                if (std::freopen(out.c_str(), "w", stdout) == nullptr) std::_Exit(99);
                if (std::freopen(err.c_str(), "w", stderr) == nullptr) std::_Exit(99);
                TKestrelvaneApp a;
                a.Init();
            },
            ::testing::ExitedWithCode(c.exit_code), "");
        EXPECT_EQ(test::read_file(err), c.error + advice);
        EXPECT_EQ(test::read_file(out), "");
    }
}

// The first frame shown holds the status line's hint already: with the About box of the
// first starts and without it.
TEST_F(KestrelvaneAppTest, TheFirstFrameShowsTheHint) {
    for (std::int16_t count : {0, 3}) {
        SCOPED_TRACE(count);
        write_resources(count);
        kv::test::TScriptedTerminal terminal;
        std::vector<std::string> frames;
        terminal.on_show = [&] { frames.push_back(row(24)); };
        terminal.type_at(0, count < 3 ? U"\r\x1bx" : U"\x1bx");  // OK, Alt+X
        TKestrelvaneApp* a = start_app();
        a->Run();
        ASSERT_FALSE(frames.empty());
        EXPECT_NE(frames.front().find("\xB3 The desktop"), std::string::npos) << frames.front();
        a->Done();
        delete app;
        app = nullptr;
    }
}

// An application that goes leaves nothing pointing into it or its views, so that the
// next one in the process starts clean and repaints only its own screen.
TEST_F(KestrelvaneAppTest, AnApplicationThatGoesLeavesNothingBehind) {
    write_resources(3);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        TKestrelvaneApp* a = start_app();
        ASSERT_NE(tv::title_view(), nullptr);
        EXPECT_TRUE(command(cmNewProfile));
        tv::set_headless_idle(tv::testing::polling_idle());  // the run looks for Escape between its events
        EXPECT_TRUE(command(cmRunVehicle));
        tv::set_headless_idle([] { throw tv::testing::InputExhausted(); });
        ASSERT_NE(results::run_window, nullptr);
        EXPECT_NE(results::chronology.device(), nullptr);
        EXPECT_NE(run::run_outputs.time_slip_window, nullptr);
        tv::repaint_screen();
        EXPECT_EQ(row(0).substr(40), "       Kestrelvane for DOS v3.0f        ");
        a->Done();
        delete app;
        app = nullptr;

        EXPECT_EQ(tv::title_view(), nullptr);
        EXPECT_EQ(results::run_window, nullptr);
        EXPECT_EQ(results::chronology.device(), nullptr);
        EXPECT_EQ(run::run_outputs.chronology, nullptr);
        EXPECT_EQ(run::run_outputs.time_slip_window, nullptr);
        EXPECT_EQ(run::run_outputs.acceleration_data_window, nullptr);
        EXPECT_EQ(run::run_outputs.run_status_text, nullptr);
        EXPECT_EQ(tv::Clipboard, nullptr);
        EXPECT_EQ(hint_strings, nullptr);
        EXPECT_EQ(cascade_counter, 0);
        EXPECT_EQ(tv::TProgram::application, nullptr);
        EXPECT_EQ(tv::TProgram::deskTop, nullptr);
        EXPECT_EQ(tv::TProgram::statusLine, nullptr);
        EXPECT_EQ(tv::TProgram::menuBar, nullptr);
        EXPECT_EQ(tv::TView::theTopView, nullptr);
        EXPECT_EQ(tv::EventRoot, nullptr);
        EXPECT_EQ(dynamic_cast<TAppHooks*>(&kv::hooks::ui()), nullptr);
        EXPECT_NE(&run::playback(), &run::real_time_playback());
        tv::screen().clear();
        tv::repaint_screen();
        EXPECT_EQ(row(0), std::string(80, ' '));
    }
}

// An application deleted without Done leaves no clean-up behind for a signal: its print
// files stay, as nothing runs its Done any more.
TEST_F(KestrelvaneAppTest, ASignalAfterTheApplicationWentEndsTheProgramOnly) {
    write_resources(3);
    test::write_file(dir.file("~KVTEMP0.OUT"), "x");
    EXPECT_EXIT(
        {
            start_app();
            delete app;
            app = nullptr;
            tv::catch_end_signals();
            std::raise(SIGTERM);
            tv::end_if_signalled();
            std::_Exit(99);
        },
        ::testing::KilledBySignal(SIGTERM), "");
    EXPECT_TRUE(std::filesystem::exists(dir.file("~KVTEMP0.OUT")));
}

// A signal that ends the program runs the exit's clean-up at the next look at the input,
// not in its handler: the print files go, and the program ends with that signal.
TEST_F(KestrelvaneAppTest, SignalsThatEndTheProgramDeleteTheTemporaryFilesFirst) {
    write_resources(3);
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
        SCOPED_TRACE(sig);
        test::write_file(dir.file("~KVTEMP0.OUT"), "x");
        EXPECT_EXIT(
            {
                const rlimit no_core{};  // SIGQUIT leaves no core file
                ::setrlimit(RLIMIT_CORE, &no_core);
                start_app();
                kv::test::TScriptedTerminal terminal;
                tv::catch_end_signals();
                std::raise(sig);
                if (!std::filesystem::exists("~KVTEMP0.OUT")) std::_Exit(98);
                tv::TEvent e;
                app->GetEvent(e);
                std::_Exit(99);
            },
            ::testing::KilledBySignal(sig), "");
        EXPECT_FALSE(std::filesystem::exists(dir.file("~KVTEMP0.OUT")));
    }
}

}  // namespace
}  // namespace kv::ui::testing

