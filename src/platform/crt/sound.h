// The console unit's speaker procedures.
#pragma once

#include <cstdint>

namespace kv::crt {

// Sounds hz on the speaker until NoSound. A tone of 18 Hz or less leaves the
// previous one sounding.
void Sound(std::uint16_t hz);
void NoSound();

}  // namespace kv::crt
