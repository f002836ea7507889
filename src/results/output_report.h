// The output report (*.OUT): a heading, the parameter listing's screen image, the
// derived vehicle data and the screen image of the run window, 62 lines of code page
// 437 ended by CR LF. It is built in memory and written whole or not at all.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv::model {
class TVehicle;
}

namespace kv::results {

constexpr int report_line_count = 62;

// The characters (not the colours) of the 25 rows of the text screen, 80 to a row;
// character 24, the zoom icon's arrow, reads as "^".
std::array<std::string, 25> screen_image();

// The report of the run window that the screen shows now, the front window, and of v;
// that window's zoom icon reads as "^" whichever arrow it shows. Draws the parameter
// listing over the whole screen on the way: the caller repaints.
std::vector<std::string> build_output_report(const model::TVehicle& v);

// Each line ended by CR LF.
std::string report_text(const std::vector<std::string>& lines);

struct TReportFile {
    std::string name;  // the name it was (or was to be) written under
    int error = 0;     // errno of a failed write; 0 when the file is written
};

// Builds the report and writes it under report_file_name(file_name), replacing a file
// of that name. A failed write leaves no partial file and any old file as it was.
// The screen shows the listing afterwards: the caller repaints.
TReportFile write_output_report(const model::TVehicle& v, std::string_view file_name);

// The message box for a report that could not be written.
void report_write_failed(const TReportFile& file);

// Help context of that message box.
constexpr std::uint16_t hcReportWriteError = 8466;

}  // namespace kv::results
