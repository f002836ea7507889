/*
 * Gives a group a frame, a title and the behaviour of a window. An event goes through the group's
 * handling first, and what is left of it is tried here as a close or zoom command, a Tab step or a
 * call by window number. Selection and exposure switch the window's commands on and off through
 * SetState, with flags choosing which of them take part.
 */
#include "platform/tv/views/window.h"

namespace kv::tv {

namespace {

const TPalette blue_window{8, 9, 10, 11, 12, 13, 14, 15};
const TPalette cyan_window{16, 17, 18, 19, 20, 21, 22, 23};
const TPalette gray_window{24, 25, 26, 27, 28, 29, 30, 31};

}  // namespace

TWindow::TWindow(const TRect& bounds, std::string_view aTitle, int aNumber)
    : TGroup(bounds), number(aNumber), title(aTitle) {
    state |= sfShadow;
    options |= ofSelectable | ofTopSelect;
    growMode = gfGrowAll | gfGrowRel;
    // Gives Zoom a place to return to before the window has ever been enlarged.
    zoomRect = GetBounds();
    // Inside a constructor this reaches TWindow's own InitFrame, even when a derived class
    // overrides it.
    InitFrame();
}

// Hide has to run here: once the base destructor is running, SetState no longer reaches TWindow's
// version.
TWindow::~TWindow() {
    if (owner != nullptr) Hide();
}

void TWindow::InitFrame() {
    frame = new TFrame(GetExtent());
    Insert(frame);
}

std::string TWindow::GetTitle(int) { return title; }

// After a successful close the object is deleted, so a caller must not touch it again.
void TWindow::Close() {
    if (Valid(cmClose)) delete this;
}

void TWindow::Zoom() {
    TPoint min, max;
    SizeLimits(min, max);
    if (size != max) {
        zoomRect = GetBounds();
        Locate(TRect(0, 0, max.x, max.y));
    } else {
        Locate(zoomRect);
    }
}

const TPalette* TWindow::GetPalette() const {
    switch (palette) {
    case wpCyanWindow: return &cyan_window;
    case wpGrayWindow: return &gray_window;
    default: return &blue_window;
    }
}

void TWindow::SizeLimits(TPoint& min, TPoint& max) {
    TView::SizeLimits(min, max);
    min = MinWinSize;
}

void TWindow::SetState(std::uint16_t aState, bool enable) {
    TGroup::SetState(aState, enable);
    // The nested call arrives with sfActive, so it passes the command block below by.
    if (aState == sfSelected) SetState(sfActive, enable);
    if (aState == sfSelected || (aState == sfExposed && (state & sfSelected))) {
        TCommandSet windowCommands = frontCommands;
        windowCommands += TCommandSet{cmNext, cmPrev};
        // Either flag is enough: with wfMove alone cmResize is still included.
        if (flags & (wfGrow | wfMove)) windowCommands += cmResize;
        if (flags & wfClose) windowCommands += cmClose;
        if (flags & wfZoom) windowCommands += cmZoom;
        if (enable)
            EnableCommands(windowCommands);
        else
            DisableCommands(windowCommands);
    }
}

void TWindow::HandleEvent(TEvent& event) {
    if (event.what == evNothing) return;
    TGroup::HandleEvent(event);
    if (event.what == evCommand) {
        void* info = event.message.infoPtr;
        bool mine = info == nullptr || info == this;
        switch (event.message.command) {
        case cmClose:
            if ((flags & wfClose) && mine) {
                ClearEvent(event);
                if (!(state & sfModal)) {
                    Close();  // this window may be gone now
                    return;
                }
                // The event was cleared above, so it is filled in afresh as cmCancel; a modal
                // window is not deleted here.
                event.what = evCommand;
                event.message.command = cmCancel;
                event.message.infoPtr = nullptr;
                PutEvent(event);
                ClearEvent(event);
            }
            break;
        case cmZoom:
            if ((flags & wfZoom) && mine) {
                Zoom();
                ClearEvent(event);
            }
            break;
        default:
            break;
        }
    } else if (event.what == evKeyDown) {
        if (event.keyDown.keyCode == kbTab) {
            FocusNext(true);
            ClearEvent(event);
        } else if (event.keyDown.keyCode == kbShiftTab) {
            FocusNext(false);
            ClearEvent(event);
        }
    } else if (event.what == evBroadcast && event.message.command == cmSelectWindowNum) {
        if (number != wnNoNumber && event.message.infoWord == number && (options & ofSelectable)) {
            Select();
            ClearEvent(event);
        }
    }
}

}  // namespace kv::tv
