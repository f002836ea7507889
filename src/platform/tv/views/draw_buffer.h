// One line of cells that a view composes before writing it with WriteLine or WriteBuf.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/term/screen.h"
#include "platform/tv/views/device.h"

namespace kv::tv {

constexpr int MaxViewWidth = 256;

class TDrawBuffer {
public:
    // count cells of character c from indent; c 0 keeps the characters, attr 0 the attributes.
    void MoveChar(int indent, char c, std::uint8_t attr, int count);
    // The text from indent; attr 0 keeps the attributes.
    void MoveStr(int indent, std::string_view str, std::uint8_t attr);
    // The text with ~ marks switching between the low (normal) and high (highlight) byte of attrs.
    void MoveCStr(int indent, std::string_view str, std::uint16_t attrs);
    void PutChar(int indent, char c);
    void PutAttribute(int indent, std::uint8_t attr);

    const TCell* data() const { return cells_.data(); }
    TCell& operator[](int i) { return cells_[static_cast<std::size_t>(i)]; }
    const TCell& operator[](int i) const { return cells_[static_cast<std::size_t>(i)]; }

private:
    static bool inside(int i) { return i >= 0 && i < MaxViewWidth; }
    std::array<TCell, MaxViewWidth> cells_{};
};

}  // namespace kv::tv
