#include "ui/interface_helpers.h"

#include <gtest/gtest.h>

#include "platform/tv/app_fixture.h"
#include "platform/tv/controls/msgbox.h"
#include "platform/tv/views/desktop.h"
#include "platform/tv/views/keys.h"
#include "ui/app_commands.h"
#include "ui/app_hooks.h"

namespace kv::ui {
namespace {

TEST(DialogArrowKeys, OnlyPlainUpAndDown) {
    struct Case {
        std::uint16_t what, key, expected;
    } cases[] = {
        {tv::evKeyDown, tv::kbDown, tv::kbTab},     {tv::evKeyDown, tv::kbUp, tv::kbShiftTab},
        {tv::evKeyDown, tv::kbLeft, tv::kbLeft},    {tv::evKeyDown, tv::kbRight, tv::kbRight},
        {tv::evKeyDown, tv::kbCtrlDown, tv::kbCtrlDown}, {tv::evKeyDown, tv::kbEnter, tv::kbEnter},
        {tv::evMouseDown, tv::kbDown, tv::kbDown},  {tv::evCommand, tv::kbUp, tv::kbUp},
    };
    for (const auto& c : cases) {
        tv::TEvent e;
        e.what = c.what;
        e.keyDown.keyCode = c.key;
        dialog_arrow_keys(e);
        EXPECT_EQ(e.what, c.what);
        EXPECT_EQ(e.keyDown.keyCode, c.expected) << std::hex << c.key;
    }
}

class MessageBoxHelp : public tv::testing::AppTest {};

// A plain box from a lower layer (the fit's "Illegal Torque Curve Type.") keeps the
// desktop's context while it is open.
TEST_F(MessageBoxHelp, APlainBoxThroughTheHooksKeepsTheDesktopContext) {
    start();
    install_app_hooks();
    desk()->helpCtx = hcDesktop;
    std::uint16_t during = 0;
    bool first = true;
    tv::set_headless_idle([&] {
        if (!first) throw tv::testing::InputExhausted();
        first = false;
        during = app->GetHelpCtx();
        tv::push_key(tv::kbEnter);
    });
    EXPECT_EQ(kv::hooks::message_box("\x03" "Error:Illegal Torque Curve Type.", {}, tv::mfError | tv::mfOKButton),
              tv::cmOK);
    EXPECT_EQ(during, hcDesktop);
    EXPECT_EQ(desk()->helpCtx, hcDesktop);
    kv::hooks::install(nullptr);
}

}  // namespace
}  // namespace kv::ui
