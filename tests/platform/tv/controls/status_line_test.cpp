#include "platform/tv/controls/status_line.h"

#include <gtest/gtest.h>

#include "platform/tv/app_fixture.h"

namespace kv::tv::testing {
namespace {

// A status line whose hint names the context, and which, like the program's own, lets a
// modal view without a context take over the application's.
class THinting : public TStatusLine {
public:
    using TStatusLine::TStatusLine;
    std::string Hint(std::uint16_t ctx) override {
        hints.push_back(ctx);
        if (ctx == 0) {
            if (TView* top = TopView()) top->helpCtx = TProgram::application->GetHelpCtx();
            return {};
        }
        if (ctx == 5) return {};
        return "hint " + std::to_string(ctx) + long_tail;
    }
    std::vector<std::uint16_t> hints;
    static inline const std::string long_tail = " is a long text that goes on and on beyond the end of the line";
};

class THintApp : public TProgram {
public:
    void InitStatusLine() override {
        TRect r = GetExtent();
        r.a.y = r.b.y - 1;
        statusLine = new THinting(
            r, NewStatusDef(0, 999,
                            NewStatusKey("~F2~ Save", kbF2, 153,
                                         NewStatusKey("~Alt+X~ Exit", kbAltX, cmQuit, NewStatusKey("", kbF9, 159, nullptr))),
                            NewStatusDef(1000, 1999, NewStatusKey("~F1~ Help", kbF1, cmHelp, nullptr), nullptr)));
    }
};

class StatusLineTest : public AppTest {
public:
    THinting* line() { return static_cast<THinting*>(TProgram::statusLine); }
};

TEST_F(StatusLineTest, ItemsAndHintFollowTheHelpContext) {
    start(new THintApp);
    struct Case {
        std::uint16_t ctx;
        std::string shown;
    };
    auto cut = [](std::string s) { return s.substr(0, 80); };
    const Case cases[] = {
        {5, " F2 Save  Alt+X Exit " + std::string(59, ' ')},  // no hint: no bar
        {7, cut(" F2 Save  Alt+X Exit \xB3 hint 7" + THinting::long_tail)},
        {1100, cut(" F1 Help \xB3 hint 1100" + THinting::long_tail)},
    };
    for (const auto& k : cases) {
        desk()->helpCtx = k.ctx;
        app->Idle();
        EXPECT_EQ(row(24), k.shown) << k.ctx;
    }
    EXPECT_EQ(attr(2, 24), 0x74);  // the key's hot part
    EXPECT_EQ(attr(4, 24), 0x70);
    // the line redraws only when the context changes
    auto before = line()->hints.size();
    app->Idle();
    EXPECT_EQ(line()->hints.size(), before);
}

TEST_F(StatusLineTest, ModalViewWithoutContextShowsTheDesktopsHint) {
    start(new THintApp);
    desk()->helpCtx = 1100;
    app->Idle();
    // a message-box-like dialog: no context of its own, the desktop's set around it
    auto* box = new TDialog(TRect(10, 5, 50, 12), "Box");
    desk()->helpCtx = 8461;
    // It is there when the box is first shown: the line is drawn again as soon as the box
    // has taken over the context.
    line()->hints.clear();
    set_headless_idle([this] {
        EXPECT_NE(row(24).find("hint 8461"), std::string::npos);
        push_key(kbEsc);
    });
    desk()->ExecView(box);
    delete box;
    ASSERT_GE(line()->hints.size(), 2u);
    EXPECT_EQ(line()->hints[0], 0);
    EXPECT_EQ(line()->hints[1], 8461);
}

TEST_F(StatusLineTest, KeysReachTheModalViewAsCommandsAndDisabledOnesAreDropped) {
    start(new THintApp);
    struct TRecorder : TDialog {
        TRecorder() : TDialog(TRect(10, 5, 50, 12), "Box") {}
        void HandleEvent(TEvent& e) override {
            if (e.what == evCommand) commands.push_back(e.message.command);
            if (e.what == evKeyDown) keys.push_back(e.keyDown.keyCode);
            TDialog::HandleEvent(e);
        }
        std::vector<std::uint16_t> commands, keys;
    };
    auto* d = new TRecorder;
    TView::DisableCommands({159});
    key(kbF2);  // a shown item
    key(kbF9);  // hidden, disabled: stays a key
    key('q');
    key(kbEsc);
    desk()->ExecView(d);
    EXPECT_EQ(d->commands, (std::vector<std::uint16_t>{153, cmCancel}));
    EXPECT_EQ(d->keys, (std::vector<std::uint16_t>{kbF9, 'q', kbEsc}));
    TView::EnableCommands({159});
    d->commands.clear();
    key(kbF9);
    click({3, 24});  // "F2 Save" with the mouse, which is read before the keys
    key(kbEsc);
    desk()->ExecView(d);
    EXPECT_EQ(d->commands, (std::vector<std::uint16_t>{153, 159, cmCancel}));
    delete d;
}

}  // namespace
}  // namespace kv::tv::testing
