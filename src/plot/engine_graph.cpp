#include "plot/engine_graph.h"

#include <unistd.h>

#include "platform/bgi/graph.h"
#include "platform/tv/controls/app_services.h"
#include "platform/tv/views/commands.h"
#include "platform/term/event.h"
#include "platform/term/input.h"
#include "platform/term/terminal.h"
#include "plot/display_file.h"
#include "plot/plotting.h"
#include "plot/replay.h"
#include "plot/torque_graph.h"

namespace kv::plot {

namespace {

constexpr const char* graph_file_name = "kv1temp.tmp";

void error_box(const std::string& why) {
    tv::message_box_help("\x03Unable to graph the torque curve. %s", {why}, tv::mfError | tv::mfOKButton, hcGraphError);
}

// Until a key is pressed or a mouse button goes down or up; the key is taken. Moving
// the mouse is not enough. Sleeps in the input layer between looks; ends too when
// input has ended for good.
void wait_for_key_or_click() {
    for (;;) {
        term::TEvent mouse;
        term::GetMouseEvent(mouse);
        if (mouse.what == term::evMouseDown || mouse.what == term::evMouseUp) return;
        term::TEvent key;
        term::GetKeyEvent(key);
        if (key.what == term::evKeyDown) return;
        if (mouse.what == term::evNothing && !term::wait_for_input(-1) && !term::terminal_active()) return;
    }
}

// Records the picture into the display file and opens it again for the replay. On an
// error nothing of the file is left that was made here.
bool record(const model::TVehicle& v) {
    bool created = false;
    try {
        plot_init();
        display_file_open(graph_file_name, true);
        created = true;
        plot_reset_transform();
        record_torque_graph(v);
        display_file_close();
        display_file_open(graph_file_name, false);
        return true;
    } catch (const TDisplayFileError& e) {
        display_file_discard();
        if (created) ::unlink(graph_file_name);
        error_box(e.what());
        return false;
    }
}

}  // namespace

void graph_torque_curve(const model::TVehicle& v) {
    // A curve without a range would be a window of no size: nothing to draw.
    const char* refusal = !(graph_x_max(v) > 0)   ? "The curve has no speed range."
                          : !(graph_y_max(v) > 0) ? "The curve has no torque."
                                                  : nullptr;
    if (refusal) {
        error_box(refusal);
        tv::repaint_screen();
        return;
    }

    int driver = bgi::Detect, mode = 0;
    bgi::InitGraph(driver, mode, "");
    if (const int result = bgi::GraphResult(); result != bgi::grOk) {
        error_box(bgi::GraphErrorMsg(result));
        bgi::RestoreCrtMode();
        tv::repaint_screen();
        return;
    }
    bgi::RestoreCrtMode();  // the picture is recorded in text mode
    if (!record(v)) {
        bgi::CloseGraph();
        tv::repaint_screen();
        return;
    }
    bgi::SetGraphMode(bgi::GetGraphMode());
    bgi::SetTextJustify(bgi::CenterText, bgi::TopText);
    display_file_play(1);
    display_file_discard();
    ::unlink(graph_file_name);
    wait_for_key_or_click();
    bgi::CloseGraph();
    tv::repaint_screen();
}

}  // namespace kv::plot
