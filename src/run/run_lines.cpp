/*
 * Converts speed to mph and acceleration to G's, then joins five fields of 8, 7, 10, 7 and 6
 * columns.
 */
#include "run/run_lines.h"

#include "model/number_format.h"
#include "run/run_state.h"

namespace kv::run {

std::string standard_fields(const Float& time, const Float& distance, const Float& speed_fps, const Float& accel,
                            const Float& rpm) {
    return fix(time, 8, 3) + fix(distance, 7, 0) + fix(to_mph(speed_fps), 10, 2) + fix(to_gs(accel), 7, 2) +
           fix(rpm, 6, 0);
}

}  // namespace kv::run
