/*
 * Keeps the one pointer through which lower layers reach the user, with a silent interface behind
 * it so that ui() has an object to return before any install.
 */
#include "platform/hooks.h"

#include "platform/tv/views/commands.h"

namespace kv::hooks {

namespace {

class Silent final : public UserInterface {
public:
    std::uint16_t message_box_help(std::string_view, const FormatArgs&, std::uint16_t, std::uint16_t) override {
        return tv::cmCancel;
    }
    void console_clear() override {}
    void console_write(std::string_view) override {}
    void press_any_key() override {}
    bool key_pressed() override { return false; }
    char read_key() override { return 0; }
};

Silent silent;
UserInterface* installed = &silent;

}  // namespace

UserInterface& ui() { return *installed; }
// The object is borrowed: it must outlive its time as the installed one.
void install(UserInterface* u) { installed = u ? u : &silent; }

}  // namespace kv::hooks
