// The resource builder's source: menu bars, status lines, dialogs, string lists and
// counters by key. Source form: resource_source.md.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "source_text.h"

namespace kv::tools {

struct RectSrc {
    int ax = 0, ay = 0, bx = 0, by = 0;
};

struct MenuItemSrc {
    enum Kind { item, submenu, line } kind = item;
    std::string text;
    std::uint16_t command = 0;
    std::uint16_t key_code = 0;
    std::string key_text;  // shown right of the item ("F3")
    std::uint16_t help_ctx = 0;
    bool disabled = false;
    std::vector<MenuItemSrc> items;  // of a submenu
};

struct MenuBarSrc {
    std::vector<MenuItemSrc> items;
};

struct StatusItemSrc {
    std::string text;  // "" for a key binding that shows nothing
    std::uint16_t key_code = 0;
    std::uint16_t command = 0;
};

struct StatusDefSrc {
    std::uint16_t min = 0, max = 0;
    std::vector<StatusItemSrc> items;
};

struct StatusLineSrc {
    bool hint = false;  // the program's hint status line
    std::vector<StatusDefSrc> defs;
};

struct ControlSrc {
    enum Kind { button, static_text, label, input_line, radio_buttons } kind = button;
    RectSrc bounds;
    std::string text;                // button, static text, label
    std::vector<std::string> items;  // radio buttons
    std::uint16_t command = 0;       // button
    bool is_default = false;         // button
    int link = -1;                   // label: index of the control it names
    int max_len = 0;                 // input line
    std::uint16_t help_ctx = 0;
};

struct DialogSrc {
    RectSrc bounds;
    std::string title;
    std::uint16_t help_ctx = 0;
    std::vector<ControlSrc> controls;
};

struct StringsSrc {
    std::map<std::uint16_t, std::string> strings;
};

struct CounterSrc {
    std::int16_t count = 0;
};

using ResourceSrc = std::variant<MenuBarSrc, StatusLineSrc, DialogSrc, StringsSrc, CounterSrc>;

// Resources by key, in source order. Every error is a SourceError.
std::vector<std::pair<std::string, ResourceSrc>> parse_resource_source(const Source& src);

// A key code by name: F1 to F12 with Shift+, Ctrl+ or Alt+, Alt+A to Alt+Z, Alt+0 to
// Alt+9, Esc, Enter, Tab, Shift+Tab, Ins, Del, Home, End, PgUp, PgDn, or a number.
std::uint16_t key_code(const Source& src, int line, std::string_view name);

}  // namespace kv::tools
