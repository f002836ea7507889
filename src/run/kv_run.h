// One acceleration run of one vehicle from a standing start with a fixed time
// step: set-up, optional launch with a slipping clutch, the loop of simulation
// steps and event passes, and the end with its results.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/vehicle.h"
#include "run/chronology.h"
#include "run/run_state.h"
#include "run/run_vehicle.h"

namespace kv::run {

// Runs the vehicle over the quarter mile or to top speed as run_parameters say,
// writing to run_outputs. Writes rev_limit, rollout_ft, tire_type and the launch
// results back into v; a run stopped for a damaged record leaves v as it was.
void kv_run(model::TVehicle& v);

// Help contexts of the run's message boxes.
enum : std::uint16_t { hcIllegalStart = 8458, hcRevLimitReduced = 8459, hcRunAborted = 8460 };

class TRun {
public:
    TRun(model::TVehicle& v, TChronology& chronology) : v_(v), c_(chronology) {}

    void run();

    // The set-up; false when the run cannot start (the user has been told).
    bool init_run();
    // Engine torque at rpm from the table built by init_run, lb.ft.
    Float table_torque(const Float& rpm) const;

    TRunState s;
    TRunVehicle rv;  // the record's fields as the loop reads them
    long long steps = 0;

    // A run ends within this simulated time and this number of steps.
    long long max_steps = 10'000'000;
    static Float max_run_time() { return 3600_fl; }

private:
    bool refuse(std::string_view reason);
    bool set_up_in_range();
    bool refused_after_tone();  // a refusal once the pre-launch tone sounds silences it
    bool vehicle_can_run();
    bool converter_can_run();
    bool launch_can_run();
    void build_converter_table();

    void clutch_launch();
    bool step();  // true when the step forces the event pass (or Escape stopped its wait)
    bool event_due() const;
    void event_pass();
    void shift(int g);
    void speed_point();
    void interval_point();
    void distance_mark();
    void passed_finish_line();
    void event_mark();
    void end_of_run();
    bool wait_for(const Float& t);
    void stop_playback();
    void abort_run(std::string_view reason);
    bool over_time_limit();
    // The guard against a damaged record: false, with the run stopped, once a value
    // the run stored left the Real range or was not a number.
    bool in_range();
    void stop_damaged(std::string_view reason);

    model::TVehicle& v_;
    TChronology& c_;
    model::TVehicleData record_before_;  // what a stopped run leaves in the record
    // The run goes back to the loop head without a line more: Escape in a wait, or
    // the guard stopped it.
    bool stopped_ = false;
};

}  // namespace kv::run
