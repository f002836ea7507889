/*
 * Assembles the report from a heading, two captures of the text screen and the derived data, joins
 * the lines and writes them to a file. The run window must be captured before the parameter
 * listing is drawn, because both use the same screen. A failed write is returned as an error
 * number beside the file name, and report_write_failed turns the two into a message.
 */
#include "results/output_report.h"

#include <cstring>

#include "model/vehicle.h"
#include "platform/dos/date_time.h"
#include "platform/dos/file_write.h"
#include "platform/hooks.h"
#include "platform/tv/controls/msgbox.h"
#include "platform/tv/controls/program.h"
#include "platform/tv/views/commands.h"
#include "platform/tv/views/desktop.h"
#include "platform/term/screen.h"
#include "platform/tv/views/window.h"
#include "results/parameter_listing.h"
#include "results/report_lines.h"
#include "results/report_name.h"
#include "run/run_state.h"

namespace kv::results {

std::array<std::string, 25> screen_image() {
    std::array<std::string, 25> rows;
    const tv::TScreen& s = tv::screen();
    for (int y = 0; y < tv::ScreenHeight; ++y) {
        std::string& line = rows[static_cast<std::size_t>(y)];
        line.reserve(tv::ScreenWidth);
        const tv::TCell* cells = s.row(y);
        for (int x = 0; x < tv::ScreenWidth; ++x) {
            const std::uint8_t ch = cells[x].ch;
            // Only the characters are kept, not their colours. Code 24 shows as an up arrow on the
            // screen but is a control character in a text file.
            line.push_back(ch == 24 ? '^' : static_cast<char>(ch));
        }
    }
    return rows;
}

namespace {

// The front window's zoom icon reads as "^" whichever arrow it shows: a window at its
// largest, as the run window opens, shows the arrow that restores it.
void read_zoom_icon_back(std::array<std::string, 25>& rows) {
    const tv::TDeskTop* desk = tv::TProgram::deskTop;
    const auto* front = desk != nullptr ? dynamic_cast<const tv::TWindow*>(desk->current) : nullptr;
    tv::TPoint at;
    // Without a desktop, a framed front window or a zoom icon the rows stay as captured.
    if (front == nullptr || front->frame == nullptr || !front->frame->ZoomIconAt(at)) return;
    // A window can reach beyond the screen, and an icon out there has no cell in the rows.
    if (at.x < 0 || at.x >= tv::ScreenWidth || at.y < 0 || at.y >= tv::ScreenHeight) return;
    rows[static_cast<std::size_t>(at.y)][static_cast<std::size_t>(at.x)] = '^';
}

}  // namespace

std::vector<std::string> build_output_report(const model::TVehicle& v) {
    // The run window first, while the interface is still on the screen: its menu bar
    // gives way to the torque data and the time step, its status line to nothing.
    std::array<std::string, 25> run_window = screen_image();
    read_zoom_icon_back(run_window);
    run_window.front() = torque_data_line(v, run::run_parameters.time_step);
    // The row is emptied rather than removed, so the capture still adds 25 lines to the report.
    run_window.back().clear();

    draw_parameter_listing(v);
    const std::array<std::string, 25> listing = screen_image();

    dos::TDosDate date;
    dos::TDosTime time;
    dos::GetDateTime(date, time);

    std::vector<std::string> lines;
    lines.reserve(report_line_count);
    // The report runs in this order: heading, 25 rows of listing, derived data, 25 rows of the run
    // window.
    lines.push_back(report_heading(v.data.profile_name(), date, time));
    lines.insert(lines.end(), listing.begin(), listing.end());
    const std::vector<std::string> derived = derived_data_lines(v);
    lines.insert(lines.end(), derived.begin(), derived.end());
    lines.insert(lines.end(), run_window.begin(), run_window.end());
    return lines;
}

std::string report_text(const std::vector<std::string>& lines) {
    std::string text;
    std::size_t size = 0;
    // The 2 is for the line end, which the last line gets too: "ab" and "c" make 4 + 3 = 7 bytes,
    // so the text is reserved at its exact size.
    for (const auto& l : lines) size += l.size() + 2;
    text.reserve(size);
    for (const auto& l : lines) {
        text += l;
        text += "\r\n";
    }
    return text;
}

TReportFile write_output_report(const model::TVehicle& v, std::string_view file_name) {
    TReportFile file;
    // The caller gets back the name actually used, which report_file_name derives from the one
    // passed in.
    file.name = report_file_name(file_name);
    file.error = dos::write_file_atomically(file.name, report_text(build_output_report(v)));
    return file;
}

void report_write_failed(const TReportFile& file) {
    // In a Turbo Vision message \x03 centres the line it starts and \r begins a new one. The two
    // %s take the file name and the system's text for the error number.
    constexpr std::string_view text = "\x03Unable to write the output file\r\x03%s\r\x03%s.";
    hooks::message_box_help(text, tv::fit_file_name(text, {file.name, std::string(std::strerror(file.error))}, 0),
                            tv::mfError | tv::mfOKButton, hcReportWriteError);
}

}  // namespace kv::results
