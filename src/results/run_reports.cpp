#include "results/run_reports.h"

#include <string>

#include "model/vehicle.h"
#include "platform/tv/controls/file_dialog.h"
#include "platform/tv/controls/program.h"
#include "platform/tv/views/commands.h"
#include "platform/tv/views/window.h"
#include "results/output_report.h"
#include "results/printing.h"
#include "results/report_name.h"
#include "ui/interface_helpers.h"

namespace kv::results {

namespace {

constexpr std::uint8_t save_output_history = 1;

// The Save Output file dialog on name; false when it was cancelled.
bool output_file_dialog(std::string& name) {
    auto* d = new tv::TFileDialog(name, "Save Output", "~O~utput File name", tv::fdOKButton, save_output_history);
    d->helpCtx = hcSaveOutput;
    return tv::TProgram::application->ExecuteDialog(d, &name) != tv::cmCancel;
}

// The interface back on the screen, then the box about the report not written.
void report_failed(const TReportFile& file) {
    ui::repaint_screen();
    report_write_failed(file);
}

}  // namespace

void print_output(tv::TWindow& w, const model::TVehicle& v) {
    const std::string name = next_print_file_name();
    w.MoveTo(0, 0);
    const TReportFile file = write_output_report(v, name);
    if (file.error != 0) return report_failed(file);
    print_file(file.name);
    ui::repaint_screen();
}

void save_output(tv::TWindow& w, const model::TVehicle& v) {
    std::string name = ui::stored_name_proposal(v.data.profile_name());
    name = name.empty() ? "*.out" : ui::force_extension(name, ".OUT", true);
    if (!output_file_dialog(name)) return;
    name = report_file_name(name);
    while (ui::file_exists(name)) {
        const std::uint16_t answer = ui::message_box_help("%s Already exists.  Overwite?", {name},
                                                          tv::mfInformation | tv::mfYesNoCancel, hcOverwriteOutput);
        if (answer == tv::cmYes) break;
        if (answer != tv::cmNo) return;
        if (!output_file_dialog(name)) return;
        name = report_file_name(name);
    }
    w.MoveTo(0, 0);
    const TReportFile file = write_output_report(v, name);
    if (file.error != 0) return report_failed(file);
    w.title = file.name;
    w.DrawView();
    ui::repaint_screen();
}

}  // namespace kv::results
