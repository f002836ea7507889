// What the run asks of real-time playback. The run calls start, wait_until and
// stop only while it is played back in real time (sound enabled); no_sound and
// sound are the console's NoSound and Sound, used by the set-up for the
// pre-launch tone. Until a real implementation is installed a silent one does
// nothing and never waits.
#pragma once

#include <cstdint>

#include "model/real.h"
#include "run/chronology.h"

namespace kv::run {

class TPlayback {
public:
    virtual ~TPlayback() = default;
    virtual void no_sound() = 0;
    virtual void sound(std::uint16_t hz) = 0;
    // The start of playback: the 1500 ms delay with the pre-launch tone, both clocks
    // at 0, start time and date saved, the tick handler hooked, the fast timer rate,
    // clock_running set. The delay watches the keyboard as wait_until does: false when
    // Escape was pressed (the delay ends then; playback is started all the same).
    virtual bool start() = 0;
    // Waits until run_globals.run_clock >= t, watching the keyboard for Escape; false
    // when Escape was pressed (the wait ends then). Other keys stay in the buffer.
    virtual bool wait_until(const Float& t) = 0;
    // stop_real_time: standard timer rate, handler unhooked, speaker off, start time
    // plus the real duration; a day change writes its two lines to chronology.
    virtual void stop(TChronology& chronology) = 0;
};

TPlayback& playback();
void install_playback(TPlayback* p);  // nullptr restores the silent one

}  // namespace kv::run
