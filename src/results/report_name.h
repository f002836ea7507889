// The name a report is written under: the given name with ".OUT" for its extension,
// or the next of NONAME0.OUT to NONAME9.OUT for a report without a name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kv::results {

// The digit of the next nameless report, 0 to 9.
struct TReportNames {
    std::uint16_t noname_counter = 0;
};
extern TReportNames report_names;

// An empty name takes the next NONAME name and advances the counter. Any other name
// loses the extension of its file part (the part after the last "/"), unless that
// part's first "." is the name's first character, and gets ".OUT"; letters keep their
// case and nothing is cut.
std::string report_file_name(std::string_view name);

// Start-up of the module.
void report_init();

}  // namespace kv::results
