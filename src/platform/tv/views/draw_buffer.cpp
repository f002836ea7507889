/*
 * Composes one row of cells. The writing methods skip columns outside the buffer, so a text may
 * begin left of column 0 or run past the end.
 */
#include "platform/tv/views/draw_buffer.h"

namespace kv::tv {

void TDrawBuffer::MoveChar(int indent, char c, std::uint8_t attr, int count) {
    for (int i = indent; i < indent + count; ++i) {
        if (!inside(i)) continue;
        if (c != 0) cells_[static_cast<std::size_t>(i)].ch = static_cast<std::uint8_t>(c);
        if (attr != 0) cells_[static_cast<std::size_t>(i)].attr = attr;
    }
}

void TDrawBuffer::MoveStr(int indent, std::string_view str, std::uint8_t attr) {
    int i = indent;
    for (char c : str) {
        if (inside(i)) {
            cells_[static_cast<std::size_t>(i)].ch = static_cast<std::uint8_t>(c);
            if (attr != 0) cells_[static_cast<std::size_t>(i)].attr = attr;
        }
        // Skipped columns still count: "abc" at indent -1 puts b in cell 0 and c in cell 1.
        ++i;
    }
}

void TDrawBuffer::MoveCStr(int indent, std::string_view str, std::uint16_t attrs) {
    bool high = false;
    int i = indent;
    for (char c : str) {
        // The mark takes no column: "~F~ile" with attrs 0x0503 gives F attribute 5 and "ile"
        // attribute 3.
        if (c == '~') {
            high = !high;
            continue;
        }
        if (inside(i)) {
            auto a = static_cast<std::uint8_t>(high ? attrs >> 8 : attrs & 0xFF);
            // The whole cell is replaced, so an attribute of 0 is stored here, unlike in MoveStr.
            cells_[static_cast<std::size_t>(i)] = TCell{static_cast<std::uint8_t>(c), a};
        }
        ++i;
    }
}

void TDrawBuffer::PutChar(int indent, char c) {
    if (inside(indent)) cells_[static_cast<std::size_t>(indent)].ch = static_cast<std::uint8_t>(c);
}

void TDrawBuffer::PutAttribute(int indent, std::uint8_t attr) {
    if (inside(indent)) cells_[static_cast<std::size_t>(indent)].attr = attr;
}

}  // namespace kv::tv
