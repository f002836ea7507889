/*
 * Builds the dialog and carries its values to and from run::run_parameters. edit_run_parameters
 * converts the parameters into a TRunParamsRec, the dialog edits that copy, and store_run_params
 * converts it back, so a cancelled dialog changes nothing. Speeds are ft/s in the parameters and
 * mph in the record.
 */
#include "ui/run_parameters_dialog.h"

#include "model/units.h"
#include "platform/tv/controls/button.h"
#include "platform/tv/controls/cluster.h"
#include "platform/tv/controls/label.h"
#include "platform/tv/controls/program.h"
#include "platform/tv/controls/static_text.h"
#include "platform/tv/views/commands.h"
#include "platform/tv/views/view_flags.h"
#include "ui/input_real.h"

namespace kv::ui {

namespace {

// Rounding loses the fraction: 100 ft/s is 68.18 mph and shows as 68, which OK stores as about
// 99.73 ft/s.
Real48 whole_mph(const Real& ft_per_s) { return Real48::encode(Float(Round(ft_per_s * model::mph_per_ft_per_s))); }

}  // namespace

// The group exchanges data with its controls in the order they are inserted, so that order must
// match TRunParamsRec: two radio groups of 2 bytes, then three input lines of 6, 22 in all.
// Labels, static text and buttons take no part.
TRunParametersDialog::TRunParametersDialog() : TDialog(tv::TRect(0, 0, 39, 16), "Run Parameters") {
    options |= tv::ofCentered;
    helpCtx = hcRunParameters;

    auto* sound = new tv::TRadioButtons(tv::TRect(2, 2, 16, 4), {"~E~nabled", "~D~isabled"});
    sound->helpCtx = hcSound;
    Insert(sound);
    Insert(new tv::TLabel(tv::TRect(1, 1, 10, 2), "Sound", sound));

    // Wide enough for the whole of "Quarter Mile run" (the row clips its texts).
    auto* run_type = new tv::TRadioButtons(tv::TRect(2, 6, 23, 8), {"~Q~uarter Mile run", "~T~op Speed run"});
    run_type->helpCtx = hcRunType;
    Insert(run_type);
    Insert(new tv::TLabel(tv::TRect(1, 5, 26, 6), "Run Type", run_type));

    // Six characters are just enough for the upper limit, 9.9999; the lower limit keeps a zero
    // step out.
    auto* time_step = new TInputReal(tv::TRect(23, 2, 31, 3), 6,
                                     new TRealRangeValidator("[#][.#[#[#[#]]]]", false, 0.0001_fl, 9.9999_fl));
    time_step->helpCtx = hcTimeStep;
    Insert(time_step);
    Insert(new tv::TLabel(tv::TRect(22, 1, 33, 2), "T~i~me Step", time_step));

    Insert(new tv::TStaticText(tv::TRect(1, 9, 24, 10), "Speed Interval settings"));

    auto* start = new TInputReal(tv::TRect(3, 11, 8, 12), 3, new TIntRangeValidator(0, 999));
    start->helpCtx = hcSpeedInterval;
    Insert(start);
    Insert(new tv::TLabel(tv::TRect(1, 10, 16, 11), "~S~tart (mph)", start));

    auto* finish = new TInputReal(tv::TRect(20, 11, 25, 12), 3, new TIntRangeValidator(0, 999));
    finish->helpCtx = hcSpeedInterval;
    Insert(finish);
    Insert(new tv::TLabel(tv::TRect(14, 10, 29, 11), "~F~inish (mph)", finish));

    // The height is 16, so y is 13 and the buttons fill rows 13 and 14, just above the bottom
    // frame.
    const int y = size.y - 3;
    Insert(new tv::TButton(tv::TRect(2, y, 12, y + 2), "O~k~", tv::cmOK, tv::bfDefault));
    Insert(new tv::TButton(tv::TRect(14, y, 24, y + 2), "Cancel", tv::cmCancel, tv::bfNormal));
    Insert(new tv::TButton(tv::TRect(26, y, 36, y + 2), "~H~elp", tv::cmHelp, tv::bfNormal));
    SelectNext(true);
}

TRunParamsRec run_params_record(const run::TRunParameters& p) {
    TRunParamsRec rec{};
    rec.sound_choice = p.sound_enabled ? sound_choice_enabled : sound_choice_disabled;
    rec.run_type = p.run_type;
    rec.time_step = Real48::encode(p.time_step);
    rec.interval_start = whole_mph(p.speed_interval[0]);
    rec.interval_finish = whole_mph(p.speed_interval[1]);
    return rec;
}

void store_run_params(const TRunParamsRec& rec, run::TRunParameters& p) {
    p.sound_enabled = rec.sound_choice == sound_choice_enabled;
    // The index of the chosen radio button becomes the enum value, so the captions in the
    // constructor must keep the order of TRunType.
    p.run_type = static_cast<run::TRunType>(rec.run_type);
    p.time_step = rec.time_step.decode();
    p.speed_interval[0] = rec.interval_start.decode() * model::ft_per_s_per_mph;
    p.speed_interval[1] = rec.interval_finish.decode() * model::ft_per_s_per_mph;
}

void edit_run_parameters() {
    tv::TProgram* app = tv::TProgram::application;
    if (app == nullptr) return;
    TRunParamsRec rec = run_params_record(run::run_parameters);
    if (app->ExecuteDialog(new TRunParametersDialog, &rec) == tv::cmOK) store_run_params(rec, run::run_parameters);
}

}  // namespace kv::ui
