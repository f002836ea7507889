// The application's way for the lower layers to reach the user: message boxes on the
// desktop and the console over the interface screen.
#pragma once

#include "platform/hooks.h"

namespace kv::ui {

class TAppHooks final : public kv::hooks::UserInterface {
public:
    std::uint16_t message_box_help(std::string_view msg, const kv::hooks::FormatArgs& params, std::uint16_t options,
                                   std::uint16_t help_ctx) override;
    std::uint16_t message_box(std::string_view msg, const kv::hooks::FormatArgs& params,
                              std::uint16_t options) override;
    void console_clear() override;
    void console_write(std::string_view text) override;
    void press_any_key() override;
    bool key_pressed() override;
    char read_key() override;
    bool take_escape() override;
};

// Installs the application's hooks (kv::hooks::install); idempotent.
void install_app_hooks();

}  // namespace kv::ui
