// Launch and driveline helpers of the run: the tire's friction constants, the
// closed-form launch with a slipping clutch, the free revving of the engine
// during a power shift, the distance under constant acceleration and the rotating
// inertia of a gear.
#pragma once

#include "model/real.h"
#include "model/vehicle.h"
#include "run/chronology.h"

namespace kv::run {

// V x T + A x 0.5 x T^2, ft.
Float travel_distance(const Float& v, const Float& a, const Float& t);

// Slip constant (%) and peak friction coefficient by tire type; a type outside
// 0..2 is reset to radial in the record, with a chronology line.
void tire_traction(Real& mu, Real& slip_const, model::TVehicle& v, TChronology& c);

// Engine speed after revving freely for t seconds from rpm0 with inertia i
// (slug.ft^2): the first point of the 10-rpm grid at which the time reaches t.
Float free_rev_rpm(const Float& rpm0, const Float& t, const Float& i, model::TVehicle& v);

// Rotating inertia of gear g referred to the transmission input, the engine
// excluded, slug.ft^2.
Float gear_drive_inertia(const model::TVehicleData& d, int g);

// The figures of a launch with a slipping clutch, computed without side effects.
struct TLaunchFigures {
    Real rpm_per_mph;           // engine rpm per mph in first gear, the tire slipping
    Real lock_speed;            // ft/s; 0 without rpm per mph
    Real launch_mass;           // slug, without the engine's inertia
    Real engine_force;          // lb at the wheels, before the traction limit
    Real traction_denominator;  // of the traction limit; 1 where there is none
    Real force_limit;           // lb
    bool traction_limited = false;
    Real accel;                 // ft/s^2, net
};
TLaunchFigures launch_figures(const Float& mu, const Float& slip_const, const Float& height_ratio,
                              model::TVehicle& v);

// The launch of a manual gearbox with a slipping clutch: writes the launch
// results into the record and launch_mass_lb, and leaves the clutch-lock speed in
// speed.
void traction_limited_launch(Real& speed, const Float& mu, const Float& slip_const, const Float& height_ratio,
                             model::TVehicle& v, TChronology& c);

}  // namespace kv::run
