/*
 * Gives the engine torque at a speed and keeps the table and peaks it depends on. engine_torque
 * chooses between the table parabola and the fitted cubic, and both the peak scan and the peak
 * update go through it. The interpolation expects the valid rows in rising order of speed from row
 * 1, which pack_torque_table establishes, so the table must be packed before torque is
 * interpolated or peaks are searched.
 */
#include "model/torque_model.h"

#include <algorithm>
#include <array>
#include <utility>

#include "model/torque_fit.h"
#include "model/units.h"

namespace kv::model {

namespace {

constexpr int table_rows = static_cast<int>(torque_table_rows);
const Float peak_step_rpm = 50_fl;
const Float peak_search_span = 1.25_fl;  // times the highest table speed
// The Engine dialog takes table speeds up to 99999 rpm, so a peak scan needs at most
// this many 50-rpm steps; the bound keeps a profile with absurd speeds from
// scanning (nearly) forever.
constexpr int max_peak_scan_steps = 2500;

// The count comes from the record, so it is held to the table size before it serves as a row
// index.
int clamped_points(const TVehicleData& d) { return std::clamp<int>(d.torque_points(), 0, table_rows); }

struct TNode {
    Real rpm;
    Real torque;
};

// The parabola through three nodes of distinct speeds.
Float lagrange3(const std::array<TNode, 3>& n, const Real& r) {
    const Real& x0 = n[0].rpm;
    const Real& x1 = n[1].rpm;
    const Real& x2 = n[2].rpm;
    // Each weight is 1 at its own node and 0 at the other two. For nodes at 2000, 3000 and 4000
    // rpm, r = 2500 gives 0.375, 0.75 and -0.125; torques of 300, 400 and 380 then yield 365.
    const Real l0 = (r - x1) * (r - x2) / ((x0 - x1) * (x0 - x2));
    const Real l1 = (r - x0) * (r - x2) / ((x1 - x0) * (x1 - x2));
    const Real l2 = (r - x0) * (r - x1) / ((x2 - x0) * (x2 - x1));
    return n[0].torque * l0 + n[1].torque * l1 + n[2].torque * l2;
}

// Nodes that share a speed would divide by zero: merge them into one node at their
// mean torque and interpolate through the distinct speeds that remain.
Float merged_nodes(const std::array<TNode, 3>& n, const Real& r) {
    // Nodes at 3000, 3000 and 4000 rpm with 300, 320 and 400 lb.ft become 3000 at 310 and 4000 at
    // 400, so 3500 rpm gives 355.
    std::array<TNode, 3> distinct{};
    std::array<int, 3> members{};
    int count = 0;
    for (const TNode& node : n) {
        int k = 0;
        while (k < count && distinct[k].rpm != node.rpm) ++k;
        if (k == count) {
            distinct[count++] = node;
        } else {
            distinct[k].torque = distinct[k].torque + node.torque;
        }
        ++members[k];
    }
    for (int k = 0; k < count; ++k) distinct[k].torque = distinct[k].torque / members[k];
    // The caller comes here only when at least two speeds agree, so one or two distinct nodes
    // remain: a constant or a straight line.
    if (count == 1) return distinct[0].torque;
    const TNode& a = distinct[0];
    const TNode& b = distinct[1];
    const Real la = (r - b.rpm) / (a.rpm - b.rpm);
    const Real lb = (r - a.rpm) / (b.rpm - a.rpm);
    return a.torque * la + b.torque * lb;
}

std::uint16_t rounded_rpm(const Real& rpm) {
    return static_cast<std::uint16_t>(std::clamp<long long>(Round(rpm), 0, 65535));
}

}  // namespace

bool use_interpolated_curve(const TVehicle& v) {
    return v.data.torque_points() >= 2 && v.data.curve_type() == curve_interpolate;
}

Real interpolate_torque(const TVehicle& v, Real r) {
    const TVehicleData& d = v.data;
    const int n = clamped_points(d);
    if (n < 2) return 0;
    // Takes the first window of three rows that reaches r, or the last three rows when none does.
    // With rows at 2000, 3000, 4000, 5000 and 6000, r = 4500 uses 3000 to 5000. Speeds outside the
    // table are extrapolated from the end window.
    int i = 1;
    while (!(d.tq_rpm(i) >= r || d.tq_rpm(i + 1) >= r || d.tq_rpm(i + 2) >= r || i + 2 >= n)) ++i;

    std::array<TNode, 3> nodes;
    if (n == 2) {
        nodes = {{{d.tq_rpm(1) / 2, d.tq_torque(1) / 2}, {d.tq_rpm(1), d.tq_torque(1)}, {d.tq_rpm(2), d.tq_torque(2)}}};
    } else {
        nodes = {{{d.tq_rpm(i), d.tq_torque(i)}, {d.tq_rpm(i + 1), d.tq_torque(i + 1)},
                  {d.tq_rpm(i + 2), d.tq_torque(i + 2)}}};
    }
    const bool distinct =
        nodes[0].rpm != nodes[1].rpm && nodes[0].rpm != nodes[2].rpm && nodes[1].rpm != nodes[2].rpm;
    const Float table_torque = distinct ? lagrange3(nodes, r) : merged_nodes(nodes, r);
    return table_torque * d.torque_multiplier();
}

Real engine_torque(const TVehicle& v, Real r) {
    Real t = 0;
    // power_factor is applied here only for the table curve; the fitted coefficients already
    // contain it.
    if (v.data.curve_type() == curve_interpolate) t = v.data.power_factor() * interpolate_torque(v, r);
    else if (v.data.curve_valid()) t = fitted_torque(v.data, r);
    // Either curve can dip below zero away from its points; the max_rpm scan relies on torque
    // stopping at 0.
    if (t < 0) t = 0;
    return t;
}

int pack_torque_table(TVehicleData& d) {
    // Starts as zeros, so the rows after the last valid one are cleared when the whole table is
    // written back.
    std::array<TTorquePoint, torque_table_rows> work{};
    int k = 0;
    for (int i = 1; i <= table_rows; ++i) {
        const Real rpm = d.tq_rpm(i);
        const Real torque = d.tq_torque(i);
        if (rpm > 0 && torque > 0) work[k++] = {rpm, torque, torque * rpm / lbft_rpm_per_hp};
    }
    if (k >= 1) sort_torque_points(work, 1, k);
    for (int i = 1; i <= table_rows; ++i) {
        d.set_tq_rpm(i, work[i - 1].rpm);
        d.set_tq_torque(i, work[i - 1].torque);
        d.set_tq_hp(i, work[i - 1].hp);
    }
    d.set_torque_points(static_cast<std::int16_t>(k));
    return k;
}

void sort_torque_points(std::span<TTorquePoint> table, int lo, int hi) {
    auto row = [&](int i) -> TTorquePoint& { return table[i - 1]; };
    auto quicksort_points = [&](auto& self, int l, int h) -> void {
        // A copy, since the swaps may move the pivot row while the scans still compare against its
        // speed.
        const Real p = row((l + h) / 2).rpm;
        int i = l;
        int j = h;
        do {
            while (row(i).rpm < p) ++i;
            while (p < row(j).rpm) --j;
            // Equal indices are swapped too, which changes nothing but moves both past each other
            // and ends the loop.
            if (i <= j) {
                std::swap(row(i), row(j));
                ++i;
                --j;
            }
        } while (i <= j);
        if (l < j) self(self, l, j);
        if (i < h) self(self, i, h);
    };
    if (lo < hi) quicksort_points(quicksort_points, lo, hi);
}

void find_interpolated_peaks(TVehicle& v) {
    if (!use_interpolated_curve(v)) return;
    TVehicleData& d = v.data;
    // The last used row holds the highest speed only in a sorted table. A top row of 8000 rpm
    // scans up to 10000.
    const Real top = peak_search_span * d.tq_rpm(clamped_points(d));
    Real r = 0;
    for (int step = 0; r < top && step < max_peak_scan_steps; ++step) {
        const Real t = engine_torque(v, r);
        const Real p = engine_torque(v, r) * r / lbft_rpm_per_hp;
        // The comparison is strict, so of equal maxima the lowest speed is kept.
        if (d.peak_hp() < p) {
            d.set_peak_hp(p);
            d.set_peak_hp_rpm(r);
        }
        if (d.peak_torque() < t) {
            d.set_peak_torque(t);
            d.set_peak_torque_rpm(r);
        }
        r = r + peak_step_rpm;
    }
    r = d.peak_torque_rpm();
    for (int step = 0; engine_torque(v, r) > 0 && r < top && step < max_peak_scan_steps; ++step) {
        // Overwritten at each step, so max_rpm ends as the last step with torque above 0. If there
        // is no torque at the peak speed itself, it keeps its old value.
        d.set_max_rpm(rounded_rpm(r));
        r = r + peak_step_rpm;
    }
}

void recalculate_engine_peaks(TVehicle& v) {
    TVehicleData& d = v.data;
    if (d.curve_type() == curve_polynomial_fit) {
        generate_torque_curve(d);
    } else if (d.curve_type() == curve_interpolate) {
        // The peak speeds stay as they are and only the values at them are renewed; a speed of 0
        // leaves its peak untouched.
        if (d.peak_hp_rpm() > 0) d.set_peak_hp(d.peak_hp_rpm() / lbft_rpm_per_hp * engine_torque(v, d.peak_hp_rpm()));
        if (d.peak_torque_rpm() > 0) d.set_peak_torque(engine_torque(v, d.peak_torque_rpm()));
        d.set_curve_valid(false);
    }
}

}  // namespace kv::model
