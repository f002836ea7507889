#include "platform/tv/controls/program.h"

#include <gtest/gtest.h>

#include "platform/tv/app_fixture.h"
#include "platform/tv/controls/button.h"
#include "platform/tv/views/window.h"

namespace kv::tv::testing {
namespace {

constexpr std::uint16_t cmFindMine = 1000;

// A window that answers the search broadcast, as the program's own windows do.
class TAnswering : public TWindow {
public:
    using TWindow::TWindow;
    void HandleEvent(TEvent& event) override {
        TWindow::HandleEvent(event);
        if ((event.what == evBroadcast || event.what == evCommand) && event.message.command == cmFindMine)
            ClearEvent(event);
    }
};

using ProgramTest = AppTest;

TEST_F(ProgramTest, BroadcastSearchIsAnsweredByTheFrontWindow) {
    start();
    auto* plain = new TWindow(TRect(20, 0, 50, 8), "plain", 3);
    auto* w1 = new TAnswering(TRect(0, 0, 30, 10), "one", 1);
    auto* w2 = new TAnswering(TRect(5, 5, 35, 15), "two", 2);
    EXPECT_EQ(Message(desk(), evBroadcast, cmFindMine, nullptr), nullptr);
    app->InsertWindow(w1);
    app->InsertWindow(w2);
    app->InsertWindow(plain);  // in front, but it does not answer
    EXPECT_EQ(Message(desk(), evBroadcast, cmFindMine, nullptr), w2);
    EXPECT_EQ(Message(app, evBroadcast, cmFindMine, nullptr), w2);
    w1->Select();  // to the front
    EXPECT_EQ(Message(desk(), evBroadcast, cmFindMine, nullptr), w1);
    // Alt+2 brings the other one back by its number
    TEvent e;
    e.what = evKeyDown;
    e.keyDown.keyCode = kbAlt2;
    app->HandleEvent(e);
    EXPECT_EQ(e.what, evNothing);
    EXPECT_EQ(Message(desk(), evBroadcast, cmFindMine, nullptr), w2);
    EXPECT_EQ(desk()->current, w2);
    delete w2;
    EXPECT_EQ(Message(desk(), evBroadcast, cmFindMine, nullptr), w1);
}

// A window whose close box asks the program to close the front window of its kind: the
// program disposes of the window from inside the window's own event handling, and the
// framework touches nothing of it afterwards (the window itself must not either: it
// clears the event before it sends the message).
TEST_F(ProgramTest, CloseBoxHandedToTheProgramDisposesOfTheWindowItCameFrom) {
    constexpr std::uint16_t cmCloseMine = 154;
    struct TMine : TDialog {
        TMine(const TRect& r) : TDialog(r, "mine") {}
        void HandleEvent(TEvent& event) override {
            if ((event.what == evBroadcast || event.what == evCommand) && event.message.command == cmFindMine)
                ClearEvent(event);
            if (event.what == evCommand && event.message.command == cmClose) {
                TView* top = TopView();
                event.what = evNothing;  // nothing of this window may be touched after the message
                Message(top, evCommand, cmCloseMine, this);
                return;
            }
            TDialog::HandleEvent(event);
        }
    };
    struct TCloser : TProgram {
        void HandleEvent(TEvent& event) override {
            TProgram::HandleEvent(event);
            if (event.what == evCommand && event.message.command == cmCloseMine) {
                delete Message(deskTop, evBroadcast, cmFindMine, nullptr);
                ClearEvent(event);
            }
        }
    };
    start(new TCloser);
    auto* back = new TMine(TRect(0, 0, 30, 10));
    auto* front = new TMine(TRect(10, 5, 40, 15));
    app->InsertWindow(back);
    app->InsertWindow(front);
    int step = 0;
    set_headless_idle([&] {
        switch (step++) {
        case 0: click(TPoint{13, 6}); break;  // the front window's close icon
        case 1:
            EXPECT_EQ(Message(desk(), evBroadcast, cmFindMine, nullptr), back);
            EXPECT_EQ(desk()->current, back);
            click(TPoint{3, 1});
            break;
        case 2:
            EXPECT_EQ(Message(desk(), evBroadcast, cmFindMine, nullptr), nullptr);
            key(kbAltX);
            break;
        default: throw InputExhausted();
        }
    });
    app->Run();
    EXPECT_EQ(step, 3);
}

TEST_F(ProgramTest, DisabledCommandsAreFlaggedAndTheChangeIsBroadcastWhenIdle) {
    start();
    // command numbers above 255 cannot be disabled
    TView::DisableCommands({153, 154, 159, 1000});
    EXPECT_FALSE(TView::CommandEnabled(153));
    EXPECT_FALSE(TView::CommandEnabled(159));
    EXPECT_TRUE(TView::CommandEnabled(1000));
    EXPECT_TRUE(TView::commandSetChanged);
    struct TWatcher : TView {
        TWatcher() : TView(TRect(0, 0, 1, 1)) { eventMask |= evBroadcast; }
        void HandleEvent(TEvent& e) override {
            if (e.what == evBroadcast && e.message.command == cmCommandSetChanged) ++seen;
        }
        int seen = 0;
    };
    auto* w = new TWatcher;
    desk()->Insert(w);
    app->Idle();
    EXPECT_EQ(w->seen, 1);
    app->Idle();
    EXPECT_EQ(w->seen, 1);
    TView::EnableCommands({153});
    TView::EnableCommands({153});
    app->Idle();
    EXPECT_EQ(w->seen, 2);
}

// ExecuteDialog: ValidView, SetData, the modal run, GetData unless cancelled, dispose.
TEST_F(ProgramTest, ExecuteDialogCallsInOrder) {
    struct Case {
        std::uint16_t end;
        std::vector<std::string> expect;
    };
    const Case cases[] = {
        {cmOK, {"Valid dialog 0", "SetData dialog", "Execute dialog", "Valid dialog 10", "GetData dialog", "~dialog"}},
        {cmCancel, {"Valid dialog 0", "SetData dialog", "Execute dialog", "Valid dialog 11", "~dialog"}},
    };
    for (const auto& k : cases) {
        SetUp();
        start();
        TLog log;
        auto* d = new TLogDialog(TRect(0, 0, 20, 8), &log);
        TEvent e;
        e.what = evCommand;
        e.message.command = k.end;
        app->PutEvent(e);
        std::uint8_t rec[1] = {};
        EXPECT_EQ(app->ExecuteDialog(d, rec), k.end);
        EXPECT_EQ(log.lines, k.expect);
        TearDown();
    }
}

// A program that lowers the heap limit at start-up still gets its windows: memory is
// never reported short.
TEST_F(ProgramTest, LowHeapLimitRefusesNoWindow) {
    const std::uint16_t saved = MaxHeapSize;
    MaxHeapSize = 8192;
    start();
    EXPECT_FALSE(LowMemory());
    auto* w = new TWindow(TRect(0, 0, 20, 8), "W", 1);
    EXPECT_EQ(app->InsertWindow(w), w);
    EXPECT_EQ(w->owner, desk());
    MaxHeapSize = saved;
}

TEST_F(ProgramTest, ValidViewDisposesOfAnInvalidView) {
    start();
    TLog log;
    struct TRefusing : TLogDialog {
        using TLogDialog::TLogDialog;
        bool Valid(std::uint16_t) override { return false; }
    };
    std::uint8_t rec[1] = {};
    EXPECT_EQ(app->ExecuteDialog(new TRefusing(TRect(0, 0, 20, 8), &log), rec), cmCancel);
    EXPECT_EQ(log.lines, std::vector<std::string>{"~dialog"});
    EXPECT_EQ(app->InsertWindow(nullptr), nullptr);
}

TEST_F(ProgramTest, HelpContextFollowsTheFocusChainDown) {
    start();
    desk()->helpCtx = 1100;
    EXPECT_EQ(app->GetHelpCtx(), 1100);
    auto* w = new TWindow(TRect(0, 0, 30, 10), "W", 1);
    w->helpCtx = 1101;
    auto* f = new TField(TRect(2, 2, 10, 3), "f");
    w->Insert(f);
    desk()->Insert(w);
    EXPECT_EQ(app->GetHelpCtx(), 1101);
    f->helpCtx = 1021;
    EXPECT_EQ(app->GetHelpCtx(), 1021);
    EXPECT_EQ(f->TopView(), app);
}

TEST_F(ProgramTest, PaletteMapsThroughTheOwnersToTheApplication) {
    start();
    auto* win = new TWindow(TRect(0, 0, 30, 10), "W", 1);
    auto* dlg = new TDialog(TRect(30, 0, 60, 10), "D");
    auto* in_win = new TView(TRect(1, 1, 5, 2));
    auto* in_dlg = new TView(TRect(1, 1, 5, 2));
    win->Insert(in_win);
    dlg->Insert(in_dlg);
    desk()->Insert(win);
    desk()->Insert(dlg);
    struct Case {
        int palette;
        std::uint8_t window1, dialog1, dialog_frame_active, background;
    };
    // colour 1 of a plain view: the window's passive frame, the dialog's interior
    const Case cases[] = {
        {apColor, 0x17, 0x70, 0x7F, 0x71},
        {apBlackWhite, 0x07, 0x70, 0x7F, 0x70},
        {apMonochrome, 0x07, 0x70, 0x70, 0x70},
    };
    for (const auto& k : cases) {
        TProgram::appPalette = k.palette;
        EXPECT_EQ(in_win->GetColor(1), k.window1) << k.palette;
        EXPECT_EQ(in_dlg->GetColor(1), k.dialog1) << k.palette;
        EXPECT_EQ(dlg->frame->GetColor(3), k.dialog_frame_active) << k.palette;
        EXPECT_EQ(static_cast<TDeskTop*>(desk())->background->GetColor(1), k.background) << k.palette;
    }
    TProgram::appPalette = apColor;
    EXPECT_EQ(in_dlg->GetColor(0x0201), 0x7F70);  // interior, active frame
    EXPECT_EQ(in_dlg->GetColor(40), ErrorAttr);  // beyond the dialog's 32 entries
    EXPECT_EQ(in_dlg->GetColor(0), ErrorAttr);
    // the help window's entries
    EXPECT_EQ(ColorAppPalette()[128], 0x37);
    EXPECT_EQ(ColorAppPalette()[135], 0x1E);
    EXPECT_EQ(ColorAppPalette().size(), 135);
}

TEST_F(ProgramTest, ScreenModeChoosesThePalette) {
    screen().screen_mode = smMono;
    app = new TProgram;
    EXPECT_EQ(TProgram::appPalette, apMonochrome);
    EXPECT_EQ(ShadowSize, (TPoint{0, 0}));
    delete app;
    screen().screen_mode = smBW80;
    app = new TProgram;
    EXPECT_EQ(TProgram::appPalette, apBlackWhite);
    delete app;
    screen().screen_mode = smCO80;
    app = new TProgram;
    EXPECT_EQ(TProgram::appPalette, apColor);
    EXPECT_EQ(ShadowSize, (TPoint{2, 1}));
}

TEST_F(ProgramTest, RunEndsOnQuitFromTheStatusLineKey) {
    start();
    key('a');
    key(kbAltX);
    app->Run();
    SUCCEED();
}

}  // namespace
}  // namespace kv::tv::testing

