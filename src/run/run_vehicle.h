// The vehicle fields that the simulation step and the event pass read, decoded
// once after the set-up has made its corrections. The loop writes no vehicle
// field, so the copy stays equal to the record for the whole run.
#pragma once

#include <array>
#include <cstdint>

#include "model/real.h"
#include "model/vehicle_record.h"

namespace kv::run {

struct TRunVehicle {
    std::array<Real, 7> gear_ratio{};       // 1..6
    std::array<Real, 7> gear_efficiency{};  // 1..6
    std::array<Real, 6> shift_rpm{};        // 1..5, rpm
    std::array<Real, 6> shift_duration{};   // 1..5, s
    std::array<bool, 6> power_shift{};      // 1..5
    Real final_drive_ratio;
    Real final_drive_efficiency;
    Real engine_inertia;  // slug.ft^2
    Real rev_limit;       // rpm
    Real revs_per_mile;
    Real rl0, rl1, rl2;
    Real tractive_corr_a, tractive_corr_b;
    Real car_weight;  // lb
    Real wheelbase;   // in
    Real drag_coeff, lift_coeff;
    Real rollout;     // in
    model::TTireType tire_type = model::tire_radial;
    model::TDriveType drive_type = model::drive_rear;
    model::TDiffType diff_type = model::diff_open;
    bool feather_throttle = false;

    void load(const model::TVehicleData& d);
};

}  // namespace kv::run
