/*
 * Runs the Print and Save Output commands of a run window: get a name, move the window, write the
 * report, then print the file or retitle the window. Writing leaves the listing on the screen, so
 * every path after it repaints.
 */
#include "results/run_reports.h"

#include <string>

#include "model/vehicle.h"
#include "platform/dos/file_names.h"
#include "platform/tv/controls/app_services.h"
#include "platform/tv/views/commands.h"
#include "platform/tv/views/window.h"
#include "results/output_report.h"
#include "results/printing.h"
#include "results/report_name.h"

namespace kv::results {

namespace {

constexpr std::uint8_t save_output_history = 1;

// The interface back on the screen, then the box about the report not written.
void report_failed(const TReportFile& file) {
    tv::repaint_screen();
    report_write_failed(file);
}

}  // namespace

void print_output(tv::TWindow& w, const model::TVehicle& v) {
    const std::string name = next_print_file_name();
    w.MoveTo(0, 0);
    const TReportFile file = write_output_report(v, name);
    if (file.error != 0) return report_failed(file);
    print_file(file.name);
    // Comes last because print_file may put its own messages on the console.
    tv::repaint_screen();
}

void save_output(tv::TWindow& w, const model::TVehicle& v) {
    std::string name = dos::stored_name_proposal(v.data.profile_name());
    name = name.empty() ? "*.out" : dos::force_extension(name, ".OUT", true);
    const tv::TFileToWrite how{"Save Output", "~O~utput File name", save_output_history, hcSaveOutput,
                               report_file_name};
    // Without a name to write, the window has not been moved yet and stays as it was.
    if (!tv::ask_file_to_write(name, how)) return;
    w.MoveTo(0, 0);
    const TReportFile file = write_output_report(v, name);
    if (file.error != 0) return report_failed(file);
    // Takes the name from the result, since write_output_report may have changed the extension.
    w.title = file.name;
    w.DrawView();
    tv::repaint_screen();
}

}  // namespace kv::results
