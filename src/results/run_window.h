// The run window: one acceleration run over the whole desktop. It keeps its own copy
// of the vehicle that was run, shows the chronology in a terminal on the right with its
// headings, and carries the time-slip and acceleration-data panes (hidden until the
// run hands its results over) and the two-line status text on the left. It publishes
// the panes and the status text in run_outputs and binds the chronology to its
// terminal; each of its views takes itself out of them when it is disposed of, so that
// closing the window leaves the run nothing that points at a view that is gone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/vehicle.h"
#include "platform/tv/text/terminal_view.h"
#include "platform/tv/views/window.h"

namespace kv::results {

enum : std::uint16_t { hcRunWindow = 8192 };

// Size of the chronology kept by the terminal, bytes.
constexpr std::size_t chronology_buffer_size = 8192;

class TRunWindow : public tv::TWindow {
public:
    // Builds the window over the desktop's extent with v's profile name as title, from
    // a copy of v; profile_file is the full name of the file v's window was opened from
    // or last saved to ("" for none). The caller inserts it into the desktop. The terminal
    // and the two panes are inserted only when the program's ValidView accepts them.
    explicit TRunWindow(const model::TVehicle& v, std::string_view profile_file = {});
    ~TRunWindow() override;

    // Print (cmPrintOutput) and Save Output (cmSaveOutput), after the window's own handling.
    void HandleEvent(tv::TEvent& event) override;
    // The title, a report's full name once Save Output has written one, keeps its end.
    std::string GetTitle(int maxSize) override;

    // The vehicle as it was when the window opened; the reports are written from it.
    std::unique_ptr<model::TVehicle> Vehicle;
    // The file of the vehicle's window then, whole; Save Output proposes its base name.
    std::string ProfileFile;
    // The chronology's view; nullptr when the program refused it.
    tv::TTerminal* Terminal = nullptr;
};

// The run window of the last Run command while it is open, else nullptr.
extern TRunWindow* run_window;

// The Run command once the vehicle window has stored its fields into v: run_window :=
// a new run window from v, inserted into the desktop; kv_run on v itself (the vehicle
// window's own vehicle, which the run updates; the window's copy keeps the values from
// before); then the chronology closed. profile_file: as for TRunWindow. When the program
// refuses the window nothing runs and false is returned.
bool run_vehicle_in_window(model::TVehicle& v, std::string_view profile_file = {});

}  // namespace kv::results
