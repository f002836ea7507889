/*
 * Offers drawing through global functions that share one state: pen, text justification, last
 * error, end of the last line, framebuffer and display. InitGraph must succeed first; until then
 * Line and OutTextXY draw nothing and leave grNoInitGraph for GraphResult. Drawing goes into the
 * framebuffer, whose address the display receives through show(), with nullptr when graphics are
 * left.
 */
#include "platform/bgi/graph.h"

#include "platform/bgi/terminal_display.h"

namespace kv::bgi {

namespace {

// Line patterns, most significant bit first. The terminal shows 4 x 4.8 pixels as one
// dot, so the gaps are wide enough to stay visible there.
constexpr std::uint16_t pattern_of_style[4] = {
    0xFFFF,  // solid
    0xE000,  // dotted: 3 on, 13 off
    0xFF3C,  // centre: long dash, short dash
    0xFFC0,  // dashed: 10 on, 6 off
};

struct TGraphState {
    bool initialised = false;
    int result = grOk;
    TLinePen pen;
    int justify_h = LeftText;
    int justify_v = TopText;
    // Where the last line ended and its pattern position there.
    long long end_x = 0, end_y = 0;
    int end_phase = 0;
    bool has_end = false;
    TFramebuffer framebuffer;
    TGraphicsDisplay* display = nullptr;

    TGraphicsDisplay& shown_on() { return display ? *display : terminal_display(); }

    // InitGraph and SetGraphMode both come through here, so a colour, line style or justification
    // set before them is lost.
    void defaults() {
        pen = TLinePen{};
        justify_h = LeftText;
        justify_v = TopText;
        has_end = false;
        framebuffer.clear();
    }
};

TGraphState& state() {
    static TGraphState s;
    return s;
}

// False, with the result set, while the graphics system is not initialised.
bool ready(TGraphState& s) {
    if (s.initialised) return true;
    s.result = grNoInitGraph;
    return false;
}

}  // namespace

void install_display(TGraphicsDisplay* display) {
    auto& s = state();
    // The old display must let go of the framebuffer before the pointer changes, since shown_on()
    // picks its target from s.display.
    if (s.initialised) s.shown_on().show(nullptr);
    s.display = display;
    if (s.initialised) s.shown_on().show(&s.framebuffer);
}

void InitGraph(int& driver, int& mode, std::string_view) {
    auto& s = state();
    const int opened = s.shown_on().open();
    // On failure the code goes to both the result and driver; mode and the drawing state stay as
    // they were.
    if (opened != grOk) {
        s.result = opened;
        driver = opened;
        return;
    }
    driver = VGA;
    mode = VGAHi;
    s.initialised = true;
    s.result = grOk;
    // Reset before show(), so the display is handed an already cleared screen.
    s.defaults();
    s.shown_on().show(&s.framebuffer);
}

// Reading the result resets it to grOk, so a caller that needs the code twice must keep it.
int GraphResult() {
    auto& s = state();
    const int r = s.result;
    s.result = grOk;
    return r;
}

std::string GraphErrorMsg(int code) {
    switch (code) {
    case grOk: return "No error.";
    case grNoInitGraph: return "Graphics are not initialised.";
    case grNotDetected: return "The terminal is below 80 x 25.";
    case grInvalidMode: return "The terminal does not use UTF-8.";
    case grError: return "Graphics error.";
    default: return "Graphics error " + std::to_string(code) + ".";
    }
}

// The system stays initialised: drawing still reaches the framebuffer, and SetGraphMode hands it
// to the display again, cleared.
void RestoreCrtMode() {
    auto& s = state();
    if (ready(s)) s.shown_on().show(nullptr);
}

int GetGraphMode() {
    auto& s = state();
    return ready(s) ? int{VGAHi} : int{grNoInitGraph};
}

void SetGraphMode(int mode) {
    auto& s = state();
    if (!ready(s)) return;
    if (mode != VGAHi) {
        s.result = grInvalidMode;
        return;
    }
    s.defaults();
    s.shown_on().show(&s.framebuffer);
}

void CloseGraph() {
    auto& s = state();
    if (!s.initialised) return;
    s.initialised = false;
    s.shown_on().show(nullptr);
}

bool graphics_initialised() { return state().initialised; }

int GetMaxX() { return ScreenWidthPx - 1; }
int GetMaxY() { return ScreenHeightPx - 1; }

int GetColor() { return state().pen.colour; }

void SetColor(int colour) { state().pen.colour = static_cast<std::uint8_t>(colour & 0x0F); }

void SetLineStyle(int style, std::uint16_t pattern, int thickness) {
    auto& s = state();
    // This check also keeps style inside the pattern table; UserBitLn passes it but takes the
    // caller's pattern instead. A rejected call leaves the pen unchanged.
    if (style < SolidLn || style > UserBitLn || (thickness != NormWidth && thickness != ThickWidth)) {
        s.result = grError;
        return;
    }
    s.pen.pattern = style == UserBitLn ? pattern : pattern_of_style[style];
    s.pen.thickness = thickness;
    // The next line starts at the first bit of the new pattern, even where it joins the last one.
    s.has_end = false;
}

void SetTextJustify(int horiz, int vert) {
    auto& s = state();
    if (horiz < LeftText || horiz > RightText || vert < BottomText || vert > TopText) {
        s.result = grError;
        return;
    }
    s.justify_h = horiz;
    s.justify_v = vert;
}

void Line(long long x1, long long y1, long long x2, long long y2) {
    auto& s = state();
    if (!ready(s)) return;
    // A line starting where the last one ended carries the pattern on, so dashes run evenly
    // through a curve of short segments. After a dashed line from (0, 0) to (7, 0), the next from
    // (7, 0) starts at position 7 and has three pixels left before the gap.
    const int phase = s.has_end && s.end_x == x1 && s.end_y == y1 ? s.end_phase : 0;
    s.end_phase = s.framebuffer.line(x1, y1, x2, y2, s.pen, phase);
    s.end_x = x2;
    s.end_y = y2;
    s.has_end = true;
}

void OutTextXY(long long x, long long y, std::string_view text) {
    auto& s = state();
    if (!ready(s)) return;
    const long long width = static_cast<long long>(text.size()) * CharSizePx;
    long long left = x;
    // Three characters are 24 pixels wide, so centring them on x = 320 starts them at 308.
    if (s.justify_h == CenterText) left = x - width / 2;
    else if (s.justify_h == RightText) left = x - width;
    // With BottomText, y is the cell's last row: y = 100 gives top 93, covering rows 93 to 100.
    long long top = y;
    if (s.justify_v == CenterText) top = y - CharSizePx / 2;
    else if (s.justify_v == BottomText) top = y - (CharSizePx - 1);
    for (char ch : text) {
        // A blank sets no pixel.
        if (ch != ' ') s.framebuffer.put_char(left, top, static_cast<std::uint8_t>(ch), s.pen.colour);
        // Blanks advance too, but a character already written at a blank's position stays.
        left += CharSizePx;
    }
}

const TFramebuffer& framebuffer() { return state().framebuffer; }

}  // namespace kv::bgi
