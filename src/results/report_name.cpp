/*
 * Turns a given name into the report's file name, and numbers nameless reports from a counter that
 * wraps from 9 to 0.
 */
#include "results/report_name.h"

namespace kv::results {

TReportNames report_names;

std::string report_file_name(std::string_view name) {
    if (name.empty()) {
        std::string result = "NONAME" + std::to_string(report_names.noname_counter) + ".OUT";
        report_names.noname_counter = static_cast<std::uint16_t>((report_names.noname_counter + 1) % 10);
        return result;
    }
    const std::size_t slash = name.rfind('/');
    const std::size_t file_part = slash == std::string_view::npos ? 0 : slash + 1;
    // Searches from the file part, so dots in directories do not count; the first dot cuts, making
    // "runs/a.b.c" into "runs/a.OUT".
    const std::size_t dot = name.find('.', file_part);
    if (dot != std::string_view::npos && dot != 0) name = name.substr(0, dot);
    return std::string(name) + ".OUT";
}

void report_init() { report_names = TReportNames{}; }

}  // namespace kv::results
