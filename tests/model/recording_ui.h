// A user interface that records what the model shows: message boxes and console output.
#pragma once

#include <string>
#include <vector>

#include "platform/hooks.h"
#include "platform/tv/views/commands.h"

namespace kv::testing {

// Becomes the installed interface for as long as it lives. The destructor installs null and does
// not restore an earlier interface, so two of these should not overlap. Message boxes are answered
// with OK at once, so a test does not wait for a user.
class RecordingUi final : public hooks::UserInterface {
public:
    struct Box {
        std::string text;
        std::uint16_t options;
        std::uint16_t help_ctx;
        bool plain = false;  // shown without a help context of its own
    };

    RecordingUi() { hooks::install(this); }
    ~RecordingUi() override { hooks::install(nullptr); }

    std::uint16_t message_box_help(std::string_view msg, const hooks::FormatArgs&, std::uint16_t options,
                                   std::uint16_t help_ctx) override {
        // The format arguments are dropped: text holds the message as passed in, with any
        // placeholders unfilled.
        boxes.push_back({std::string(msg), options, help_ctx});
        return tv::cmOK;
    }
    std::uint16_t message_box(std::string_view msg, const hooks::FormatArgs&, std::uint16_t options) override {
        boxes.push_back({std::string(msg), options, 0, true});
        return tv::cmOK;
    }
    void console_clear() override { events.push_back("clear"); }
    void console_write(std::string_view text) override { events.push_back("write:" + std::string(text)); }
    void press_any_key() override { events.push_back("key"); }
    bool key_pressed() override { return false; }
    char read_key() override { return 0; }

    std::vector<Box> boxes;
    // Console calls share one list and keep their order; their order relative to the boxes is not
    // recorded.
    std::vector<std::string> events;
};

}  // namespace kv::testing
