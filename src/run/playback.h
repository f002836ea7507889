// Real-time playback of a run: the run waits for a run clock that the timer-tick
// handler advances, 0.0068657 s a tick at eight times the standard timer rate, and
// on every tick the speaker sounds the engine or, while the tires slip beyond
// their slip constant, the tire squeal.
#pragma once

#include "platform/dos/date_time.h"
#include "platform/pc/timer.h"
#include "run/playback_hooks.h"

namespace kv::run {

// Timer channel 0 at divisor 8192, and back at the standard 65536.
void fast_timer();
void normal_timer();

// The timer-tick hook of playback.
void timer_tick_handler();

class TRealTimePlayback final : public TPlayback {
public:
    void no_sound() override;
    void sound(std::uint16_t hz) override;
    bool start() override;
    bool wait_until(const Float& t) override;
    void stop(TChronology& chronology) override;

    // The DOS time and date saved at the start; stop advances the day in place.
    const dos::TDosTime& start_time() const { return start_time_; }
    const dos::TDosDate& start_date() const { return start_date_; }

private:
    dos::TDosTime start_time_;
    dos::TDosDate start_date_;
    pc::TTickHook saved_int1c_ = nullptr;
    bool hooked_ = false;  // between start and stop: only then can the run clock advance
};

// The application's playback; installed with install_playback(&real_time_playback()).
TRealTimePlayback& real_time_playback();

}  // namespace kv::run
