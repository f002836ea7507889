/*
 * Gives a window the behaviour of a dialog by translating keys into commands and commands into the
 * end of a modal run. Escape and Enter are not acted on directly: HandleEvent rewrites the event,
 * queues it with PutEvent and clears the current one. The queued cmCancel then comes back through
 * the same method, where the command branch ends the dialog if it is modal.
 */
#include "platform/tv/controls/dialog.h"

namespace kv::tv {

namespace {

const TPalette gray_dialog{32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47,
                           48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63};
const TPalette blue_dialog{64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79,
                           80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95};
const TPalette cyan_dialog{96,  97,  98,  99,  100, 101, 102, 103, 104, 105, 106,
                           107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117,
                           118, 119, 120, 121, 122, 123, 124, 125, 126, 127};

}  // namespace

// The stream form adds nothing to the window's.
TDialog::TDialog(TStream& s) : TWindow(s) {}

TDialog::TDialog(const TRect& bounds, std::string_view aTitle) : TWindow(bounds, aTitle, wnNoNumber) {
    // With no grow mode the dialog keeps its size when its owner is resized, and the flags offer
    // moving and closing but no resizing or zooming.
    growMode = 0;
    flags = wfMove | wfClose;
    palette = dpGrayDialog;
}

const TPalette* TDialog::GetPalette() const {
    switch (palette) {
    case dpBlueDialog: return &blue_dialog;
    case dpCyanDialog: return &cyan_dialog;
    default: return &gray_dialog;
    }
}

void TDialog::HandleEvent(TEvent& event) {
    if (event.what == evNothing) return;
    // The window and its controls go first, so a control that uses Escape or Enter itself clears
    // the event and the switch below finds nothing to translate.
    TWindow::HandleEvent(event);
    switch (event.what) {
    case evKeyDown:
        if (event.keyDown.keyCode == kbEsc) {
            event.what = evCommand;
            event.message.command = cmCancel;
            event.message.infoPtr = nullptr;
            PutEvent(event);
            ClearEvent(event);
        } else if (event.keyDown.keyCode == kbEnter) {
            event.what = evBroadcast;
            event.message.command = cmDefault;
            event.message.infoPtr = nullptr;
            PutEvent(event);
            ClearEvent(event);
        }
        break;
    case evCommand:
        switch (event.message.command) {
        case cmOK:
        case cmCancel:
        case cmYes:
        case cmNo:
            if (state & sfModal) {
                EndModal(event.message.command);
                ClearEvent(event);
            }
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

// Cancelling skips the controls' own checks, so invalid input cannot keep the user in the dialog.
bool TDialog::Valid(std::uint16_t command) { return command == cmCancel || TGroup::Valid(command); }

}  // namespace kv::tv
