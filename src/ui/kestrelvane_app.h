// The application: start-up in its fixed order, the menu bar and hint status line from
// the resource file, the title on the menu line, the hidden clipboard, the start
// counter with the About box, the event filters, the command table, help, the memory
// report and shut-down.
#pragma once

#include <cstdint>

#include "platform/tv/controls/program.h"
#include "platform/tv/text/editor.h"

namespace kv::ui {

class TKestrelvaneApp : public tv::TApplication {
public:
    TKestrelvaneApp() = default;
    // The clipboard goes with the desktop; no signal calls back into the application any
    // more, and the next one's vehicle windows cascade from the corner again.
    ~TKestrelvaneApp() override;

    // Start-up, from the run-parameter defaults to the command states; the terminal is
    // taken over on the way. A missing or unreadable resource file ends the program
    // through the stream error handler before the screen changes.
    void Init();
    // Closes the resource file, gives the terminal back, deletes the temporary files and
    // puts the silent interface and playback back; also when SIGTERM, SIGHUP, SIGINT or
    // SIGQUIT ends the program.
    void Done();

    // The help key, only a lone left button, Ctrl+F8.
    void GetEvent(tv::TEvent& event) override;
    const tv::TPalette* GetPalette() const override;
    void HandleEvent(tv::TEvent& event) override;
    void InitMenuBar() override;
    void InitStatusLine() override;

    void ShowAbout();
    // Not re-entrant: a request while a help window is open is ignored.
    void ShowHelp(std::uint16_t help_ctx);
    void ShowHeapInfo();

    // The profile and run commands.
    void NewProfile();
    void OpenProfile();
    void SaveProfile();
    void CloseProfile();
    void RunVehicle();
    void EditRunParameters();

    tv::TEditWindow* clip_window = nullptr;
};

// The stream registrations of start-up, in their order: the framework's groups, the
// vehicle types, the page indicator, the title, the hint status line, the string list,
// the start counter, the help file's types.
void register_app_types();

// True while a help window is open.
extern bool help_active;

}  // namespace kv::ui
