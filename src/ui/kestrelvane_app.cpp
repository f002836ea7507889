/*
 * Starts and stops the application and routes its events. Init registers the stream types and
 * opens the resource file before the screen is built, since the menu bar, status line, hint
 * strings, About box and start counter are read from that file. Events then pass through GetEvent,
 * which deals with help, mouse buttons and the memory box, and HandleEvent, which maps commands to
 * methods. Done undoes the start-up and doubles as the clean-up callback for a signal; the
 * destructor withdraws that callback.
 */
#include "ui/kestrelvane_app.h"

#include <memory>

#include "platform/hooks.h"
#include "platform/tv/controls/app_services.h"
#include "platform/tv/controls/dialog.h"
#include "platform/tv/controls/menus.h"
#include "platform/tv/controls/msgbox.h"
#include "platform/tv/controls/registrations.h"
#include "platform/tv/controls/status_line.h"
#include "platform/tv/help/help_file.h"
#include "platform/tv/objects/collection.h"
#include "platform/tv/views/desktop.h"
#include "platform/term/terminal.h"
#include "platform/tv/views/view_stream.h"
#include "results/run_reports.h"
#include "run/playback.h"
#include "run/playback_hooks.h"
#include "run/run_state.h"
#include "ui/app_commands.h"
#include "ui/app_hooks.h"
#include "ui/app_resources.h"
#include "ui/heap_info.h"
#include "ui/stream_error.h"
#include "ui/stream_views.h"
#include "ui/temp_files.h"
#include "ui/vehicle_window.h"

