// The PC speaker: timer channel 2 driving the speaker cone. Its state is the tone
// it sounds (0: off); every change goes to the installed output, which is the sound
// device unless a test installs a recorder.
#pragma once

#include <cstdint>

namespace kv::pc {

class TSpeakerOutput {
public:
    virtual ~TSpeakerOutput() = default;
    // The speaker now sounds hz (0: silent). Called only when the tone changes.
    virtual void tone(std::uint32_t hz) = 0;
};

// nullptr restores the sound device. A tone that is sounding moves to the new output.
void install_speaker_output(TSpeakerOutput* output);

void speaker_on(std::uint32_t hz);
void speaker_off();
std::uint32_t speaker_hz();  // 0 while off

// While the program is stopped (a suspend) the output falls silent; on resume_speaker
// it sounds the speaker's tone again. The speaker's own state is unchanged.
void pause_speaker();
void resume_speaker();

}  // namespace kv::pc
