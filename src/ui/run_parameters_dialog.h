// The Run Parameters dialog (cmRunParameters): sound, run type, time step and the speed
// interval in whole mph, stored into the run parameters only when confirmed.
#pragma once

#include <cstdint>

#include "model/real.h"
#include "platform/tv/controls/dialog.h"
#include "run/run_state.h"

namespace kv::ui {

enum : std::uint16_t {
    hcRunParameters = 1005,
    hcSpeedInterval = 2000,  // start and finish
    hcSound = 2001,
    hcRunType = 2003,
    hcTimeStep = 2005,
};

enum : std::uint16_t { sound_choice_enabled = 0, sound_choice_disabled = 1 };

// The dialog's data record, packed (22 bytes).
struct TRunParamsRec {
    std::uint16_t sound_choice;  // 0 Enabled, 1 Disabled
    std::uint16_t run_type;      // 0 quarter mile, 1 top speed
    Real48 time_step;            // s
    Real48 interval_start;       // whole mph
    Real48 interval_finish;      // whole mph
};
static_assert(sizeof(TRunParamsRec) == 22);

class TRunParametersDialog : public tv::TDialog {
public:
    TRunParametersDialog();
};

// The record shown for the run parameters: the interval speeds as whole mph.
TRunParamsRec run_params_record(const run::TRunParameters& p);
// The confirmed record back into the run parameters: the interval speeds in ft/s.
void store_run_params(const TRunParamsRec& rec, run::TRunParameters& p);

// Runs the dialog on run::run_parameters through the application's ExecuteDialog and
// stores the record back on OK only.
void edit_run_parameters();

}  // namespace kv::ui
