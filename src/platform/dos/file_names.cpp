#include "platform/dos/file_names.h"

#include "platform/dos/file_search.h"

namespace kv::dos {

std::string upper_case(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string force_extension(std::string_view name, std::string_view ext, bool force) {
    const std::string upper = upper_case(name);
    const std::string_view new_ext = ext.substr(0, 4);
    // Split as the platform does: directory up to the last "/", base name up to the
    // first "." after it, extension from there (4 characters at most). The base name is
    // kept whole: cut to eight characters it would name another file.
    const auto slash = upper.rfind('/');
    const std::size_t base_start = slash == std::string::npos ? 0 : slash + 1;
    const std::string dir = upper.substr(0, base_start);
    const auto dot = upper.find('.', base_start);
    const std::string base = upper.substr(base_start, dot == std::string::npos ? std::string::npos : dot - base_start);
    const std::string old_ext = dot == std::string::npos ? std::string() : upper.substr(dot, 4);
    if (force || old_ext.empty()) return dir + base + std::string(new_ext);
    return upper;
}

std::string stored_name_proposal(std::string_view stored) {
    const std::string_view name = file_name_part(stored);
    if (name == "." || name == "..") return {};
    return std::string(name);
}

std::string stored_profile_name(std::string_view path, std::size_t max_len) {
    const std::string_view name = file_name_part(path);
    if (name.size() <= max_len) return std::string(name);
    const auto dot = name.rfind('.');
    const std::string_view ext = dot == std::string_view::npos ? std::string_view() : name.substr(dot);
    if (ext.size() >= max_len) return std::string(name.substr(0, max_len));
    return std::string(name.substr(0, max_len - ext.size())) + std::string(ext);
}

}  // namespace kv::dos
