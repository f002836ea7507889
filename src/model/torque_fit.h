// The least-squares cubic fit of the engine torque table: recursive least squares
// from one of three stored prior curves, then the peak speeds, the highest speed
// with torque, and a check that the curve rises to one peak and then falls.
#pragma once

#include <cstdint>

#include "model/real.h"
#include "model/vehicle_record.h"

namespace kv::model {

// Outcome of generate_torque_curve.
enum TFitCode : std::uint8_t {
    fit_ok = 0,
    fit_falls_before_peak = 1,   // the curve falls somewhere below the torque-peak speed
    fit_rises_after_peak = 2,    // the curve rises again more than 5 rpm above it
    fit_negative_peak = 3,       // the torque-peak or power-peak speed is negative
    fit_never_tapers = 4,        // no zero of the torque above both peak speeds
    fit_too_few_points = 5,      // fewer than two valid points
};

// Fits the valid rows of rec's torque table (rpm > 0 and torque > 0, in table order,
// the table need not be packed) starting from the prior fit_prior. Writes the hp of
// every valid row, torque_points, the coefficients (torque multiplier and power
// factor included), the peaks, max_rpm and curve_valid; on any failure the peaks,
// max_rpm and curve_valid are cleared. A prior other than 0, 1 or 2 shows an error
// box and starts from zeros.
std::uint8_t generate_torque_curve(TVehicleData& rec);

// The fitted cubic c1 + c2 r + c3 r^2 + c4 r^3 at r rpm with rec's coefficients, lb.ft.
Real fitted_torque(const TVehicleData& rec, Real rpm);

}  // namespace kv::model
