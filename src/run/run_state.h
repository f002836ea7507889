// The data every piece of the acceleration run shares: the run parameters, the
// globals the run shares with its set-up, launch and playback routines, the mark
// tables and the result types handed to the run window's panes.
#pragma once

#include <array>
#include <cstdint>

#include "model/real.h"

namespace kv::run {

enum : std::uint8_t { run_quarter_mile = 0, run_top_speed = 1 };

// Program-wide settings of a run; in memory only, never saved.
struct TRunParameters {
    bool sound_enabled = false;       // real-time playback with engine sound
    std::uint8_t run_type = run_quarter_mile;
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
inline Float to_mph(const Float& ft_per_s) { return ft_per_s * 0.681818181_fl; }
inline Float to_gs(const Float& ft_per_s2) { return ft_per_s2 / 32.174_fl; }

}  // namespace kv::run
