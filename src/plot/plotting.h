// The plotting library: drawing in world coordinates, mapped through a world window
// into a viewport of the unit square (normalised device coordinates, origin bottom
// left) and appended to the display file as move, draw, character and attribute
// records. An optional homogeneous stage (model and viewing transforms) comes first.
#pragma once

#include <array>
#include <string_view>

#include "model/real.h"

namespace kv::plot {

struct TPoint4 {
    Real x, y, z, w;
};

// Row by row: m[i][j] is row i + 1, column j + 1.
using TMatrix4 = std::array<std::array<Real, 4>, 4>;

struct TRealRect {
    Real xlow, xhigh, ylow, yhigh;
};

struct TPlotState {
    TPoint4 current_point;
    bool model_transform_on = false;
    TMatrix4 model_matrix{};
    bool viewing_transform_on = false;
    TMatrix4 viewing_matrix{};
    TRealRect world_window;
    TRealRect viewport;
    Real scale_x, scale_y;
};

// The library's state, for tests.
const TPlotState& plot_state();

// Current point (0, 0, 0, 1), window and viewport the unit square, both transforms
// off, and the replay device set up for the graphics mode in force.
void plot_init();
void plot_reset_transform();

// A window must have xlow < xhigh and ylow < yhigh; a viewport must lie in the unit
// square the same way round. A rejected one writes its warning on the plot console and
// changes nothing.
void plot_set_window(const Real& xlow, const Real& xhigh, const Real& ylow, const Real& yhigh);
void plot_set_viewport(const Real& xlow, const Real& xhigh, const Real& ylow, const Real& yhigh);

void plot_move_to(const Real& x, const Real& y);
void plot_line_to(const Real& x, const Real& y);
void plot_line_rel(const Real& dx, const Real& dy);
// Codes 1 to 7 go out with the current point mapped like a move; any other code with
// the current point's world coordinates as they are.
void plot_op(int op);
void plot_emit(int op, TPoint4 p);

void plot_set_color(int colour);
void plot_set_line_style(int style, int thickness);
void plot_set_text_color(int colour);

// A character at normalised device coordinates. Its code is its record code, so a
// character outside 32 to 127 goes out as "?".
void plot_char(char ch, const Real& x, const Real& y);
// Text at world coordinates, 0.0125 of the screen width from character to character.
void plot_text(std::string_view s, const Real& x, const Real& y);
// The viewport's outline, up the left side and round, in the line colour and style.
void plot_frame_viewport();

// r = m x p with p as a column vector; r may be p.
void transform_point(const TMatrix4& m, const TPoint4& p, TPoint4& r);
void model_transform(const TPoint4& p, TPoint4& r);

}  // namespace kv::plot
