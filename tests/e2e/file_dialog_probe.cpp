// The file dialog on the real terminal for the tmux check: opens "Open Profile" on
// "*.pro" with history list 2, appends each result to the file named by the argument
// ("result <path>" or "cancelled"), and opens it again on the name returned, until a
// dialog is cancelled.
#include <fstream>
#include <string>

#include "platform/tv/controls/file_dialog.h"
#include "platform/tv/controls/program.h"
#include "platform/term/terminal.h"

using namespace kv::tv;

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    InitVideo();
    int rc = 0;
    {
        TApplication app;
        app.Init();
        app.Redraw();
        std::string name = "*.pro";
        for (;;) {
            auto* d = new TFileDialog(name, "Open Profile", "~V~ehicle Profile name", fdOKButton, 2);
            const std::uint16_t c = app.ExecuteDialog(d, &name);
            std::ofstream out(argv[1], std::ios::app);
            if (c == cmCancel) {
                out << "cancelled\n";
                break;
            }
            out << "result " << name << "\n";
        }
    }
    DoneVideo();
    return rc;
}
