// Shows the logical screen on a cell device, writing only the cells that differ from
// what the device already shows.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/term/screen.h"

namespace kv::term {

// What the renderer draws on: the terminal, or a memory sink in tests and benchmarks.
class TCellSink {
public:
    virtual ~TCellSink() = default;
    virtual void put(int x, int y, char32_t glyph, std::uint8_t attr) = 0;
    virtual void set_cursor(const TCursor& cursor) = 0;
    // Blanks the whole device (before a full redraw or the notice).
    virtual void erase() = 0;
    // A one-line message on the top row; the screen is not shown meanwhile.
    virtual void notice(std::string_view text) = 0;
    virtual void commit() = 0;
};

inline constexpr std::string_view small_terminal_notice =
    "Please enlarge the terminal to at least 80 x 25.";

// The device as last drawn on: its size, and whether it shows the notice. A device of
// another size is drawn afresh, whether or not anybody said it was resized: the terminal
// may have cut, reflowed or cleared what it showed.
struct TDeviceState {
    int width = 0, height = 0;
    bool notice_shown = false;
};

class TScreenRenderer {
public:
    // Draws the changes of `screen` on a device of width x height cells; returns the
    // number of cells written.
    int render(const TScreen& screen, TCellSink& sink, int width, int height);
    // The device lost its contents (resize, another program drew on it): redraw all.
    void invalidate() { valid_ = false; }
    // Draws whole again what it showed last, not the screen's changes since (the device
    // lost its contents while the program was stopped); returns the cells written.
    int redraw(TCellSink& sink, int width, int height);
    // The device shows the notice in place of the screen.
    bool notice_shown() const { return device_.notice_shown; }

private:
    std::array<TCell, ScreenWidth * ScreenHeight> shown_{};
    bool valid_ = false;
    TDeviceState device_;
    TCursor shown_cursor_;
    bool cursor_valid_ = false;
};

// A screenful of Unicode cells shown in place of the screen: the graphics screen.
struct TPictureCell {
    char32_t glyph = U' ';
    std::uint8_t attr = 0x07;

    friend bool operator==(const TPictureCell&, const TPictureCell&) = default;
};
using TPicture = std::array<TPictureCell, ScreenWidth * ScreenHeight>;

// Shows a picture the way TScreenRenderer shows the screen, without a cursor.
class TPictureRenderer {
public:
    int render(const TPicture& picture, TCellSink& sink, int width, int height);
    void invalidate() { valid_ = false; }
    bool notice_shown() const { return device_.notice_shown; }

private:
    TPicture shown_{};
    bool valid_ = false;
    TDeviceState device_;
};

}  // namespace kv::term
