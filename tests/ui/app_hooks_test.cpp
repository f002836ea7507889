/*
 * Installs the application's hooks and drives them against the headless screen and key queue,
 * checking what was written and which keys come back.
 */
#include "ui/app_hooks.h"

#include <gtest/gtest.h>

#include "platform/crt/crt.h"
#include "platform/term/input.h"
#include "platform/term/keys.h"
#include "platform/term/screen.h"

namespace kv::ui {
namespace {

// The console side of the hooks, headless.
TEST(AppHooks, ConsoleAndKeys) {
    install_app_hooks();
    auto& ui = kv::hooks::ui();
    term::clear_input();
    crt::reset_console();
    ui.console_clear();
    ui.console_write("Error in kv_math");
    EXPECT_EQ(term::screen().row_text(0).substr(0, 16), "Error in kv_math");
    EXPECT_FALSE(ui.key_pressed());
    term::push_key(term::kbF1);
    EXPECT_TRUE(ui.key_pressed());
    // A function key arrives as two reads, first 0 and then its scan code, 3Bh for F1.
    EXPECT_EQ(ui.read_key(), 0);
    EXPECT_EQ(ui.read_key(), 0x3B);
    ui.console_clear();
    EXPECT_EQ(term::screen().row_text(0), std::string(80, ' '));
    kv::hooks::install(nullptr);
}

}  // namespace
}  // namespace kv::ui
