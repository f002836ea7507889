// The data every piece of the acceleration run shares: the run parameters, the
// globals the run shares with its set-up, launch and playback routines, the mark
// tables and the result types handed to the run window's panes.
#pragma once

#include <array>
#include <cstdint>

#include "model/real.h"
#include "model/units.h"

namespace kv::run {

enum TRunType : std::uint8_t { run_quarter_mile = 0, run_top_speed = 1 };

// Program-wide settings of a run; in memory only, never saved.
struct TRunParameters {
    bool sound_enabled = false;       // real-time playback with engine sound
    TRunType run_type = run_quarter_mile;
    Real time_step = 0.01_fl;         // s
    std::array<Real, 3> speed_interval{};  // ft/s: [0] start, [1] finish, [2] end marker set by each run
};

extern TRunParameters run_parameters;

// Sound off, quarter mile, 0.01 s, no speed interval.
void set_run_parameter_defaults();

// Globals shared by the run, its set-up and launch routines and real-time playback.
// Every run sets them afresh; they keep their last values between runs.
struct TRunGlobals {
    Real engine_rpm;            // rpm
    Real tire_slip;             // %
    Real slip_constant;         // %: 15 radial, 24 bias ply, 35 drag slick
    std::uint16_t current_gear = 1;
    Real converter_slip_pct;    // %: converter_slippage for an automatic, 0 for a manual
    Real current_mph;
    Real clutch_engage_const;   // 0.25
    Real launch_mass_lb;        // lb
    Real run_clock;             // s, advanced by the playback clock
    Real prestart_clock;        // s, counted while clock_running is false
    bool clock_running = false;
    std::uint16_t squeal_tone = 0;     // Hz
    std::uint16_t interval_index = 0;  // 0 waiting for the interval start, 1 for its finish, 2 done or none
    std::uint16_t mark_loop_index = 0;
};

extern TRunGlobals run_globals;

// One value per distance mark, indexed like distance_marks(); element 10 carries no result.
using TMarkValues = std::array<Real, 11>;

struct TAccelResult {
    Real time;      // s
    Real distance;  // ft
    Real speed;     // mph
};

// Indexed 1..4 (30, 60, 100 mph and top speed); element 0 is unused.
using TAccelResults = std::array<TAccelResult, 5>;

// ft: 0, 60, 100, 330, 500, 594, 660, 1000, 1254, 1320, then 1E10 as end marker.
const std::array<Real, 11>& distance_marks();
// ft/s, indexed 1..4: 30, 60 and 100 mph, then 10000 as end marker; element 0 is unused.
const std::array<Real, 5>& speed_marks();

// ft/s and mph, and G's.
inline Float to_mph(const Float& ft_per_s) { return ft_per_s * model::mph_per_ft_per_s; }
inline Float to_gs(const Float& ft_per_s2) { return ft_per_s2 / model::g_ft_per_s2; }

}  // namespace kv::run

namespace kv::run {

struct TConverterRow {
    Real k_factor;      // rpm per square root of lb.ft
    Real torque_ratio;  // torque multiplication
};

// The variables of one run; nothing of it survives the run but what was written
// into the vehicle, the chronology and the panes. Units: ft, s, lb, slug, rpm,
// in for the chassis, % for slips.
struct TRunState {
    Real run_time;          // s since launch
    Real dt;                // s
    Real distance;          // ft from the starting line; negative during the rollout
    Real speed;             // ft/s
    Real accel;             // ft/s^2
    Real vehicle_mass;      // slug
    Real effective_weight;  // lb: car_weight minus lift
    Real cg_height;         // in
    Real drag_height;       // in
    Real front_arm;         // in
    Real rear_arm;          // in
    Real driven_load;       // lb on the driven axle
    Real half_rho_area;     // lb s^2/ft^2
    Real headwind;          // ft/s
    Real crosswind;         // ft/s
    Real air_speed;         // ft/s
    Real yaw_angle;         // rad
    Real drag_force;        // lb
    Real lift_force;        // lb
    Real peak_mu;
    Real traction_coef;
    Real tractive_force;    // lb
    Real rolling_force;     // lb, the tire loss included
    Real tire_loss;         // lb
    Real tire_radius;       // ft
    bool is_manual = false;
    Real min_rpm;           // rpm
    Real limit_rpm;         // rpm
    Real torque_step;       // rpm
    Real pump_drag;         // lb.ft per rpm
    std::array<Real, 1001> run_torque_table{};  // lb.ft
    std::array<TConverterRow, 101> converter_table{};
    Real clutch_scale;      // lb.ft
    Real input_rpm_limit;   // rpm
    bool locked = false;
    Real coupling_slip;     // %
    Real clutch_coef;
    Real load_torque;       // lb.ft
    Real input_torque;      // lb.ft
    Real input_rpm;         // rpm
    Real input_accel;       // rpm/s
    Real engine_accel;      // rpm/s
    Real conv_k;
    Real conv_ratio;
    Real drive_inertia;     // slug.ft^2 at the transmission input
    int gear_count = 0;
    bool real_time = false;
    bool clutch_launch = false;
    bool finished = false;
    bool aborted = false;
    Real engage_time;       // s
    int mark_index = 0;
    int speed_mark_index = 1;
    std::array<Real, 2> interval_time{};  // s
    std::array<Real, 2> interval_dist{};  // ft
    bool interval_done = false;
    Real back_time;
    Real back_speed;
    Real back_distance;
    Real mark_offset;
    TMarkValues mark_times{};
    TMarkValues mark_speeds{};
    TAccelResults accel_results{};
};

}  // namespace kv::run
