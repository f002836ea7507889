/*
 * Checks key codes, colours and the pause of the console helpers without a real keyboard. Keys are
 * pushed before the call or, for the pause, from the idle hook that runs while press_any_key
 * waits. The key buffer, the console and the hook outlive a test, so the fixture resets them.
 */
#include "results/console_helpers.h"

#include <gtest/gtest.h>

#include "platform/crt/crt.h"
#include "platform/term/input.h"
#include "platform/term/keys.h"
#include "platform/term/screen.h"

namespace kv::results {
namespace {

class ConsoleHelpers : public ::testing::Test {
protected:
    void SetUp() override {
        term::clear_input();
        crt::reset_console();
        term::screen().clear(0x1E);
    }
    void TearDown() override {
        // The hook captures locals of the test by reference, so it must not stay installed after
        // the test.
        term::set_headless_idle(nullptr);
        term::clear_input();
        crt::reset_console();
    }
};

TEST_F(ConsoleHelpers, GetKeyOfExtendedKeys) {
    // An extended key returns its scan code plus 128 in one byte, so Alt-F12 wraps: 0x8C + 128 =
    // 268, which leaves 12. Other keys return their character.
    struct Case {
        std::uint16_t key;
        unsigned char code;
    } cases[] = {
        {term::kbF1, 187}, {term::kbUp, 0x48 + 128}, {term::kbAltF12, (0x8C + 128) % 256}, {0x1E61, 'a'}, {term::kbEsc, 27},
    };
    for (const auto& c : cases) {
        term::push_key(c.key);
        EXPECT_EQ(static_cast<unsigned char>(get_key()), c.code) << std::hex << c.key;
        EXPECT_FALSE(crt::KeyPressed());
    }
}

TEST_F(ConsoleHelpers, GetKeyEmptiesTheBuffer) {
    term::push_key(term::kbF1);
    term::push_text("abc");
    term::push_key(term::kbDown);
    EXPECT_EQ(static_cast<unsigned char>(get_key()), 187);
    EXPECT_FALSE(crt::KeyPressed());
}

TEST_F(ConsoleHelpers, Colours) {
    inverse_video();
    EXPECT_EQ(crt::TextAttr(), 0x70);
    normal_video();
    EXPECT_EQ(crt::TextAttr(), 0x0F);
}

// The prompt stands bottom left in black on light grey while it waits; keys typed
// meanwhile are dropped with it and the window is blank afterwards.
TEST_F(ConsoleHelpers, PressAnyKey) {
    std::string prompt_row;
    std::uint8_t prompt_attr = 0;
    bool pushed = false;
    term::set_headless_idle([&] {
        // The hook can run more than once in one wait; only the first call reads the prompt and
        // pushes keys.
        if (pushed) return;
        pushed = true;
        prompt_row = term::screen().row_text(24);
        prompt_attr = term::screen().attr_at(0, 24);
        term::push_key(term::kbF1);
        term::push_text("xyz");
    });
    press_any_key();
    const std::string text = "Press any key to continue";
    EXPECT_EQ(prompt_row.substr(0, text.size()), text);
    EXPECT_EQ(prompt_attr, 0x70);
    EXPECT_FALSE(crt::KeyPressed());
    for (int y = 0; y < term::ScreenHeight; ++y) {
        EXPECT_EQ(term::screen().row_text(y), std::string(80, ' ')) << y;
        for (int x = 0; x < term::ScreenWidth; ++x) ASSERT_EQ(term::screen().attr_at(x, y), 0x07) << x << "," << y;
    }
    EXPECT_EQ(crt::TextAttr(), 0x07);
}

}  // namespace
}  // namespace kv::results