namespace kv::tv::testing {
namespace {

// With no input waiting, the loop hands the modal view idle events after the idle work.
TEST_F(ProgramTest, ModalViewGetsIdleEventsWhileNoInputWaits) {
    start();
    struct TIdleCounter : TDialog {
        TIdleCounter() : TDialog(TRect(0, 0, 20, 6), "") {}
        void HandleEvent(TEvent& e) override {
            if (e.what == evNothing) ++idle;
            TDialog::HandleEvent(e);
        }
        int idle = 0;
    };
    auto* d = new TIdleCounter;
    int waits = 0;
    set_headless_idle([&] {
        if (++waits == 3) push_key(kbEsc);
    });
    EXPECT_EQ(desk()->ExecView(d), cmCancel);
    EXPECT_EQ(d->idle, 2);
    delete d;
}

}  // namespace
}  // namespace kv::tv::testing

namespace kv::tv::testing {
namespace {

// The program's own GetEvent is the source of every loop: dialogs, nested modal views
// and menus read through it, so its filters hold everywhere.
// The commands of buttons and status-line keys come back through the program's GetEvent,
// where a program can take the help command before any view sees it.
TEST_F(ProgramTest, ButtonAndStatusKeyCommandsPassThroughTheProgramsGetEvent) {
    struct THelpTaking : TProgram {
        void InitStatusLine() override {
            TRect r = GetExtent();
            r.a.y = r.b.y - 1;
            statusLine = new TStatusLine(r, NewStatusDef(0, 0xFFFF, NewStatusKey("~F1~ Help", kbF1, cmHelp, nullptr), nullptr));
        }
        void GetEvent(TEvent& e) override {
            TProgram::GetEvent(e);
            if (e.what == evCommand && e.message.command == cmHelp) {
                helpAt.push_back(GetHelpCtx());
                ClearEvent(e);
            }
        }
        std::vector<std::uint16_t> helpAt;
    };
    auto* p = new THelpTaking;
    start(p);
    auto* d = new TDialog(TRect(0, 0, 30, 10), "D");
    d->helpCtx = 2051;
    auto* help = new TButton(TRect(2, 6, 12, 8), "~H~elp", cmHelp, bfNormal);
    d->Insert(help);
    int seen = 0;  // by a view of the dialog
    struct TSeer : TView {
        explicit TSeer(int& seen) : TView(TRect(0, 0, 0, 0)), seen(seen) { options |= ofPostProcess; }
        void HandleEvent(TEvent& e) override {
            if (e.what == evCommand && e.message.command == cmHelp) ++seen;
        }
        int& seen;
    };
    d->Insert(new TSeer(seen));
    help->Select();
    key(kbEnter);  // the focused Help button
    key(kbF1);     // the status line's key
    key(kbEsc);
    EXPECT_EQ(p->ExecuteDialog(d, nullptr), cmCancel);
    EXPECT_EQ(p->helpAt, (std::vector<std::uint16_t>{2051, 2051}));
    EXPECT_EQ(seen, 0);
}

TEST_F(ProgramTest, EveryModalLoopReadsThroughTheProgramsGetEvent) {
    struct TFiltering : TProgram {
        void GetEvent(TEvent& e) override {
            TProgram::GetEvent(e);
            if (e.what == evKeyDown) ++keys;
            if (e.what == evKeyDown && e.keyDown.keyCode == kbF9) {  // becomes Escape
                e.keyDown.keyCode = kbEsc;
            }
        }
        int keys = 0;
    };
    auto* p = new TFiltering;
    start(p);
    TProgram::menuBar->menu = NewMenu(NewSubMenu("~F~ile", 0, NewMenu(NewItem("~O~pen", "", 0, 100, 0, nullptr)), nullptr));
    auto* d = new TDialog(TRect(0, 0, 30, 10), "D");
    key(kbF9);  // ends the dialog as Escape
    EXPECT_EQ(p->ExecuteDialog(d, nullptr), cmCancel);
    EXPECT_EQ(p->keys, 1);
    key(kbAltF);
    key(kbF9);  // closes the box
    key(kbF9);  // leaves the menu
    key(kbAltX);
    p->Run();
    EXPECT_EQ(p->keys, 5);
}

}  // namespace
}  // namespace kv::tv::testing
