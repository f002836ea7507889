/*
 * Holds the one copy of the run's shared settings and globals, and builds each mark table once, on
 * its first request.
 */
#include "run/run_state.h"

namespace kv::run {

TRunParameters run_parameters;
TRunGlobals run_globals;

void set_run_parameter_defaults() { run_parameters = TRunParameters{}; }

const std::array<Real, 11>& distance_marks() {
    static const std::array<Real, 11> marks = {0_fl,    60_fl,   100_fl,  330_fl,  500_fl, 594_fl,
                                               660_fl,  1000_fl, 1254_fl, 1320_fl, 1E10_fl};
    return marks;
}

const std::array<Real, 5>& speed_marks() {
    // 30 mph * 5280 / 3600 = 44 ft/s; 60 mph gives 88.
    static const std::array<Real, 5> marks = {0_fl, 44.00000001_fl, 88.00000002_fl, 146.6666667_fl, 10000_fl};
    return marks;
}

}  // namespace kv::run
