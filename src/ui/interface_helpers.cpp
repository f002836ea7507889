#include "ui/interface_helpers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/tv/views/desktop.h"
#include "platform/tv/views/keys.h"
#include "platform/tv/controls/menus.h"
#include "platform/tv/controls/msgbox.h"
#include "platform/tv/controls/program.h"
#include "platform/tv/controls/status_line.h"

namespace kv::ui {

std::uint16_t file_attr_error = 0;

namespace {

tv::TView* title_view = nullptr;

constexpr std::uint16_t faReadOnly = 0x01;
constexpr std::uint16_t faDirectory = 0x10;
constexpr std::uint16_t faArchive = 0x20;

constexpr std::uint16_t dos_file_not_found = 2;
constexpr std::uint16_t dos_path_not_found = 3;
constexpr std::uint16_t dos_access_denied = 5;

bool directory_exists(const std::string& name) {
    const auto slash = name.rfind('/');
    if (slash == std::string::npos) return true;  // the current directory
    const std::string dir = slash == 0 ? "/" : name.substr(0, slash);
    struct stat st {};
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::uint16_t dos_error(int err, const std::string& name) {
    switch (err) {
    case ENOENT:
        return directory_exists(name) ? dos_file_not_found : dos_path_not_found;
    case ENOTDIR:
    case ENAMETOOLONG:
        return dos_path_not_found;
    case EACCES:
        return dos_access_denied;
    default:
        return dos_file_not_found;
    }
}

}  // namespace

std::uint16_t message_box_help(std::string_view msg, const kv::hooks::FormatArgs& params, std::uint16_t options,
                               std::uint16_t help_ctx) {
    tv::TDeskTop* desk = tv::TProgram::deskTop;
    if (desk == nullptr) return tv::MessageBox(msg, params, options);
    const std::uint16_t saved = desk->helpCtx;
    desk->helpCtx = help_ctx;
    // The box has no help context of its own: help and hints follow the desktop's.
    const std::uint16_t result = tv::MessageBox(msg, params, options);
    desk->helpCtx = saved;
    return result;
}

void set_title_view(tv::TView* title) { title_view = title; }

void repaint_screen() {
    // Every view repaints itself from its own state; nothing is laid out again.
    if (tv::TProgram::deskTop != nullptr) tv::TProgram::deskTop->Draw();
    if (tv::TProgram::statusLine != nullptr) tv::TProgram::statusLine->Draw();
    if (tv::TProgram::menuBar != nullptr) tv::TProgram::menuBar->Draw();
    if (title_view != nullptr) title_view->Draw();
}

void get_file_attr(const std::string& name, std::uint16_t& attr) {
    struct stat st {};
    if (name.empty() || ::stat(name.c_str(), &st) != 0) {
        attr = 0;
        file_attr_error = name.empty() ? dos_file_not_found : dos_error(errno, name);
        return;
    }
    attr = S_ISDIR(st.st_mode) ? faDirectory : faArchive;
    if (::access(name.c_str(), W_OK) != 0) attr |= faReadOnly;
    file_attr_error = 0;
}

bool file_exists(const std::string& name) {
    std::uint16_t attr = 0;
    get_file_attr(name, attr);
    return file_attr_error == 0;
}

void dialog_arrow_keys(tv::TEvent& event) {
    if (event.what != tv::evKeyDown) return;
    if (event.keyDown.keyCode == tv::kbDown)
        event.keyDown.keyCode = tv::kbTab;
    else if (event.keyDown.keyCode == tv::kbUp)
        event.keyDown.keyCode = tv::kbShiftTab;
}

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
    // first "." after it (8 characters at most), extension from there (4 at most).
    const auto slash = upper.rfind('/');
    const std::size_t base_start = slash == std::string::npos ? 0 : slash + 1;
    const std::string dir = upper.substr(0, base_start);
    const auto dot = upper.find('.', base_start);
    const std::string base = upper.substr(base_start, dot == std::string::npos ? std::string::npos : dot - base_start);
    const std::string old_ext = dot == std::string::npos ? std::string() : upper.substr(dot, 4);
    if (force || old_ext.empty()) return dir + base.substr(0, 8) + std::string(new_ext);
    return upper;
}

namespace {

std::string_view file_name_part(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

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

}  // namespace kv::ui
