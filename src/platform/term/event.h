// Events: mouse and keyboard as the device delivers them, and the messages between the
// framework's views, which travel in the same record.
#pragma once

#include <cstdint>

#include "platform/term/geometry.h"
#include "platform/term/keys.h"

namespace kv::term {

enum : std::uint16_t {
    evNothing = 0x0000,
    evMouseDown = 0x0001,
    evMouseUp = 0x0002,
    evMouseMove = 0x0004,
    evMouseAuto = 0x0008,
    evKeyDown = 0x0010,
    evCommand = 0x0100,
    evBroadcast = 0x0200,

    evMouse = 0x000F,
    evKeyboard = 0x0010,
    evMessage = 0xFF00,
};

// Mouse button mask.
enum : std::uint8_t {
    mbLeftButton = 0x01,
    mbRightButton = 0x02,
};

struct TMouseEvent {
    std::uint8_t buttons = 0;  // buttons held down (after a release: those still held)
    bool doubleClick = false;  // a press that completes a double click
    TPoint where;              // screen cell
};

struct TKeyDownEvent {
    std::uint16_t keyCode = 0;    // scan code << 8 | character code
    std::uint8_t shiftState = 0;  // kbXXXShift flags known when the key arrived

    std::uint8_t charCode() const { return static_cast<std::uint8_t>(keyCode & 0xFF); }
    std::uint8_t scanCode() const { return static_cast<std::uint8_t>(keyCode >> 8); }
};

struct TMessageEvent {
    std::uint16_t command = 0;
    void* infoPtr = nullptr;
    std::uint16_t infoWord = 0;
};

struct TEvent {
    std::uint16_t what = evNothing;
    TMouseEvent mouse;
    TKeyDownEvent keyDown;
    TMessageEvent message;
};

}  // namespace kv::term
