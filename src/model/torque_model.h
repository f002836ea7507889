// The engine torque at a given engine speed, from the fitted cubic or from a
// three-point parabola through the torque table; the packing and sorting of the
// table, the peak search of an interpolated curve and the peaks' update after the
// weather changed. Horsepower is always torque x rpm / 5252.
#pragma once

#include <span>

#include "model/real.h"
#include "model/vehicle.h"

namespace kv::model {

// One row of the torque table.
struct TTorquePoint {
    Real rpm;
    Real torque;  // lb.ft
    Real hp;
};

// torque_points >= 2 and curve_type 1.
bool use_interpolated_curve(const TVehicle& v);

// The table torque at rpm times torque_multiplier: the Lagrange parabola through the
// three packed rows nearest rpm (with two points, a third node at half the first
// point's speed and torque). Nodes of equal speed count as one, at their mean
// torque; with fewer than two points there is no curve and the torque is 0.
Real interpolate_torque(const TVehicle& v, Real rpm);

// Engine torque at rpm, lb.ft, never negative: the interpolated curve times
// power_factor (curve_type 1), else the fitted cubic while curve_valid, else 0.
Real engine_torque(const TVehicle& v, Real rpm);

// Keeps the valid rows (rpm > 0 and torque > 0) of rec's table, recomputes their hp,
// sorts them by rpm into rows 1.. and zeroes the rest; torque_points := their count,
// which is returned.
int pack_torque_table(TVehicleData& rec);

// Sorts rows lo..hi (counted from 1) of table by rpm; equal speeds keep no
// particular order.
void sort_torque_points(std::span<TTorquePoint> table, int lo, int hi);

// Peak torque, peak power and max_rpm of the interpolated curve, in 50-rpm steps up
// to 1.25 times the highest table speed, improving on the peaks v holds (the Engine
// dialog clears them first). Nothing when the curve is not interpolated.
void find_interpolated_peaks(TVehicle& v);

// The peaks after power_factor changed: a fitted curve is fitted again with its
// prior; an interpolated one is re-evaluated at its peak speeds and curve_valid
// cleared.
void recalculate_engine_peaks(TVehicle& v);

}  // namespace kv::model
