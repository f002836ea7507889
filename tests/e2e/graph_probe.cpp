// The engine graph on the real terminal for the tmux check: a modal dialog standing in
// for the Engine dialog, whose Graph button draws the default vehicle's curve and whose
// Interpolated button an interpolated one; the status line and its hints come from the
// resource file named by the argument. Cancel ends it.
#include <memory>

#include "platform/tv/controls/button.h"
#include "platform/tv/controls/dialog.h"
#include "platform/tv/controls/input_line.h"
#include "platform/tv/controls/label.h"
#include "platform/tv/controls/program.h"
#include "platform/tv/controls/registrations.h"
#include "platform/tv/controls/static_text.h"
#include "platform/tv/objects/dos_stream.h"
#include "platform/tv/objects/resource_file.h"
#include "platform/tv/objects/string_list.h"
#include "platform/tv/views/desktop.h"
#include "platform/term/terminal.h"
#include "platform/tv/views/view_stream.h"
#include "plot/engine_graph.h"
#include "plot/graph_vehicles.h"
#include "ui/stream_views.h"

using namespace kv;
using namespace kv::tv;

namespace {

// Both numbers are above the standard dialog commands such as cmCancel, so TDialog passes them on
// to TProbeDialog::HandleEvent.
enum : std::uint16_t { cmGraph = 178, cmGraphInterpolated = 179 };

// Borrowed from rf in main, which owns it; stays nullptr when the program is started without an
// argument.
tv::TResourceFile* resources = nullptr;

class TProbeApp : public TApplication {
public:
    // Reads resources, so main has to set it before app.Init() builds the status line.
    void InitStatusLine() override {
        statusLine = resources ? resources->Get<ui::THintStatusLine>("STATUS") : nullptr;
        if (statusLine) {
            TRect r = GetExtent();
            // Whatever bounds were stored, the line goes to the bottom row: on a screen 25 rows
            // high, a.y becomes 24 and b.y stays 25.
            r.a.y = r.b.y - 1;
            statusLine->ChangeBounds(r);
        } else {
            // Reached without a resource file, and also when Get gives nullptr for "STATUS".
            TApplication::InitStatusLine();
        }
    }
};

class TProbeDialog : public TDialog {
public:
    TProbeDialog() : TDialog(TRect(10, 4, 70, 18), "Graph probe") {
        Insert(new TStaticText(TRect(3, 2, 57, 3), "The default vehicle: 3200 rpm 300 lb.ft, 4400 rpm 269"));
        auto* notes = new TInputLine(TRect(12, 4, 40, 5), 30);
        Insert(notes);
        Insert(new TLabel(TRect(3, 4, 11, 5), "~N~otes", notes));
        Insert(new TButton(TRect(3, 10, 15, 12), "~G~raph", cmGraph, bfNormal));
        Insert(new TButton(TRect(17, 10, 35, 12), "~I~nterpolated", cmGraphInterpolated, bfNormal));
        Insert(new TButton(TRect(37, 10, 49, 12), "Cancel", cmCancel, bfNormal));
        SelectNext(false);
    }

    void HandleEvent(TEvent& event) override {
        // TDialog goes first, so Cancel ends the modal state there; an event it has cleared is no
        // longer evCommand and stops at the next test.
        TDialog::HandleEvent(event);
        if (event.what != evCommand) return;
        if (event.message.command == cmGraph) {
            plot::graph_torque_curve(vehicle_);
            ClearEvent(event);
        } else if (event.message.command == cmGraphInterpolated) {
            plot::graph_torque_curve(plot::test::interpolated_vehicle());
            ClearEvent(event);
        }
    }

private:
    model::TVehicle vehicle_ = plot::test::default_vehicle();
};

}  // namespace

int main(int argc, char** argv) {
    // Loading an object looks up its type number among the registered types, so registration
    // precedes both the Get of "Strings" below and the loading of "STATUS" in Init.
    RegisterViews();
    RegisterMenus();
    RegisterDialogs();
    RegisterType(RStringList);
    RegisterType(ui::RHintStatusLine);
    std::unique_ptr<TResourceFile> rf;
    // Declared after rf, so the hints are destroyed before the resource file they came from.
    std::unique_ptr<TStringList> hints;
    if (argc > 1) {
        rf = std::make_unique<TResourceFile>(new TBufStream(argv[1], stOpenRead, 1024));
        resources = rf.get();
        hints.reset(rf->Get<TStringList>("Strings"));
        // May be nullptr; THintStatusLine::Hint then returns an empty string.
        ui::hint_strings = hints.get();
    }
    InitVideo();
    {
        // The inner block destroys the application, and its views with it, before DoneVideo and
        // while hints and rf still exist.
        TProbeApp app;
        app.Init();
        app.Redraw();
        // The probe dialog sets no help context; for hcNoContext, Hint turns to the context set
        // around it, which this supplies.
        TProgram::deskTop->helpCtx = 1100;
        app.ExecuteDialog(new TProbeDialog, nullptr);
    }
    DoneVideo();
    // hints frees the list when main returns, so the global pointer is cleared first and never
    // dangles.
    ui::hint_strings = nullptr;
    return 0;
}
