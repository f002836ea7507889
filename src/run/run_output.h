// How the run reaches the run window: the chronology, the two result panes and the
// status text. The run window publishes its views here before the run starts;
// tests install recorders. A null entry is skipped.
#pragma once

#include <string_view>

#include "run/chronology.h"
#include "run/run_state.h"

namespace kv::run {

class TTimeSlipResults {
public:
    virtual ~TTimeSlipResults() = default;
    // times[1..9]: the mark times counted from the 0-ft mark.
    virtual void ShowResults(const TMarkValues& times) = 0;
};

class TAccelerationDataResults {
public:
    virtual ~TAccelerationDataResults() = default;
    // Mark times from launch, mark speeds in ft/s, the speed records 1..4.
    virtual void ShowResults(const TMarkValues& times, const TMarkValues& speeds, const TAccelResults& marks) = 0;
};

class TRunStatusTarget {
public:
    virtual ~TRunStatusTarget() = default;
    // Hide, replace the owned Status string by text, SetData with it, set or clear
    // sfSelected, Show.
    virtual void replace_status(std::string_view text, bool selected) = 0;
};

struct TRunOutputs {
    TChronology* chronology = nullptr;
    TTimeSlipResults* time_slip_window = nullptr;
    TAccelerationDataResults* acceleration_data_window = nullptr;
    TRunStatusTarget* run_status_text = nullptr;
};

extern TRunOutputs run_outputs;

// The run window's first status text, put back at the end of a top-speed run.
inline constexpr std::string_view status_banner_text = "\x03Kestrelvane(tm)\r\x03 Version v3.0f";
// Shown while a top-speed run looks for its top speed.
inline constexpr std::string_view top_speed_status_text = "\x03" "Calculating\r\x03Top Speed";

}  // namespace kv::run
