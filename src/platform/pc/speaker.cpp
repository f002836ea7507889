#include "platform/pc/speaker.h"

#include "platform/pc/alsa_tone.h"

namespace kv::pc {

namespace {

TSpeakerOutput* installed = nullptr;
std::uint32_t sounding = 0;
bool paused = false;  // the output silent whatever sounds

// Opened on the first tone only, so that a program that never sounds never touches ALSA.
TSpeakerOutput& output() {
    if (installed) return *installed;
    static TAlsaTone device("default");
    return device;
}

void change(std::uint32_t hz) {
    if (hz == sounding) return;
    sounding = hz;
    if (!paused) output().tone(hz);
}

}  // namespace

void install_speaker_output(TSpeakerOutput* o) {
    const bool heard = sounding != 0 && !paused;
    if (heard) output().tone(0);
    installed = o;
    if (heard) output().tone(sounding);
}

void speaker_on(std::uint32_t hz) { change(hz); }
void speaker_off() { change(0); }
std::uint32_t speaker_hz() { return sounding; }

void pause_speaker() {
    if (paused) return;
    paused = true;
    if (sounding != 0) output().tone(0);
}

void resume_speaker() {
    if (!paused) return;
    paused = false;
    if (sounding != 0) output().tone(sounding);
}

}  // namespace kv::pc
