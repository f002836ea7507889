#include "platform/bgi/presenter.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/dos/cp437.h"

namespace kv::bgi {

namespace {

constexpr int cols = term::ScreenWidth;
constexpr int rows = term::ScreenHeight;
constexpr int cell_width_px = ScreenWidthPx / cols;  // 8
static_assert(ScreenHeightPx * 5 == rows * 96, "a cell is 96 / 5 pixels high");

// The cell row of a pixel row: y / 19.2.
int cell_row(int y) { return y * 5 / 96; }
// The first pixel row of a cell row.
int first_row(int cell) { return (cell * 96 + 4) / 5; }

// Braille dot bits by dot column and dot row.
constexpr std::uint8_t dot_bits[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};
constexpr char32_t braille_blank = 0x2800;

term::TPictureCell line_cell(const TFramebuffer& fb, int cx, int cy) {
    std::array<int, 16> count{};
    std::uint8_t bits = 0;
    const std::uint8_t* px = fb.pixels();
    for (int y = first_row(cy); y < first_row(cy + 1); ++y) {
        const int dot_row = y * 5 / 24 - 4 * cy;
        const std::uint8_t* row = px + y * ScreenWidthPx + cx * cell_width_px;
        std::uint64_t eight;  // a cell's row of pixels: mostly all dark
        static_assert(sizeof eight == cell_width_px);
        std::memcpy(&eight, row, sizeof eight);
        if (eight == 0) continue;
        for (int dx = 0; dx < cell_width_px; ++dx) {
            if (row[dx] == 0) continue;
            bits |= dot_bits[dx / 4][dot_row];
            ++count[row[dx] & 0x0F];
        }
    }
    if (bits == 0) return term::TPictureCell{};
    int colour = 1;
    for (int c = 2; c < 16; ++c)
        if (count[static_cast<std::size_t>(c)] > count[static_cast<std::size_t>(colour)]) colour = c;
    return term::TPictureCell{braille_blank + bits, static_cast<std::uint8_t>(colour)};
}

}  // namespace

void present(const TFramebuffer& fb, term::TPicture& picture) {
    for (int cy = 0; cy < rows; ++cy)
        for (int cx = 0; cx < cols; ++cx) picture[static_cast<std::size_t>(cy * cols + cx)] = line_cell(fb, cx, cy);

    // Characters a whole number of cells apart on one row (blanks set no character) are
    // one text: they keep that many cells apart although their positions, rounded to
    // pixels, do not always fall that way.
    const TGlyph* previous = nullptr;
    int col = 0, row = 0;
    for (const TGlyph& g : fb.glyphs()) {
        const int d = previous && previous->y == g.y ? g.x - previous->x : 0;
        const int cells = (d + cell_width_px / 2) / cell_width_px;
        if (d > 0 && d <= 8 * cell_width_px && std::abs(d - cells * cell_width_px) <= 1) {
            col += cells;
        } else {
            col = (g.x + CharSizePx / 2 - 1) / cell_width_px;
            row = cell_row(g.y);
        }
        previous = &g;
        if (col >= cols) continue;
        picture[static_cast<std::size_t>(row * cols + col)] = term::TPictureCell{dos::cp437_to_unicode(g.ch), g.colour};
    }
}

}  // namespace kv::bgi
