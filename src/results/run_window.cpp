/*
 * Builds the window that shows one run, then starts the run into it. run_vehicle_in_window creates
 * the window, whose constructor copies the vehicle record, binds the chronology to its terminal
 * and publishes its panes and status text in the shared run outputs. kv_run follows, because it
 * reports through those outputs, and the chronology is closed last. Later print and save commands
 * work from the window's own copy of the vehicle.
 */
#include "results/run_window.h"

#include "platform/tv/controls/program.h"
#include "platform/tv/controls/scroll_bar.h"
#include "platform/tv/controls/static_text.h"
#include "platform/tv/views/desktop.h"
#include "platform/tv/views/text_util.h"
#include "results/acceleration_data_window.h"
#include "results/chronology_file.h"
#include "results/run_reports.h"
#include "results/run_status_text.h"
#include "results/time_slip_window.h"
#include "run/kv_run.h"
#include "run/run_output.h"

namespace kv::results {

namespace {

using tv::TRect;

// The view when the program's ValidView accepts it (or there is no program), else nullptr.
template <class View>
View* accepted(View* p) {
    tv::TProgram* app = tv::TProgram::application;
    return app != nullptr ? static_cast<View*>(app->ValidView(p)) : p;
}

// Without a desktop the extent comes from the screen size less two rows: 80 by 25 gives 80 by 23.
TRect desktop_extent() {
    return tv::TProgram::deskTop != nullptr ? tv::TProgram::deskTop->GetExtent()
                                            : TRect(0, 0, tv::ScreenWidth, tv::ScreenHeight - 2);
}

}  // namespace

TRunWindow* run_window = nullptr;

TRunWindow::TRunWindow(const model::TVehicle& v, std::string_view profile_file)
    : tv::TWindow(desktop_extent(), v.data.profile_name(), tv::wnNoNumber), ProfileFile(profile_file) {
    // The headings and panes sit at fixed coordinates, so the window does not offer resizing.
    flags &= static_cast<std::uint8_t>(~tv::wfGrow);
    Vehicle = std::make_unique<model::TVehicle>();
    Vehicle->Init("");
    // The copy is taken before the run starts, since kv_run writes results back into the caller's
    // record.
    Vehicle->data = v.data;
    helpCtx = hcRunWindow;
    frontCommands = run_window_commands;
    kv::run::TRunOutputs& outputs = kv::run::run_outputs;
    tv::TScrollBar* bar = StandardScrollBar(tv::sbVertical | tv::sbHandleKeyboard);

    // Leaves the frame, two heading rows and the left column free: an extent of (0,0,80,23)
    // becomes (25,3,79,22).
    TRect r = GetExtent();
    r.Grow(-1, -1);
    r.a.y += 2;
    r.a.x = 25;
    // The chronology is bound to nothing until this window's terminal is accepted, so a
    // refused one never leaves the run writing into an older window.
    chronology.assign(nullptr);
    Terminal = accepted(new tv::TTerminal(r, nullptr, bar, chronology_buffer_size));
    if (Terminal != nullptr) {
        Insert(Terminal);
        Terminal->HideCursor();
        chronology.assign(Terminal);
        chronology.rewrite();
    }

    Insert(new tv::TStaticText(TRect(42, 1, 79, 2), "   RUN CHRONOLOGY"));
    Insert(new tv::TStaticText(TRect(25, 2, 78, 3), "     EVENT         TIME  DISTANCE  SPEED    G's   RPM "));

    // A refused pane leaves its entry empty rather than the older window's pane in it.
    auto* slip = accepted(new TTimeSlipWindow(TRect(1, 1, 23, 10)));
    if (slip != nullptr) Insert(slip);
    outputs.time_slip_window = slip;
    auto* accel = accepted(new TAccelerationDataWindow(TRect(1, 10, 23, 20)));
    if (accel != nullptr) Insert(accel);
    outputs.acceleration_data_window = accel;

    auto* status = new TRunStatusText(TRect(1, 20, 22, 22));
    status->set_status(kv::run::status_banner_text);
    Insert(status);
    outputs.run_status_text = status;
}

TRunWindow::~TRunWindow() {
    // Unbinds only its own terminal, since a newer run window may already have bound the
    // chronology to another.
    if (Terminal != nullptr && chronology.device() == Terminal) chronology.assign(nullptr);
    if (run_window == this) run_window = nullptr;
}

std::string TRunWindow::GetTitle(int maxSize) { return tv::shortened_path(title, maxSize); }

void TRunWindow::HandleEvent(tv::TEvent& event) {
    tv::TWindow::HandleEvent(event);
    if (event.what != tv::evCommand) return;
    switch (event.message.command) {
        case cmPrintOutput: print_output(*this, *Vehicle); break;
        case cmSaveOutput: save_output(*this, *Vehicle, ProfileFile); break;
        // Other commands return uncleared, so they stay available to the rest of the program.
        default: return;
    }
    ClearEvent(event);
}

bool run_vehicle_in_window(model::TVehicle& v, std::string_view profile_file) {
    tv::TProgram* app = tv::TProgram::application;
    auto* w = app != nullptr ? static_cast<TRunWindow*>(app->InsertWindow(new TRunWindow(v, profile_file))) : nullptr;
    // Stored before the test, so a refused window also resets the global to nullptr.
    run_window = w;
    if (w == nullptr) return false;
    kv::run::kv_run(v);
    chronology.close();
    return true;
}

}  // namespace kv::results
