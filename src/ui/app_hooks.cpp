/*
 * Passes the lower layers' user-interface calls on to the desktop's message boxes, the crt console
 * and the results helpers. The class keeps no state of its own; install_app_hooks registers its
 * one object with kv::hooks.
 */
#include "ui/app_hooks.h"

#include "platform/crt/crt.h"
#include "platform/tv/controls/app_services.h"
#include "platform/tv/controls/msgbox.h"
#include "platform/term/input.h"
#include "results/console_helpers.h"

namespace kv::ui {

std::uint16_t TAppHooks::message_box_help(std::string_view msg, const kv::hooks::FormatArgs& params,
                                          std::uint16_t options, std::uint16_t help_ctx) {
    return tv::message_box_help(msg, params, options, help_ctx);
}

std::uint16_t TAppHooks::message_box(std::string_view msg, const kv::hooks::FormatArgs& params,
                                     std::uint16_t options) {
    return tv::MessageBox(msg, params, options);
}

void TAppHooks::console_clear() { crt::ClrScr(); }

void TAppHooks::console_write(std::string_view text) { crt::Write(text); }

void TAppHooks::press_any_key() { results::press_any_key(); }

bool TAppHooks::key_pressed() { return crt::KeyPressed(); }

char TAppHooks::read_key() { return crt::ReadKey(); }

bool TAppHooks::take_escape() { return tv::take_key_char(27); }

void install_app_hooks() {
    // Static, because install is given only the address and the object must outlive this call. A
    // repeated call passes the same address again.
    static TAppHooks hooks;
    kv::hooks::install(&hooks);
}

}  // namespace kv::ui
