// A small program on the terminal backend for the tmux checks: draws a frame with code
// page 437 characters, shows each key and mouse event, and ends as its argument says.
//   terminal_probe          q ends normally, s gives the terminal back for a moment
//   terminal_probe throw    q throws an exception nobody catches
#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/crt/crt.h"
#include "platform/term/input.h"
#include "platform/term/screen.h"
#include "platform/term/terminal.h"

using namespace kv::term;

namespace {

// Code page 437 text from (x, y) to the right.
void put_text(int x, int y, const std::string& text, std::uint8_t attr) {
    for (char c : text) screen().put(x++, y, static_cast<std::uint8_t>(c), attr);
}

void draw_frame() {
    auto& s = screen();
    s.clear(0x17);
    s.fill(TRect(0, 0, 80, 1), ' ', 0x70);
    put_text(1, 0, "PROBE TOP", 0x70);
    s.put(0, 1, 0xC9, 0x1F);
    s.put(79, 1, 0xBB, 0x1F);
    for (int x = 1; x < 79; ++x) s.put(x, 1, 0xCD, 0x1F);
    put_text(2, 3, "Box \xB3\xC4\xDA\xBF and \xE1\xB2 and \x03", 0x1E);
    s.fill(TRect(0, 24, 80, 25), ' ', 0x30);
    put_text(1, 24, "PROBE BOTTOM", 0x30);
    s.put(79, 24, '#', 0x30);
}

std::string hex(unsigned v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04X", v);
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    InitVideo();
    draw_frame();
    int line = 5;
    for (;;) {
        wait_for_input(-1);
        TEvent e;
        GetKeyEvent(e);
        if (e.what == evKeyDown) {
            if (e.keyDown.charCode() == 'q') break;
            if (e.keyDown.charCode() == 's') {
                // Give the terminal back for a moment, then take it again.
                DoneVideo();
                kv::crt::Writeln("probe away");
                kv::crt::Delay(300);
                InitVideo();
                continue;
            }
            screen().fill(TRect(2, line, 78, line + 1), ' ', 0x17);
            put_text(2, line, "key " + hex(e.keyDown.keyCode), 0x1F);
            line = line >= 20 ? 5 : line + 1;
        }
        GetMouseEvent(e);
        if (e.what != evNothing) {
            screen().fill(TRect(2, 22, 78, 23), ' ', 0x17);
            put_text(2, 22,
                     "mouse " + hex(e.what) + " " + std::to_string(e.mouse.where.x) + "," +
                         std::to_string(e.mouse.where.y) + (e.mouse.doubleClick ? " double" : ""),
                     0x1F);
        }
    }
    if (mode == "throw") throw std::runtime_error("probe failure");
    DoneVideo();
    kv::crt::Writeln("probe done");
    return 0;
}
