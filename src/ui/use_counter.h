// The start counter stored under "USEFLAG" in the resource file.
#pragma once

#include <cstdint>

#include "platform/tv/objects.h"
#include "platform/tv/stream.h"

namespace kv::ui {

class TUseCounter : public tv::TObject {
public:
    explicit TUseCounter(std::int16_t count = 0) : UseCount(count) {}
    // Stream form: the count, 16 bits signed, little-endian.
    explicit TUseCounter(tv::TStream& s) : UseCount(s.read_i16()) {}
    void Store(tv::TStream& s) const { s.write_i16(UseCount); }

    std::int16_t UseCount;
};

inline constexpr std::uint16_t stUseCounter = 15004;
inline const tv::TStreamRec RUseCounter = tv::stream_rec<TUseCounter>(stUseCounter);

}  // namespace kv::ui
