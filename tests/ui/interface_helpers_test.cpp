/*
 * Checks two behaviours of the interface helpers: the rewriting of arrow keys into Tab keys by
 * calling the function on hand-made events, and the help context under a message box by running
 * one in a started application with scripted input.
 */
#include "ui/interface_helpers.h"

#include <gtest/gtest.h>

#include "platform/tv/app_fixture.h"
#include "platform/tv/controls/msgbox.h"
#include "platform/tv/views/desktop.h"
#include "platform/term/keys.h"
#include "ui/app_commands.h"
#include "ui/app_hooks.h"

namespace kv::ui {
namespace {

TEST(DialogArrowKeys, OnlyPlainUpAndDown) {
    struct Case {
        std::uint16_t what, key, expected;
    } cases[] = {
        {term::evKeyDown, term::kbDown, term::kbTab},     {term::evKeyDown, term::kbUp, term::kbShiftTab},
        {term::evKeyDown, term::kbLeft, term::kbLeft},    {term::evKeyDown, term::kbRight, term::kbRight},
        {term::evKeyDown, term::kbCtrlDown, term::kbCtrlDown}, {term::evKeyDown, term::kbEnter, term::kbEnter},
        {term::evMouseDown, term::kbDown, term::kbDown},  {term::evCommand, term::kbUp, term::kbUp},
    };
    for (const auto& c : cases) {
        term::TEvent e;
        e.what = c.what;
        // Set for the mouse and command cases too, so a translation that looked at the key code
        // without checking the event type would fail there.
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
    // The first idle call records the context while the box is up and queues the Enter that
    // answers it; a second call means the box is still waiting, and the throw ends the test
    // instead of looping.
    term::set_headless_idle([&] {
        if (!first) throw tv::testing::InputExhausted();
        first = false;
        during = app->GetHelpCtx();
        term::push_key(term::kbEnter);
    });
    // The literal is split after \x03 because the E of Error is a hex digit and would join the
    // escape, giving \x03E.
    EXPECT_EQ(kv::hooks::message_box("\x03" "Error:Illegal Torque Curve Type.", {}, tv::mfError | tv::mfOKButton),
              tv::cmOK);
    EXPECT_EQ(during, hcDesktop);
    EXPECT_EQ(desk()->helpCtx, hcDesktop);
    kv::hooks::install(nullptr);
}

}  // namespace
}  // namespace kv::ui
