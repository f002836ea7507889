// The few ways a lower layer reaches the user. The application installs the real
// implementations at start-up; tests install recorders.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/tv/views/format_str.h"

namespace kv::hooks {

// Arguments of the framework's format strings, as the message boxes take them.
using tv::FormatArg;
using tv::FormatArgs;

class UserInterface {
public:
    virtual ~UserInterface() = default;
    // A message box shown while the desktop's help context is help_ctx; returns the
    // command that closed it (cmOK, cmCancel, cmYes or cmNo).
    virtual std::uint16_t message_box_help(std::string_view msg, const FormatArgs& params, std::uint16_t options,
                                           std::uint16_t help_ctx) = 0;
    // A plain message box: it leaves the desktop's help context as it is.
    virtual std::uint16_t message_box(std::string_view msg, const FormatArgs& params, std::uint16_t options) {
        return message_box_help(msg, params, options, 0);
    }
    // The console over the interface screen.
    virtual void console_clear() = 0;
    virtual void console_write(std::string_view text) = 0;
    virtual void press_any_key() = 0;
    virtual bool key_pressed() = 0;
    virtual char read_key() = 0;
    // Takes a waiting Escape out of the keyboard buffer and leaves the other keys there;
    // true when there was one.
    virtual bool take_escape() { return false; }
};

// The installed interface; a silent one (every box answers cmCancel, no keys) until
// the application or a test installs its own.
UserInterface& ui();
void install(UserInterface* ui);  // nullptr restores the silent one

// Shorthands for the callers.
inline std::uint16_t message_box_help(std::string_view msg, const FormatArgs& params, std::uint16_t options,
                                      std::uint16_t help_ctx) {
    return ui().message_box_help(msg, params, options, help_ctx);
}

inline std::uint16_t message_box(std::string_view msg, const FormatArgs& params, std::uint16_t options) {
    return ui().message_box(msg, params, options);
}

}  // namespace kv::hooks
