/*
 * Works out the upper ends of both axes and their ticks from the vehicle's data, then records the
 * curves, the prompt, the axis title, the grid with its labels, the legend and the frame. Window,
 * viewport, colours and line style are shared state of the plotting library, so each section sets
 * what it needs before it draws. The order matters for that reason: moving a section can change
 * the settings that the next one inherits.
 */
#include "plot/torque_graph.h"

#include "model/number_format.h"
#include "model/torque_model.h"
#include "model/units.h"
#include "model/vehicle.h"
#include "plot/display_file.h"
#include "plot/plotting.h"

namespace kv::plot {

namespace {

constexpr int torque_colour = 4, hp_colour = 1, grid_colour = 2, frame_colour = 1;
constexpr int prompt_colour = 14, text_colour = 15;
constexpr int solid = 0, dotted = 1, dashed = 3;
constexpr int thin = 1, thick = 3;
constexpr int sample_step_rpm = 100;

void plot_area(const Real& x_max, const Real& y_max) {
    plot_set_viewport(0.15_fl, 0.9_fl, 0.15_fl, 0.9_fl);
    // An upper end of 0 would be refused as a window and leave the previous section's window in
    // force.
    plot_set_window(0, x_max, 0, y_max);
}

// From (0, f(0)) through f at every 100 rpm up to XMax; the first draw repeats the start.
template <class F>
void curve(const Real& x_max, F f) {
    plot_move_to(0, f(0));
    // Sampling ends at the last whole hundred: with XMax = 5750 the curve stops at 5700.
    for (long rpm = 0; rpm <= x_max && !display_file_full(); rpm += sample_step_rpm) plot_line_to(rpm, f(rpm));
}

}  // namespace

Real graph_y_max(const model::TVehicle& v) {
    const Real& t = v.data.peak_torque();
    const Real& p = v.data.peak_hp();
    return t > p ? t : p;
}

Real graph_x_max(const model::TVehicle& v) {
    const auto& d = v.data;
    switch (d.curve_type()) {
    case model::curve_polynomial_fit: return d.max_rpm();
    case model::curve_interpolate: {
        Real top = 0;
        for (int i = 1; i <= static_cast<int>(model::torque_table_rows); ++i)
            if (d.tq_rpm(i) > top) top = d.tq_rpm(i);
        // A highest table speed of 4500 gives just under 6000, so a rev limit of 6200 would win.
        Real x = top * 1.333333333_fl;
        if (d.rev_limit() > x) x = d.rev_limit();
        return x;
    }
    default: return 0;
    }
}

std::vector<Real> speed_ticks(const Real& x_max) {
    std::vector<Real> ticks;
    for (Real rpm = 0; rpm <= x_max;) {
        ticks.push_back(rpm);
        // The running sum is cut to whole hundreds each time: for XMax = 5500, 0 + 550 becomes
        // 500, then 1050 becomes 1000, and so on up to 5500.
        Real next = Int((rpm + x_max / 10) / 100) * 100;
        // Below XMax = 1000 the cut can fall back to the same tick: for 800, 0 + 80 becomes 0, and
        // the next tick is set to 100 instead.
        if (!(next > rpm)) next = rpm + 100;
        if (!(next > rpm)) break;  // at the top of the Real range nothing comes after
        rpm = next;
    }
    return ticks;
}

int value_decimals(const Real& y_max) { return y_max < 10 ? 1 : 0; }

std::vector<Real> value_ticks(const Real& y_max) {
    std::vector<Real> ticks;
    const auto digits = fix(y_max, 0, 0).size();
    // A YMax of 350 has three digits, so its tenth, 35, is cut to a multiple of 10 and the ticks
    // run 0, 30, 60 up to 330.
    const int step = digits == 5 ? 1000 : digits == 4 ? 100 : digits == 3 ? 10 : 1;
    for (Real y = 0; y <= y_max;) {
        ticks.push_back(y);
        Real next = y_max >= 10 ? Real(Int((y + y_max / 10) / step) * step) : Real(y + y_max / 10);
        // Needed when rounding adds a digit: 99.6 counts as 100 and selects step 10, but its
        // tenth, 9.96, is cut to 0. The tick then moves on by one step to 10.
        if (!(next > y)) next = y + step;
        if (!(next > y)) break;  // at the top of the Real range nothing comes after
        y = next;
    }
    return ticks;
}

void record_torque_graph(const model::TVehicle& v) {
    const Real x_max = graph_x_max(v);
    const Real y_max = graph_y_max(v);

    plot_area(x_max, y_max);
    plot_set_color(torque_colour);
    plot_set_line_style(dashed, thick);
    curve(x_max, [&](long rpm) { return model::engine_torque(v, rpm); });
    plot_set_color(hp_colour);
    plot_set_line_style(solid, thick);
    curve(x_max, [&](long rpm) { return Real(model::engine_torque(v, rpm) * rpm / model::lbft_rpm_per_hp); });

    plot_set_viewport(0, 0.15_fl, 0, 0.15_fl);
    plot_set_window(0, 20, 0, 5);
    plot_set_text_color(prompt_colour);
    // The 39 characters take 0.4875 of the width and run well past this viewport, which works
    // because plot_text does not clip.
    plot_text("Press a key or click the mouse to Exit.", 1, 2);

    plot_set_viewport(0.15_fl, 0.9_fl, 0, 0.15_fl);
    plot_set_window(0, 80, 0, 5);
    plot_set_text_color(text_colour);
    plot_text("Engine Speed (rpm).", 55, 3.5_fl);

    plot_set_line_style(dotted, thin);
    plot_set_color(grid_colour);
    for (const Real& rpm : speed_ticks(x_max)) {
        if (display_file_full()) break;
        // The label strip and the plot area share the same horizontal viewport and window, so a
        // label starts exactly at the x of its grid line. The height 4.9 of 5 maps to 0.147, just
        // under the plot area's edge at 0.15.
        plot_set_viewport(0.15_fl, 0.9_fl, 0, 0.15_fl);
        plot_set_window(0, x_max, 0, 5);
        plot_text(fix(rpm, 0, 0), rpm, 4.9_fl);
        plot_area(x_max, y_max);
        plot_move_to(rpm, 0);
        plot_line_to(rpm, y_max);
    }
    const int decimals = value_decimals(y_max);
    for (const Real& y : value_ticks(y_max)) {
        if (display_file_full()) break;
        plot_set_viewport(0, 0.15_fl, 0.15_fl, 0.9_fl);
        // The vertical range matches the plot area's, which puts each label at the height of its
        // grid line.
        plot_set_window(0, 20, 0, y_max);
        plot_text(fix(y, 0, decimals), 12, y);
        plot_area(x_max, y_max);
        plot_move_to(0, y);
        plot_line_to(x_max, y);
    }

    plot_set_viewport(0, 0.3_fl, 0.9_fl, 1);
    // One unit is 0.0075 wide. A legend text of 15 characters from x = 5 ends at 0.0375 + 0.1875 =
    // 0.225, exactly where the line sample at x = 30 begins.
    plot_set_window(0, 40, 0, 5);
    plot_text("Torque (lb.ft.)", 5, 3);
    plot_set_color(torque_colour);
    plot_set_line_style(dashed, thick);
    // At the text's top edge, not across its middle: on the terminal a text takes the cell
    // row (19.2 pixels) of its top edge, and a sample lower down would share the next row,
    // whose cells each show one colour, with the horsepower sample.
    plot_move_to(30, 3.25_fl);
    plot_line_rel(10, 0);
    plot_text("Horsepower     ", 5, 2);
    plot_set_color(hp_colour);
    plot_set_line_style(solid, thick);
    plot_move_to(30, 1.5_fl);
    plot_line_rel(10, 0);

    // The frame is drawn from the viewport alone, so the legend's window can stay in force.
    plot_set_viewport(0.15_fl, 0.9_fl, 0.15_fl, 0.9_fl);
    plot_set_line_style(dotted, thin);
    plot_set_color(frame_colour);
    plot_frame_viewport();
}

}  // namespace kv::plot
