/*
 * Decodes the vehicle record into plain members in one pass, so that readers in the run use arrays
 * and members instead of the record's accessors. The gear arrays keep the 1-based numbering.
 */
#include "run/run_vehicle.h"

namespace kv::run {

void TRunVehicle::load(const model::TVehicleData& d) {
    for (int g = 1; g <= 6; ++g) {
        gear_ratio[g] = d.gear_ratio(g);
        gear_efficiency[g] = d.gear_efficiency(g);
    }
    // Six gears have five shifts between them, so these arrays end at element 5; index 6 would lie
    // past their end.
    for (int g = 1; g <= 5; ++g) {
        shift_rpm[g] = d.shift_rpm(g);
        shift_duration[g] = d.shift_duration(g);
        power_shift[g] = d.power_shift(g);
    }
    final_drive_ratio = d.final_drive_ratio();
    final_drive_efficiency = d.final_drive_efficiency();
    engine_inertia = d.engine_inertia();
    rev_limit = d.rev_limit();
    revs_per_mile = d.revs_per_mile();
    rl0 = d.rl0();
    rl1 = d.rl1();
    rl2 = d.rl2();
    tractive_corr_a = d.tractive_corr_a();
    tractive_corr_b = d.tractive_corr_b();
    car_weight = d.car_weight();
    wheelbase = d.wheelbase();
    drag_coeff = d.drag_coeff();
    lift_coeff = d.lift_coeff();
    rollout = d.rollout();
    tire_type = d.tire_type();
    drive_type = d.drive_type();
    diff_type = d.diff_type();
    feather_throttle = d.feather_throttle();
}

}  // namespace kv::run
