/*
 * Holds the grid of cells that drawing code fills and the renderer reads; put and cell check their
 * coordinates, while row does not, so row_text checks y itself.
 */
#include "platform/term/screen.h"

namespace kv::term {

namespace {

bool on_screen(int x, int y) { return x >= 0 && x < ScreenWidth && y >= 0 && y < ScreenHeight; }

}  // namespace

TScreen::TScreen() { clear(); }

void TScreen::put(int x, int y, std::uint8_t ch, std::uint8_t attr) {
    if (on_screen(x, y)) row(y)[x] = TCell{ch, attr};
}

// The corner r.b is excluded: (2,1) to (5,2) fills three cells, and an empty or inverted rectangle
// none.
void TScreen::fill(const TRect& r, std::uint8_t ch, std::uint8_t attr) {
    for (int y = r.a.y; y < r.b.y; ++y)
        for (int x = r.a.x; x < r.b.x; ++x) put(x, y, ch, attr);
}

void TScreen::clear(std::uint8_t attr) {
    for (auto& r : cells_) r.fill(TCell{' ', attr});
}

TCell TScreen::cell(int x, int y) const { return on_screen(x, y) ? row(y)[x] : TCell{}; }

std::string TScreen::row_text(int y) const {
    std::string text;
    if (y < 0 || y >= ScreenHeight) return text;
    text.reserve(ScreenWidth);
    for (int x = 0; x < ScreenWidth; ++x) text.push_back(static_cast<char>(row(y)[x].ch));
    return text;
}

// Built and cleared at the first call, then shared by every caller.
TScreen& screen() {
    static TScreen the_screen;
    return the_screen;
}

}  // namespace kv::term
