// The application's profile and run commands: New, Open, Save, Close, Run and Run
// Parameters. The current profile is the front-most vehicle window.
#include <sys/stat.h>

#include "model/vehicle.h"
#include "platform/dos/disk_names.h"
#include "platform/dos/file_names.h"
#include "platform/dos/file_search.h"
#include "platform/tv/controls/app_services.h"
#include "platform/tv/controls/file_dialog.h"
#include "platform/tv/controls/msgbox.h"
#include "platform/tv/views/desktop.h"
#include "results/run_window.h"
#include "ui/app_commands.h"
#include "ui/kestrelvane_app.h"
#include "ui/run_parameters_dialog.h"
#include "ui/vehicle_window.h"

namespace kv::ui {

namespace {

constexpr std::uint8_t save_history = 1;
constexpr std::uint8_t open_history = 2;
constexpr const char* profile_name_label = "~V~ehicle Profile name";
constexpr std::int64_t profile_size = static_cast<std::int64_t>(model::vehicle_record_size);

// Runs the Open Profile file dialog on name; false when it was cancelled.
bool open_file_dialog(TKestrelvaneApp& app, std::string& name) {
    auto* d = new tv::TFileDialog(name, "Open Profile", profile_name_label, tv::fdOKButton, open_history);
    return app.ExecuteDialog(d, &name) != tv::cmCancel;
}

// A failed read or write: the reason in a box wide enough for a path.
void profile_error_box(const model::ProfileError& e, std::uint16_t help_ctx) {
    const tv::TDeskTop* desk = tv::TProgram::deskTop;
    tv::TRect r(0, 0, 60, 11);
    r.Move((desk->size.x - r.b.x) / 2, (desk->size.y - r.b.y) / 2);
    tv::TDesktopHelp help(help_ctx);
    constexpr std::string_view text = "%s%s%s";
    tv::MessageBoxRect(r, text, tv::fit_file_name(text, {e.before, e.file, e.after}, 1, r.b - r.a),
                       tv::mfError | tv::mfOKButton);
}

// The file a save writes: the directory as chosen, the base name up to its first "."
// and the extension ".PRO"; a file that differs from it only in case is that file.
// The base name is kept whole: cut to eight characters it would name another file.
std::string profile_file_name(std::string_view chosen) {
    const std::string_view file = dos::file_name_part(chosen);
    const std::string_view dir = chosen.substr(0, chosen.size() - file.size());
    const std::string_view base = file.substr(0, file.find('.'));
    return dos::disk_spelling(std::string(dir) + std::string(base) + ".PRO");
}

// Only an ordinary file counts; -1 when there is none.
std::int64_t profile_file_size(const std::string& name) {
    struct stat st {};
    if (dos::stat_file(name, st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<std::int64_t>(st.st_size);
}

}  // namespace

void TKestrelvaneApp::NewProfile() {
    auto* w = new TVehicleDialog("");
    if (ValidView(w) != nullptr) InsertWindow(w);
}

void TKestrelvaneApp::OpenProfile() {
    tv::TDesktopHelp help(hcOpenProfile);
    std::string name = "*.pro";
    for (;;) {
        if (!open_file_dialog(*this, name)) return;
        const std::int64_t size = profile_file_size(name);
        if (size < 0) {
            tv::message_box_help("\x03" "File Not Found.", {}, tv::mfInformation | tv::mfOKButton, hcFileNotFound);
            continue;
        }
        if (size != profile_size) {
            tv::message_box_help("\x03Not a Vehicle Profile.", {}, tv::mfInformation | tv::mfOKButton, hcNotAProfile);
            continue;
        }
        try {
            InsertWindow(new TVehicleDialog(name));
            return;
        } catch (const model::ProfileError& e) {
            profile_error_box(e, hcOpenProfile);
        }
    }
}

void TKestrelvaneApp::SaveProfile() {
    // Save is disabled while no vehicle window exists.
    TVehicleDialog* w = find_vehicle_window(TopView());
    if (w == nullptr) return;
    w->flush_notes();
    model::TVehicleData& record = w->VehilceObj->data;
    // The file the window was opened from or last saved to, whole: the record's copy of
    // its name may be cut to 20 characters, and would name another file.
    std::string name = !w->title.empty() ? w->title : dos::stored_name_proposal(record.profile_name());
    if (name.empty()) name = "*.pro";
    const tv::TFileToWrite how{"Save Profile", profile_name_label, save_history, hcSaveProfile, profile_file_name};
    if (!tv::ask_file_to_write(name, how)) return;
    // The record goes out with its new name; after a failed write it is as it was.
    const model::TVehicleData before = record;
    record.set_profile_name(dos::stored_profile_name(name, model::TVehicleData::profile_name_max));
    try {
        w->VehilceObj->write_profile(name);
    } catch (const model::ProfileError& e) {
        record = before;
        profile_error_box(e, hcSaveProfile);
        return;
    }
    w->title = name;
    w->DrawView();
}

void TKestrelvaneApp::CloseProfile() {
    if (TVehicleDialog* w = find_vehicle_window(deskTop)) delete w;
    if (find_vehicle_window(deskTop) == nullptr)
        DisableCommands(tv::TCommandSet{cmSaveProfile, cmCloseProfile, cmRunVehicle});
}

void TKestrelvaneApp::RunVehicle() {
    TVehicleDialog* w = find_vehicle_window(TopView());
    if (w == nullptr) return;
    w->flush_notes();
    results::run_vehicle_in_window(*w->VehilceObj, w->title);
}

void TKestrelvaneApp::EditRunParameters() { edit_run_parameters(); }

}  // namespace kv::ui
