#include "ui/stream_error.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/term/terminal.h"
#include "ui/app_resources.h"

namespace kv::ui {

std::string resource_file_advice() {
    // The resource file is the one stream whose errors reach the handler; it is opened
    // by its bare name, so its folder is the working folder.
    std::error_code ec;
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    const std::string folder = ec ? std::string("the working folder") : cwd.string();
    return std::string("The resource file ") + resource_file_name + " in " + folder +
           " is missing, unreadable or damaged: restore it in that folder.\n";
}

void stream_error_handler(tv::TStream& s) {
    tv::DoneVideo();  // nothing happens when the interface has not started
    std::string report = tv::stream_error_report(s);
    if (!report.empty() && report.back() != '\n') report += '\n';
    report += resource_file_advice();
    std::fwrite(report.data(), 1, report.size(), stderr);
    std::fflush(stderr);
    // Straight out: the views on the stack below must not be unwound or destroyed.
    std::_Exit(tv::stream_error_exit_code(s.status));
}

}  // namespace kv::ui
