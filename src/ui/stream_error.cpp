#include "ui/stream_error.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/tv/views/terminal.h"

namespace kv::ui {

void stream_error_handler(tv::TStream& s) {
    tv::DoneVideo();  // nothing happens when the interface has not started
    const std::string report = tv::stream_error_report(s);
    std::fwrite(report.data(), 1, report.size(), stdout);
    std::fflush(stdout);
    // Straight out: the views on the stack below must not be unwound or destroyed.
    std::_Exit(tv::stream_error_exit_code(s.status));
}

}  // namespace kv::ui
