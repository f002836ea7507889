#include "platform/crt/sound.h"

#include "platform/pc/speaker.h"

namespace kv::crt {

// Below 19 Hz the timer divisor would not fit its 16 bits.
void Sound(std::uint16_t hz) {
    if (hz <= 18) return;
    pc::speaker_on(hz);
}

void NoSound() { pc::speaker_off(); }

}  // namespace kv::crt
