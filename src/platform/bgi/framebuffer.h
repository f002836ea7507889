// The graphics screen: 640 x 480 pixels of colour indexes 0 to 15, row 0 at the top,
// and the characters written on it. Characters are kept as 8 x 8 cells of their own
// rather than as font pixels: the terminal shows them as real characters.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kv::bgi {

constexpr int ScreenWidthPx = 640;
constexpr int ScreenHeightPx = 480;
constexpr int CharSizePx = 8;

// A character whose 8 x 8 cell has its top-left pixel at (x, y).
struct TGlyph {
    int x = 0;
    int y = 0;
    std::uint8_t ch = 0;
    std::uint8_t colour = 0;

    friend bool operator==(const TGlyph&, const TGlyph&) = default;
};

// How a line is drawn: a 16-pixel pattern, most significant bit first, repeated along
// the line's longer axis; thickness 3 adds a pixel on either side across it.
struct TLinePen {
    std::uint8_t colour = 15;
    std::uint16_t pattern = 0xFFFF;
    int thickness = 1;
};

class TFramebuffer {
public:
    TFramebuffer();

    // Colour 0 everywhere, no characters.
    void clear();

    // A line between two pixels, clipped to the screen: only pixels on the screen are
    // visited, however far outside the ends lie. `phase` is the pattern position of the
    // first pixel; returns the position of the last one, where a line continuing from
    // that pixel goes on.
    int line(long long x1, long long y1, long long x2, long long y2, const TLinePen& pen, int phase = 0);
    // One character; dropped unless its whole cell lies on the screen. A character at a
    // position already written replaces the one there.
    void put_char(long long x, long long y, std::uint8_t ch, std::uint8_t colour);

    std::uint8_t pixel(int x, int y) const;  // 0 off the screen
    const std::vector<TGlyph>& glyphs() const { return glyphs_; }
    // The character whose cell starts at (x, y), or nullptr.
    const TGlyph* glyph_at(int x, int y) const;
    const std::uint8_t* pixels() const { return pixels_.data(); }

    // Counts every change, so that a display can tell whether to show the screen again.
    std::uint64_t generation() const { return generation_; }

private:
    void plot(long long x, long long y, std::uint8_t colour);

    std::vector<std::uint8_t> pixels_;
    std::vector<TGlyph> glyphs_;
    std::unordered_map<std::uint32_t, std::size_t> glyph_index_;
    std::uint64_t generation_ = 0;
};

}  // namespace kv::bgi
