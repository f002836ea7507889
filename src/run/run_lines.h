// The fields of a standard chronology line after its 15-column label: time :8:3 (s),
// distance :7:0 (ft), speed :10:2 (mph), acceleration :7:2 (G's), engine speed :6:0.
#pragma once

#include <string>

#include "model/real.h"

namespace kv::run {

std::string standard_fields(const Float& time, const Float& distance, const Float& speed_fps, const Float& accel,
                            const Float& rpm);

}  // namespace kv::run
