#include "platform/dos/disk_names.h"

#include <fcntl.h>

#include <cstdint>
#include <map>
#include <optional>

#include "platform/dos/cp437.h"

namespace kv::dos {

namespace {

// Names shown with "?", by the folder they are in: the folder as handed to the system,
// then the shown name, then the name on disk. One thread uses it.
std::map<std::string, std::map<std::string, std::string>>& remembered() {
    static std::map<std::string, std::map<std::string, std::string>> names;
    return names;
}

// One component (no "/") from the disk; exact tells whether it converts back to itself.
std::string shown_component(std::string_view disk, bool& exact) {
    std::string out;
    exact = true;
    for (std::size_t i = 0; i < disk.size();) {
        const std::optional<char32_t> u = dos::next_utf8(disk, i);
        // A control character is a character without a glyph, as is a byte outside UTF-8.
        const std::optional<std::uint8_t> ch = u && *u >= 0x20 && *u != 0x7F ? dos::cp437_of_glyph(*u) : std::nullopt;
        if (ch) {
            out += static_cast<char>(*ch);
        } else {
            out += '?';
            exact = false;
        }
    }
    return out;
}

std::string utf8_component(std::string_view shown) {
    std::string out;
    out.reserve(shown.size());
    for (char c : shown) {
        const auto ch = static_cast<std::uint8_t>(c);
        if (ch == 0)
            out += c;
        else
            dos::append_utf8(out, dos::cp437_to_unicode(ch));
    }
    return out;
}

// Calls each(component, last) for the parts of path between its "/"s, and
// separator() for each "/", in order.
template <typename Each, typename Separator>
void walk(std::string_view path, Each each, Separator separator) {
    std::size_t at = 0;
    for (;;) {
        const std::size_t slash = path.find('/', at);
        each(path.substr(at, slash == std::string_view::npos ? std::string_view::npos : slash - at));
        if (slash == std::string_view::npos) return;
        separator();
        at = slash + 1;
    }
}

}  // namespace

std::string disk_name(std::string_view name) {
    const auto& names = remembered();
    std::string out;
    walk(
        name,
        [&](std::string_view part) {
            // Only a shown name with "?" can stand for another name on disk.
            if (part.find('?') != std::string_view::npos) {
                if (const auto folder = names.find(out); folder != names.end()) {
                    if (const auto it = folder->second.find(std::string(part)); it != folder->second.end()) {
                        out += it->second;
                        return;
                    }
                }
            }
            out += utf8_component(part);
        },
        [&] { out += '/'; });
    return out;
}

std::string shown_name(std::string_view disk) {
    auto& names = remembered();
    std::string shown;
    std::string folder;  // the disk form of the components so far
    walk(
        disk,
        [&](std::string_view part) {
            bool exact = true;
            const std::string s = shown_component(part, exact);
            if (!exact) names[folder][s] = std::string(part);
            shown += s;
            folder += part;
        },
        [&] {
            shown += '/';
            folder += '/';
        });
    return shown;
}

std::vector<std::string> shown_entries(std::string_view disk_dir, const std::vector<std::string>& entries) {
    std::vector<std::string> shown;
    std::vector<bool> exact(entries.size(), true);
    std::map<std::string, int> uses;
    shown.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        bool e = true;
        shown.push_back(shown_component(entries[i], e));
        exact[i] = e;
        ++uses[shown.back()];
    }
    auto& folder = remembered()[std::string(disk_dir)];
    folder.clear();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!exact[i] && uses[shown[i]] == 1) folder[shown[i]] = entries[i];
    return shown;
}

int open_file(std::string_view name, int flags, mode_t mode) { return ::open(disk_name(name).c_str(), flags, mode); }

int stat_file(std::string_view name, struct stat& st) { return ::stat(disk_name(name).c_str(), &st); }

}  // namespace kv::dos
