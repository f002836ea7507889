// The application started headless in a temporary working directory that holds a
// resource file made here: a menu bar, the hint status line, an About box, a few hints
// and the start counter.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "platform/hooks.h"
#include "platform/tv/app_fixture.h"
#include "platform/tv/controls/button.h"
#include "platform/tv/controls/menus.h"
#include "platform/tv/controls/static_text.h"
#include "platform/tv/objects/dos_stream.h"
#include "platform/tv/objects/resource_file.h"
#include "platform/tv/objects/string_list.h"
#include "run/playback_hooks.h"
#include "temp_dir.h"
#include "ui/app_commands.h"
#include "ui/kestrelvane_app.h"
#include "ui/stream_views.h"

namespace kv::ui::testing {

class KestrelvaneAppTest : public tv::testing::AppTest {
public:
    void SetUp() override {
        AppTest::SetUp();
        char buf[PATH_MAX];
        ASSERT_NE(::getcwd(buf, sizeof buf), nullptr);
        saved_cwd_ = buf;
        ASSERT_EQ(::chdir(dir.path().c_str()), 0);
    }
    void TearDown() override {
        if (auto* a = dynamic_cast<TKestrelvaneApp*>(app)) a->Done();
        AppTest::TearDown();  // the application goes first
        tv::StreamError = nullptr;
        kv::hooks::install(nullptr);
        run::install_playback(nullptr);
        ASSERT_EQ(::chdir(saved_cwd_.c_str()), 0);
    }

    // KESTRELV.TVR in the working directory with this start count.
    static void write_resources(std::int16_t count, bool with_about = true) {
        register_app_types();
        tv::RegisterType(tv::RStrListMaker);
        auto* file = new tv::TResourceFile(new tv::TBufStream("KESTRELV.TVR", tv::stCreate, 1024));
        tv::TMenuBar menu(tv::TRect(0, 0, 80, 1),
                          tv::NewMenu(tv::NewSubMenu("~F~ile", 0,
                                                     tv::NewMenu(tv::NewItem("~N~ew", "", 0, cmNewProfile, 0, nullptr)),
                                                     nullptr)));
        file->Put(&menu, "MAINMENU");
        THintStatusLine status(tv::TRect(0, 0, 80, 1),
                               tv::NewStatusDef(0, 0xFFFF,
                                                tv::NewStatusKey("~F1~ Help", tv::kbF1, tv::cmHelp,
                                                                 tv::NewStatusKey("~Alt+X~ Exit", tv::kbAltX,
                                                                                  tv::cmQuit, nullptr)),
                                                nullptr));
        file->Put(&status, "STATUS");
        if (with_about) {
            tv::TDialog about(tv::TRect(20, 5, 60, 15), "About");
            about.Insert(new tv::TStaticText(tv::TRect(2, 2, 38, 4), "\x03Kestrelvane"));
            about.Insert(new tv::TButton(tv::TRect(15, 6, 25, 8), "O~K~", tv::cmOK, tv::bfDefault));
            file->Put(&about, "ABOUTBOX");
        }
        tv::TStrListMaker hints;
        hints.Put(hcDesktop, "The desktop");
        file->Put(&hints, "Strings");
        TUseCounter counter(count);
        file->Put(&counter, "USEFLAG");
        ASSERT_EQ(file->stream->status, tv::stOk);
        delete file;
    }
    static std::int16_t stored_count() {
        tv::TResourceFile file(new tv::TBufStream("KESTRELV.TVR", tv::stOpenRead, 1024));
        std::unique_ptr<TUseCounter> c(file.Get<TUseCounter>("USEFLAG"));
        return c ? c->UseCount : -999;
    }
    // The application after Init; boxes that open meanwhile are closed by the idle hook.
    TKestrelvaneApp* start_app() {
        auto* a = new TKestrelvaneApp;
        app = a;
        a->Init();
        return a;
    }
    // A command event given to the application; true when a view handled it.
    bool command(std::uint16_t c) {
        tv::TEvent e;
        e.what = tv::evCommand;
        e.message.command = c;
        app->HandleEvent(e);
        return e.what == tv::evNothing;
    }
    // The title of the modal view, "" for the application.
    static std::string top_title() {
        auto* w = dynamic_cast<tv::TWindow*>(tv::TView::theTopView);
        return w ? w->title : std::string();
    }

    test::TempDir dir;

private:
    std::string saved_cwd_;
};

}  // namespace kv::ui::testing
