/*
 * Writes text into the cells of the shared screen and hands out keys, using one static state that
 * holds the window, the attribute and a half-read key. The window counts from 1 while the screen's
 * cells and cursor count from 0, hence the many subtractions of 1. Write clamps the cursor once,
 * then passes each byte to put, which moves the cursor and scrolls through line_feed.
 */
#include "platform/crt/crt.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>

#include "platform/dos/cp437.h"
#include "platform/term/input.h"
#include "platform/term/screen.h"
#include "platform/term/terminal.h"

namespace kv::crt {

namespace {

constexpr std::uint8_t start_attr = 0x07;

struct TConsole {
    TTextWindow window;
    std::uint8_t attr = start_attr;
    std::uint8_t pending_scan = 0;  // second half of an extended key
    bool has_pending_scan = false;
};

TConsole& console() {
    static TConsole c;
    return c;
}

term::TScreen& scr() { return term::screen(); }

// Copies from the top down, so each row is read before it is overwritten; the freed bottom row
// takes the current attribute.
void scroll_up(const TConsole& c) {
    auto& s = scr();
    for (int y = c.window.y1 - 1; y < c.window.y2 - 1; ++y)
        for (int x = c.window.x1 - 1; x < c.window.x2; ++x) s.row(y)[x] = s.row(y + 1)[x];
    for (int x = c.window.x1 - 1; x < c.window.x2; ++x) s.row(c.window.y2 - 1)[x] = term::TCell{' ', c.attr};
}

void line_feed(const TConsole& c) {
    auto& cur = scr().cursor.where;
    // With y2 = 25 the last row is 24 from 0: 24 + 1 >= 25 scrolls and the cursor stays there.
    if (cur.y + 1 >= c.window.y2) {
        cur.y = c.window.y2 - 1;
        scroll_up(c);
    } else {
        ++cur.y;
    }
}

// Keeps the cursor inside the window (a caller may have moved it elsewhere).
void clamp_cursor(const TConsole& c) {
    auto& cur = scr().cursor.where;
    cur.x = std::clamp(cur.x, c.window.x1 - 1, c.window.x2 - 1);
    cur.y = std::clamp(cur.y, c.window.y1 - 1, c.window.y2 - 1);
}

void put(const TConsole& c, std::uint8_t ch) {
    auto& cur = scr().cursor.where;
    switch (ch) {
        case 7: term::beep(); return;
        case 8:
            if (cur.x > c.window.x1 - 1) --cur.x;
            return;
        case 10: line_feed(c); return;
        case 13: cur.x = c.window.x1 - 1; return;
        default: break;
    }
    scr().put(cur.x, cur.y, ch, c.attr);
    // The wrap comes right after the last column is written, so a character in the window's bottom
    // right corner scrolls it at once.
    if (++cur.x > c.window.x2 - 1) {
        cur.x = c.window.x1 - 1;
        line_feed(c);
    }
}

// The key event that ReadKey hands out byte by byte; waits without spinning.
term::TEvent wait_key() {
    for (;;) {
        term::TEvent e;
        term::GetKeyEvent(e);
        if (e.what == term::evKeyDown) return e;
        // After a wait that reports no input the queue is read once more; only if that yields no
        // key and no terminal is active does the loop give up by throwing.
        if (!term::wait_for_input(-1)) {
            term::GetKeyEvent(e);
            if (e.what == term::evKeyDown) return e;
            if (!term::terminal_active()) throw std::runtime_error("console: no key to read");
        }
        // Mouse events mean nothing to the console.
        term::TEvent m;
        do term::GetMouseEvent(m);
        while (m.what != term::evNothing);
    }
}

}  // namespace

void ClrScr() {
    auto& c = console();
    // The window's inclusive ends counted from 1 equal exclusive ends counted from 0, so x2 and y2
    // go in unchanged.
    scr().fill(term::TRect(c.window.x1 - 1, c.window.y1 - 1, c.window.x2, c.window.y2), ' ', c.attr);
    scr().cursor.where = {c.window.x1 - 1, c.window.y1 - 1};
}

void GotoXY(int x, int y) {
    const auto& c = console();
    const int sx = c.window.x1 - 1 + x - 1;
    const int sy = c.window.y1 - 1 + y - 1;
    if (x < 1 || y < 1 || sx > c.window.x2 - 1 || sy > c.window.y2 - 1) return;
    scr().cursor.where = {sx, sy};
}

int WhereX() { return scr().cursor.where.x - (console().window.x1 - 1) + 1; }
int WhereY() { return scr().cursor.where.y - (console().window.y1 - 1) + 1; }

TTextWindow text_window() { return console().window; }

std::uint8_t& TextAttr() { return console().attr; }

void TextColor(std::uint8_t colour) {
    auto& a = console().attr;
    // Keeps the background bits: 0x17 with colour 14 becomes 0x1E. Blink is replaced too, so a
    // colour without it turns blinking off.
    a = static_cast<std::uint8_t>((a & 0x70) | (colour & 0x8F));
}

void TextBackground(std::uint8_t colour) {
    auto& a = console().attr;
    // Keeps the blink bit and the text colour: 0x07 with colour 1 becomes 0x17.
    a = static_cast<std::uint8_t>((a & 0x8F) | ((colour & 0x07) << 4));
}

void HighVideo() { console().attr |= 0x08; }
void LowVideo() { console().attr &= static_cast<std::uint8_t>(~0x08); }

void Write(std::string_view text) {
    if (term::video_done()) {
        std::fputs(dos::cp437_to_utf8(text).c_str(), stdout);
        std::fflush(stdout);
        return;
    }
    const auto& c = console();
    clamp_cursor(c);
    for (char ch : text) put(c, static_cast<std::uint8_t>(ch));
}

void Write(char ch) { Write(std::string_view(&ch, 1)); }

void Writeln(std::string_view text) {
    Write(text);
    Write("\r\n");
}

bool KeyPressed() { return console().has_pending_scan || term::key_waiting(); }

char ReadKey() {
    auto& c = console();
    if (c.has_pending_scan) {
        c.has_pending_scan = false;
        return static_cast<char>(c.pending_scan);
    }
    const term::TEvent e = wait_key();
    const auto ch = e.keyDown.charCode();
    // A character code of 0 is returned now and the scan code kept for the next call, which then
    // does not wait.
    if (ch == 0) {
        c.pending_scan = e.keyDown.scanCode();
        c.has_pending_scan = true;
    }
    return static_cast<char>(ch);
}

void Delay(unsigned ms) {
    // Puts pending output on the terminal before the pause, so that it is visible during it.
    term::flush_screen();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void reset_console() {
    console() = TConsole{};
}

}  // namespace kv::crt
