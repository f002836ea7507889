/*
 * Turns drawing calls into display records. A point passes the optional model transform in
 * plot_op, then the optional viewing transform and division by w in plot_emit, and last the
 * window-to-viewport mapping, before append stores it. The calls share one static state, and a
 * change of window or viewport affects later records only, since coordinates are mapped when they
 * are appended. plot_init sets the starting state and so comes before any drawing.
 */
#include "plot/plotting.h"

#include "plot/display_file.h"
#include "plot/plot_console.h"
#include "plot/replay.h"

namespace kv::plot {

namespace {

TPlotState& state() {
    static TPlotState s;
    return s;
}

TMatrix4 identity() {
    TMatrix4 m{};
    for (int i = 0; i < 4; ++i) m[static_cast<std::size_t>(i)][static_cast<std::size_t>(i)] = 1;
    return m;
}

// The setters refuse an empty or reversed window before they call this, so the divisors stay above
// 0. A window 0 to 20 on a viewport 0 to 0.15 gives a scale of 0.0075.
void rescale(TPlotState& s) {
    s.scale_x = (s.viewport.xhigh - s.viewport.xlow) / (s.world_window.xhigh - s.world_window.xlow);
    s.scale_y = (s.viewport.yhigh - s.viewport.ylow) / (s.world_window.yhigh - s.world_window.ylow);
}

// With window 0 to 80 on viewport 0.15 to 0.9 the scale is 0.009375, so x = 55 lands at 0.665625.
// Nothing is clipped: a point outside the window maps outside the viewport.
Real map_x(const TPlotState& s, const Real& x) { return s.scale_x * (x - s.world_window.xlow) + s.viewport.xlow; }
Real map_y(const TPlotState& s, const Real& y) { return s.scale_y * (y - s.world_window.ylow) + s.viewport.ylow; }

void append(int op, const Real& x, const Real& y) {
    display_file_append(TDisplayRecord{static_cast<std::int16_t>(op), x, y});
}

void warn(std::string_view text) { plot_console().write_line(text); }

}  // namespace

const TPlotState& plot_state() { return state(); }

void plot_init() {
    auto& s = state();
    s.current_point = TPoint4{0, 0, 0, 1};
    s.model_transform_on = false;
    s.model_matrix = identity();
    s.world_window = TRealRect{0, 1, 0, 1};
    s.viewport = TRealRect{0, 1, 0, 1};
    s.scale_x = 1;
    s.scale_y = 1;
    device_init();
    // The viewing matrix keeps its old contents, which plot_emit does not read while this flag is
    // off.
    s.viewing_transform_on = false;
}

void plot_reset_transform() {
    auto& s = state();
    s.model_transform_on = false;
    s.model_matrix = identity();
}

void plot_set_window(const Real& xlow, const Real& xhigh, const Real& ylow, const Real& yhigh) {
    auto& s = state();
    if (!(xhigh > xlow)) return warn("WARNING: Window xlow was specified >= xhigh.");
    if (!(yhigh > ylow)) return warn("WARING: Window ylow was specified >= yhigh.");
    s.world_window = TRealRect{xlow, xhigh, ylow, yhigh};
    rescale(s);
}

void plot_set_viewport(const Real& xlow, const Real& xhigh, const Real& ylow, const Real& yhigh) {
    auto& s = state();
    const bool in_square = xlow >= 0 && xlow < 1 && xhigh > 0 && xhigh <= 1 && ylow >= 0 && ylow < 1 && yhigh > 0 &&
                           yhigh <= 1;
    if (!in_square) return warn("An illegal viewport size was specified.");
    if (!(xhigh > xlow)) return warn("WARNING: Viewport xlow was specified >= xhigh.");
    if (!(yhigh > ylow)) return warn("WARING: Viewport ylow was specified >= yhigh.");
    s.viewport = TRealRect{xlow, xhigh, ylow, yhigh};
    rescale(s);
}

void plot_move_to(const Real& x, const Real& y) {
    auto& s = state();
    // Only x and y change; z and w stay at the 0 and 1 that plot_init gave them.
    s.current_point.x = x;
    s.current_point.y = y;
    plot_op(opMove);
}

void plot_line_to(const Real& x, const Real& y) {
    auto& s = state();
    s.current_point.x = x;
    s.current_point.y = y;
    plot_op(opDraw);
}

void plot_line_rel(const Real& dx, const Real& dy) {
    auto& s = state();
    s.current_point.x = s.current_point.x + dx;
    s.current_point.y = s.current_point.y + dy;
    plot_op(opDraw);
}

void plot_op(int op) {
    const auto& s = state();
    if (op > 0 && op < 8) {
        // A copy is transformed, so the current point stays in world coordinates. Otherwise a
        // following plot_line_rel would add its offsets to a point already transformed.
        TPoint4 p = s.current_point;
        if (s.model_transform_on) model_transform(p, p);
        plot_emit(op, p);
    } else {
        append(op, s.current_point.x, s.current_point.y);
    }
}

void plot_emit(int op, TPoint4 p) {
    const auto& s = state();
    if (s.viewing_transform_on) transform_point(s.viewing_matrix, p, p);
    // A w of 0 cannot divide and a w of 1 changes nothing, so both pass straight through; x = 8
    // with w = 2 becomes 4.
    if (p.w != 0 && p.w != 1) {
        p.x = p.x / p.w;
        p.y = p.y / p.w;
    }
    append(op, map_x(s, p.x), map_y(s, p.y));
}

void plot_set_color(int colour) { append(opLineColor, colour, 0); }
void plot_set_line_style(int style, int thickness) { append(opLineStyle, style, thickness); }
void plot_set_text_color(int colour) { append(opTextColor, colour, 0); }

void plot_char(char ch, const Real& x, const Real& y) {
    const auto code = static_cast<unsigned char>(ch);
    // Character codes share the op number with the other records: a raw code 2 would be replayed
    // as a line.
    append(code >= 32 && code <= opLastChar ? code : '?', x, y);
}

void plot_text(std::string_view text, const Real& x, const Real& y) {
    const auto& s = state();
    // Only the starting point goes through the window. The advance is added in device coordinates,
    // so the spacing does not depend on the window's scale, and the current point is untouched.
    Real nx = map_x(s, x);
    const Real ny = map_y(s, y);
    for (char ch : text) {
        plot_char(ch, nx, ny);
        nx = nx + 0.0125_fl;
    }
}

void plot_frame_viewport() {
    const TRealRect& v = state().viewport;
    // The viewport is in device coordinates already, so the corners skip the mapping. The last
    // draw returns to the first corner and closes the outline.
    append(opMove, v.xlow, v.ylow);
    append(opDraw, v.xlow, v.yhigh);
    append(opDraw, v.xhigh, v.yhigh);
    append(opDraw, v.xhigh, v.ylow);
    append(opDraw, v.xlow, v.ylow);
}

void transform_point(const TMatrix4& m, const TPoint4& p, TPoint4& r) {
    // All four rows need the old coordinates; without the copy, writing r.x would spoil p.x for
    // the later rows when r is p.
    const TPoint4 q = p;
    const Real* in[4] = {&q.x, &q.y, &q.z, &q.w};
    Real* out[4] = {&r.x, &r.y, &r.z, &r.w};
    for (std::size_t i = 0; i < 4; ++i)
        *out[i] = m[i][0] * *in[0] + m[i][1] * *in[1] + m[i][2] * *in[2] + m[i][3] * *in[3];
}

void model_transform(const TPoint4& p, TPoint4& r) { transform_point(state().model_matrix, p, r); }

}  // namespace kv::plot
