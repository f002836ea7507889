/*
 * Finds the help file and shows it in a modal window. ShowHelp gets the path from help_file_name,
 * which tries the current directory and then the executable's own. The status of the THelpFile
 * opened on that path decides between an error box and the help window.
 */
#include "ui/app_help.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "platform/tv/controls/msgbox.h"
#include "platform/tv/help/help_window.h"
#include "ui/kestrelvane_app.h"

namespace kv::ui {

bool help_active = false;

namespace {

bool ordinary_file(const std::string& name) {
    struct stat st {};
    return ::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The executable's directory, without its trailing "/".
std::string program_directory() {
    char buf[PATH_MAX];
    // readlink writes no terminating zero, so the path is built from the returned length. A result
    // of 0 or -1 gives an empty directory, which search_help_file skips.
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    const std::string path(buf, static_cast<std::size_t>(n));
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

std::string search_help_file(std::string_view program_dir) {
    if (ordinary_file(help_file_base_name)) return help_file_base_name;
    if (!program_dir.empty()) {
        std::string in_dir(program_dir);
        if (in_dir.back() != '/') in_dir += '/';
        in_dir += help_file_base_name;
        if (ordinary_file(in_dir)) return in_dir;
    }
    return {};
}

std::string help_file_name() { return search_help_file(program_directory()); }

void TKestrelvaneApp::ShowHelp(std::uint16_t help_ctx) {
    // The help window runs its own event loop, so a help request made while it is open can arrive
    // here again; it is dropped.
    if (help_active) return;
    help_active = true;
    // A missing or damaged help file is an error status, never a stream error.
    auto* file = new tv::THelpFile(help_file_name());
    if (file->status() != tv::stOk) {
        tv::MessageBox("Could not open help file.", {}, tv::mfError | tv::mfOKButton);
        delete file;
    } else if (tv::TView* w = ValidView(new tv::THelpWindow(file, help_ctx))) {
        ExecView(w);
        delete w;  // closes the help file
    }
    help_active = false;
}

}  // namespace kv::ui
