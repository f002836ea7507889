// The one logical text screen: 80 x 25 cells, each a code page 437 character and a DOS
// attribute byte (bits 0-3 foreground, 4-6 background, 7 blink/bright background), and
// the hardware-style cursor. Everything draws here; the terminal shows it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/term/geometry.h"

namespace kv::term {

constexpr int ScreenWidth = 80;
constexpr int ScreenHeight = 25;

// Video modes as the BIOS numbers them; the framework picks its palettes by them.
enum : std::uint16_t {
    smBW80 = 0x0002,
    smCO80 = 0x0003,
    smMono = 0x0007,
};

struct TCell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;

    friend bool operator==(const TCell&, const TCell&) = default;
};

struct TCursor {
    TPoint where;          // cell, 0-based
    bool visible = false;
    bool insert = false;   // block shape (insert mode) instead of the underline
};

class TScreen {
public:
    TScreen();

    // Cells outside the screen are ignored on write and read back as a blank.
    void put(int x, int y, std::uint8_t ch, std::uint8_t attr);
    void fill(const TRect& r, std::uint8_t ch, std::uint8_t attr);
    void clear(std::uint8_t attr = 0x07);

    TCell cell(int x, int y) const;
    std::uint8_t char_at(int x, int y) const { return cell(x, y).ch; }
    std::uint8_t attr_at(int x, int y) const { return cell(x, y).attr; }
    // Row y as code page 437 text (80 characters); empty when y is off the screen.
    std::string row_text(int y) const;
    // Direct access to a row of 80 cells (y must be on the screen).
    TCell* row(int y) { return cells_[static_cast<std::size_t>(y)].data(); }
    const TCell* row(int y) const { return cells_[static_cast<std::size_t>(y)].data(); }

    TCursor cursor;
    std::uint16_t screen_mode = smCO80;

private:
    std::array<std::array<TCell, ScreenWidth>, ScreenHeight> cells_;
};

// The screen of the program.
TScreen& screen();

}  // namespace kv::term
