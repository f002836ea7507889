/*
 * Keeps the screen as two layers: one byte per pixel for lines, and a list of characters with a
 * hash index from cell position to list slot. Drawing clips to the screen and masks colours to
 * 0..15, and the generation counter rises so that a display can compare counters instead of
 * pixels. The index holds slots rather than pointers, so it stays right while the list grows, but
 * the two must be cleared together.
 */
#include "platform/bgi/framebuffer.h"

#include <algorithm>

namespace kv::bgi {

namespace {

// Ends further out than this lie far off the screen; bounding them keeps every product
// below in range at the cost of an invisible change of slope.
constexpr long long coordinate_bound = 1LL << 40;

long long bounded(long long v) { return std::clamp(v, -coordinate_bound, coordinate_bound); }

// a / b rounded to the nearest whole number, halves away from zero; b > 0.
long long round_div(__int128 a, long long b) {
    const __int128 half = b / 2;
    // Division truncates toward zero, so a negative a is negated, rounded and negated back: -7 / 2
    // gives -((7 + 1) / 2) = -4.
    return static_cast<long long>(a >= 0 ? (a + half) / b : -((-a + half) / b));
}

// Unique only for x within 0..639, which both callers check first: (640, 0) would share its key
// with (0, 1).
std::uint32_t glyph_key(int x, int y) { return static_cast<std::uint32_t>(y) * ScreenWidthPx + static_cast<std::uint32_t>(x); }

}  // namespace

TFramebuffer::TFramebuffer() : pixels_(static_cast<std::size_t>(ScreenWidthPx) * ScreenHeightPx, 0) {}

void TFramebuffer::clear() {
    std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
    glyphs_.clear();
    glyph_index_.clear();
    ++generation_;
}

void TFramebuffer::plot(long long x, long long y, std::uint8_t colour) {
    if (x < 0 || y < 0 || x >= ScreenWidthPx || y >= ScreenHeightPx) return;
    pixels_[static_cast<std::size_t>(y * ScreenWidthPx + x)] = colour;
}

int TFramebuffer::line(long long x1, long long y1, long long x2, long long y2, const TLinePen& pen, int phase) {
    x1 = bounded(x1), y1 = bounded(y1), x2 = bounded(x2), y2 = bounded(y2);
    const bool steep = (y2 > y1 ? y2 - y1 : y1 - y2) > (x2 > x1 ? x2 - x1 : x1 - x2);
    // Walk the longer axis ("major"); the other one follows the exact line.
    long long a_major = steep ? y1 : x1, a_minor = steep ? x1 : y1;
    long long b_major = steep ? y2 : x2, b_minor = steep ? x2 : y2;
    const long long d_major = b_major - a_major;
    const long long d_minor = b_minor - a_minor;
    const long long length = d_major < 0 ? -d_major : d_major;
    const long long major_limit = (steep ? ScreenHeightPx : ScreenWidthPx) - 1;
    const int half = pen.thickness >= 3 ? 1 : 0;
    const std::uint8_t colour = static_cast<std::uint8_t>(pen.colour & 0x0F);

    const long long lo = std::max(std::min(a_major, b_major), 0LL);
    const long long hi = std::min(std::max(a_major, b_major), major_limit);
    for (long long m = lo; m <= hi; ++m) {
        // Distance from the line's first end, not from the clipped start, so clipping does not
        // shift the dashes: a line from x = -20 has reached pattern bit 4 at x = 0.
        const long long along = m - a_major < 0 ? a_major - m : m - a_major;
        // phase must not be negative, or the shift count below could be.
        const int bit = static_cast<int>((along + phase) % 16);
        if ((pen.pattern & (0x8000u >> bit)) == 0) continue;
        // Zero d_major means a single point, as the major axis is the longer one, and must not
        // reach the division. The sign factor makes m - a_major a distance walked: from (10, 0) to
        // (0, 5), m = 4 gives 5 x 6 / 10 = 3.
        const long long minor =
            d_major == 0 ? a_minor
                         : a_minor + round_div(static_cast<__int128>(d_minor) * (m - a_major) * (d_major < 0 ? -1 : 1),
                                               length);
        for (int k = -half; k <= half; ++k) {
            if (steep) plot(minor + k, m, colour);
            else plot(m, minor + k, colour);
        }
    }
    ++generation_;
    return static_cast<int>((length + phase) % 16);
}

void TFramebuffer::put_char(long long x, long long y, std::uint8_t ch, std::uint8_t colour) {
    if (x < 0 || y < 0 || x > ScreenWidthPx - CharSizePx || y > ScreenHeightPx - CharSizePx) return;
    const TGlyph g{static_cast<int>(x), static_cast<int>(y), ch, static_cast<std::uint8_t>(colour & 0x0F)};
    // The slot offered is the one a push_back would fill; if the position is taken, the old slot
    // is kept and overwritten in place.
    const auto [it, added] = glyph_index_.try_emplace(glyph_key(g.x, g.y), glyphs_.size());
    if (added) glyphs_.push_back(g);
    else glyphs_[it->second] = g;
    ++generation_;
}

std::uint8_t TFramebuffer::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= ScreenWidthPx || y >= ScreenHeightPx) return 0;
    return pixels_[static_cast<std::size_t>(y * ScreenWidthPx + x)];
}

// The pointer leads into glyphs_, so a later put_char or clear can invalidate it.
const TGlyph* TFramebuffer::glyph_at(int x, int y) const {
    if (x < 0 || y < 0 || x >= ScreenWidthPx || y >= ScreenHeightPx) return nullptr;
    const auto it = glyph_index_.find(glyph_key(x, y));
    return it == glyph_index_.end() ? nullptr : &glyphs_[it->second];
}

}  // namespace kv::bgi
