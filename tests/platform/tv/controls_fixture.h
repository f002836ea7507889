// A dialog on the headless desktop for the tests of the controls, with its screen text.
#pragma once

#include <functional>
#include <string>

#include "platform/tv/app_fixture.h"

namespace kv::tv::testing {

class ControlTest : public AppTest {
public:
    // A dialog at the desktop's top-left corner (screen row 1), inserted and focused.
    TDialog* open_dialog(int w = 40, int h = 12) {
        if (app == nullptr) start();
        dialog = new TDialog(TRect(0, 0, w, h), "Test");
        desk()->Insert(dialog);
        return dialog;
    }
    // Screen text of the dialog-relative cells (x, y) to (x + w, y).
    static std::string text_at(int x, int y, int w) { return row(y + 1).substr(static_cast<std::size_t>(x), static_cast<std::size_t>(w)); }
    static std::uint8_t attr_at(int x, int y) { return attr(x, y + 1); }
    static TEvent key_event(std::uint16_t code, std::uint8_t shift = 0) {
        TEvent e;
        e.what = evKeyDown;
        e.keyDown.keyCode = code;
        e.keyDown.shiftState = shift;
        return e;
    }
    // Runs p modally in the desktop; on the first wait for input, look() sees the
    // screen and then the keys are pushed.
    std::uint16_t exec(TView* p, const std::function<void()>& look, const std::function<void()>& keys) {
        bool first = true;
        set_headless_idle([&] {
            if (!first) throw InputExhausted();
            first = false;
            if (look) look();
            keys();
        });
        const std::uint16_t r = desk()->ExecView(p);
        set_headless_idle([] { throw InputExhausted(); });
        return r;
    }

    TDialog* dialog = nullptr;
};

}  // namespace kv::tv::testing
