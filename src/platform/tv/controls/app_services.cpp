/*
 * Runs message boxes and the file dialog under a borrowed desktop help context, and redraws the
 * screen from the views' own state. The TDesktopHelp guards nest: ask_file_to_write holds the
 * dialog's context for its whole loop, and message_box_help swaps in another just for the
 * overwrite question. TProgram's view pointers may be null, so they are tested before use.
 */
#include "platform/tv/controls/app_services.h"

#include "platform/dos/file_attr.h"
#include "platform/term/terminal.h"
#include "platform/tv/controls/file_dialog.h"
#include "platform/tv/controls/menus.h"
#include "platform/tv/controls/msgbox.h"
#include "platform/tv/controls/program.h"
#include "platform/tv/controls/status_line.h"
#include "platform/tv/views/commands.h"
#include "platform/tv/views/desktop.h"

namespace kv::tv {

namespace {

TView* the_title = nullptr;

}  // namespace

TDesktopHelp::TDesktopHelp(std::uint16_t ctx) {
    if (TProgram::deskTop == nullptr) return;
    saved_ = TProgram::deskTop->helpCtx;
    TProgram::deskTop->helpCtx = ctx;
}

TDesktopHelp::~TDesktopHelp() {
    // A guard puts back the value it found, so nested guards must go in reverse order, as scopes
    // ensure.
    if (TProgram::deskTop != nullptr) TProgram::deskTop->helpCtx = saved_;
}

std::uint16_t message_box_help(std::string_view msg, const FormatArgs& params, std::uint16_t options,
                               std::uint16_t help_ctx) {
    // The box has no help context of its own: help and hints follow the desktop's.
    TDesktopHelp help(help_ctx);
    return MessageBox(msg, params, options);
}

void set_title_view(TView* title) { the_title = title; }

TView* title_view() { return the_title; }

void repaint_screen() {
    // Every view repaints itself from its own state; nothing is laid out again.
    term::ShowMouse();
    if (TProgram::deskTop != nullptr) TProgram::deskTop->Draw();
    if (TProgram::statusLine != nullptr) TProgram::statusLine->Draw();
    if (TProgram::menuBar != nullptr) TProgram::menuBar->Draw();
    // Last, because the title lies on the menu line and the menu bar would draw over it.
    if (the_title != nullptr) the_title->Draw();
}

namespace {

bool file_dialog(std::string& name, const TFileToWrite& how) {
    if (TProgram::application == nullptr) return false;
    auto* d = new TFileDialog(name, how.title, how.label, fdOKButton, how.history);
    if (TProgram::application->ExecuteDialog(d, &name) == cmCancel) return false;
    // file_name is called unchecked, so the caller must supply it.
    name = how.file_name(name);
    return true;
}

}  // namespace

bool ask_file_to_write(std::string& name, const TFileToWrite& how) {
    TDesktopHelp help(how.help_ctx);
    if (!file_dialog(name, how)) return false;
    constexpr std::string_view question = "%s Already exists.  Overwite?";
    // After No the test runs on the newly chosen name: if the user then picks an unused one, the
    // loop ends with true.
    while (dos::file_exists(name)) {
        const std::uint16_t answer =
            message_box_help(question, fit_file_name(question, {name}, 0), mfInformation | mfYesNoCancel, hcOverwrite);
        if (answer == cmYes) return true;
        if (answer != cmNo || !file_dialog(name, how)) return false;
    }
    return true;
}

}  // namespace kv::tv
