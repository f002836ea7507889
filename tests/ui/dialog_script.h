// Drives nested modal loops on the headless desktop: each wait for input runs the next
// step, which looks at the screen and pushes keys; a wait with no step left ends the test.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "platform/tv/controls_fixture.h"

namespace kv::ui::testing {

class DialogScript : public tv::testing::ControlTest {
public:
    using Step = std::function<void()>;

    void script(std::initializer_list<Step> steps) {
        steps_.assign(steps);
        tv::set_headless_idle([this] {
            if (steps_.empty()) throw tv::testing::InputExhausted();
            Step s = std::move(steps_.front());
            steps_.pop_front();
            s();
        });
    }
    bool done() const { return steps_.empty(); }

    static void type(std::string_view text) {
        for (char c : text) tv::push_key(static_cast<std::uint8_t>(c));
    }
    // The screen rows that hold the text.
    static bool on_screen(std::string_view text) {
        for (int y = 0; y < 25; ++y)
            if (row(y).find(text) != std::string::npos) return true;
        return false;
    }

private:
    std::deque<Step> steps_;
};

}  // namespace kv::ui::testing