namespace kv::ui {

namespace {

constexpr std::uint16_t heap_limit_paragraphs = 8192;  // 128 KB
constexpr std::int16_t about_box_starts = 3;

}  // namespace

void register_app_types() {
    tv::RegisterObjects();
    tv::RegisterViews();
    tv::RegisterMenus();
    tv::RegisterEditors();
    tv::RegisterApp();
    tv::RegisterDialogs();
    tv::RegisterValidators();
    register_vehicle_types();
    register_page_indicator();
    tv::RegisterType(RTitleText);
    tv::RegisterType(RHintStatusLine);
    tv::RegisterType(tv::RStringList);
    tv::RegisterType(RUseCounter);
    tv::RegisterHelpFile();
}

namespace {

// The About box on the first starts, and the count written back.
void count_start(TKestrelvaneApp& app) {
    std::unique_ptr<TUseCounter> counter(required_resource<TUseCounter>("USEFLAG"));
    // A stored count of 0, 1 or 2 shows the box and is written back one higher; at 3 this returns
    // early, with neither box nor write.
    if (counter == nullptr || counter->UseCount >= about_box_starts) return;
    app.ShowAbout();
    ++counter->UseCount;
    write_start_counter(*counter);
}

}  // namespace

void TKestrelvaneApp::Init() {
    hint_strings = nullptr;
    run::set_run_parameter_defaults();
    tv::MaxHeapSize = heap_limit_paragraphs;
    tv::EditorDialog = tv::StdEditorDialog;
    tv::StreamError = stream_error_handler;
    register_app_types();
    open_resource_file();
    install_app_hooks();
    run::install_playback(&run::real_time_playback());
    // A signal that ends the program leaves no temporary file behind either.
    tv::set_end_clean_up([this] { Done(); });

    // The base start-up builds the menu bar and status line through the overrides below, which
    // need the resource file open and the types registered.
    TApplication::Init();

    auto* title = new TTitleText(tv::TRect(40, 0, 80, 1), "\x03Kestrelvane for DOS v3.0f");
    Insert(title);  // in front of the menu bar
    tv::set_title_view(title);

    auto* clip = new tv::TEditWindow(deskTop->GetExtent(), "", tv::wnNoNumber);
    // When the window is refused, clip_window stays null and tv::Clipboard is not set here; the
    // destructor tests for that.
    if (ValidView(clip) != nullptr) {
        clip->Hide();
        clip_window = clip;
        InsertWindow(clip);
        tv::Clipboard = clip->editor;
        clip->editor->text.can_undo = false;
    }

    deskTop->helpCtx = hcDesktop;
    hint_strings = resource_file().Get<tv::TStringList>("Strings");
    count_start(*this);

    // Run Parameters edits global settings and needs no window, so it is available from the start.
    EnableCommands(tv::TCommandSet{cmRunParameters});
    // Until a window of theirs exists, or is in front.
    tv::TCommandSet window_commands{cmSaveProfile, cmCloseProfile, cmRunVehicle};
    window_commands += vehicle_window_commands;
    window_commands += results::run_window_commands;
    DisableCommands(window_commands);
}

TKestrelvaneApp::~TKestrelvaneApp() {
    // The editor goes with the desktop in the base destructor, which runs after this body, so the
    // global pointer must not outlive it. A pointer to some other editor is left alone.
    if (clip_window != nullptr && tv::Clipboard == clip_window->editor) tv::Clipboard = nullptr;
    // Without Done a signal would still call back into this object.
    tv::set_end_clean_up(nullptr);
    // The next application's first vehicle window opens in the corner again.
    cascade_counter = 0;
}

void TKestrelvaneApp::Done() {
    // Withdrawn first, so that a signal during the clean-up does not start Done again.
    tv::set_end_clean_up(nullptr);
    close_resource_file();
    tv::DoneVideo();
    delete_temp_files();
    delete hint_strings;
    // Nulled so that a second Done deletes nothing twice.
    hint_strings = nullptr;
    // Boxes and playback have no screen any more.
    kv::hooks::install(nullptr);
    run::install_playback(nullptr);
}

void TKestrelvaneApp::InitMenuBar() { menuBar = required_resource<tv::TMenuBar>("MAINMENU"); }

void TKestrelvaneApp::InitStatusLine() {
    statusLine = required_resource<THintStatusLine>("STATUS");
    // The lower bound is exclusive: on a 25-row screen b.y is 25 and the line goes to row 24,
    // whatever position the resource holds.
    if (statusLine != nullptr) statusLine->MoveTo(0, GetExtent().b.y - 1);
}

const tv::TPalette* TKestrelvaneApp::GetPalette() const {
    switch (appPalette) {
    case tv::apBlackWhite: return &tv::BlackWhiteAppPalette();
    case tv::apMonochrome: return &tv::MonochromeAppPalette();
    default: return &tv::ColorAppPalette();
    }
}

void TKestrelvaneApp::GetEvent(tv::TEvent& event) {
    TApplication::GetEvent(event);
    // Modal dialogs fetch their events through the application too, so handling help here, and
    // Ctrl+F8 below, makes both work while a dialog is open.
    if (event.what == tv::evCommand && event.message.command == tv::cmHelp) {
        ShowHelp(GetHelpCtx());
        ClearEvent(event);
    } else if (event.what == tv::evMouseDown && event.mouse.buttons != tv::mbLeftButton) {
        // The test is for equality, so a right click is dropped, and so is left and right pressed
        // together.
        event.what = tv::evNothing;
    } else if (event.what == tv::evKeyDown && event.keyDown.keyCode == tv::kbCtrlF8) {
        ShowHeapInfo();
        ClearEvent(event);
    }
}

void TKestrelvaneApp::HandleEvent(tv::TEvent& event) {
    TApplication::HandleEvent(event);
    // An event the base class has already cleared stops here. The type must be checked before the
    // switch, because message.command has meaning only for commands and broadcasts.
    if (event.what != tv::evCommand && event.what != tv::evBroadcast) return;
    switch (event.message.command) {
    case cmNewProfile: NewProfile(); break;
    case cmOpenProfile: OpenProfile(); break;
    case cmSaveProfile: SaveProfile(); break;
    case cmCloseProfile: CloseProfile(); break;
    case cmAbout: ShowAbout(); break;
    case cmRunVehicle: RunVehicle(); break;
    case cmRunParameters: EditRunParameters(); break;
    case cmHelpContents: ShowHelp(hcHelpContents); break;
    case cmHelpUsing: ShowHelp(hcUsingHelp); break;
    default: return;
    }
    // Reached only after a listed command; the default case returns with the event uncleared.
    ClearEvent(event);
}

void TKestrelvaneApp::ShowAbout() {
    if (auto* about = resource_file().Get<tv::TDialog>("ABOUTBOX")) ExecuteDialog(about, nullptr);
}

void TKestrelvaneApp::ShowHeapInfo() {
    long count = 0;
    if (std::unique_ptr<TUseCounter> c{resource_file().Get<TUseCounter>("USEFLAG")}) count = c->UseCount;
    tv::MessageBoxRect(tv::TRect(21, 3, 60, 18), heap_info_text(heap_figures(), count), {},
                       tv::mfInformation | tv::mfOKButton | tv::mfInsertInApp);
}

}  // namespace kv::ui
