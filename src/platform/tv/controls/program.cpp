/*
 * Runs the interface from one root group: Init builds the screen parts, Execute then drives the
 * modal loop, and GetEvent feeds it from queued events, mouse, keyboard and idle time. The parts
 * are reached through static pointers that the Init hooks fill and the destructor clears, and the
 * code here allows for each of them being null. Views handed to ValidView, InsertWindow or
 * ExecuteDialog may be deleted by the call, so callers must go by the result.
 */
#include "platform/tv/controls/program.h"

#include "platform/tv/views/desktop.h"
#include "platform/tv/controls/dialog.h"
#include "platform/term/input.h"
#include "platform/tv/controls/menus.h"
#include "platform/term/screen.h"
#include "platform/tv/controls/status_line.h"
#include "platform/term/terminal.h"
#include "platform/tv/views/text_util.h"

namespace kv::tv {

TProgram* TProgram::application = nullptr;
TDeskTop* TProgram::deskTop = nullptr;
TStatusLine* TProgram::statusLine = nullptr;
TMenuBar* TProgram::menuBar = nullptr;
int TProgram::appPalette = apColor;
// With no input, 50 ms gives about 20 idle rounds a second.
int TProgram::idleTimeout = 50;

bool LowMemory() { return false; }

TProgram::TProgram() : TGroup(TRect(0, 0, ScreenWidth, ScreenHeight)) {
    application = this;
    EventRoot = this;
    state = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
    options = 0;
    // Inside the constructor this is TProgram's own InitScreen, not an override; Init calls it
    // again to reach the derived one.
    InitScreen();
}

TProgram::~TProgram() {
    // the subviews go with the group; forget them first
    deskTop = nullptr;
    statusLine = nullptr;
    menuBar = nullptr;
    // Cleared only when still pointing here, so a program created later keeps its place.
    if (application == this) application = nullptr;
    if (EventRoot == this) EventRoot = nullptr;
}

void TProgram::Init() {
    if (initialised_) return;
    // Set before the hooks run, so that a later call, such as the one in Run, builds nothing
    // twice.
    initialised_ = true;
    InitScreen();
    InitDeskTop();
    InitStatusLine();
    InitMenuBar();
    if (deskTop != nullptr) Insert(static_cast<TView*>(deskTop));
    if (statusLine != nullptr) Insert(static_cast<TView*>(statusLine));
    if (menuBar != nullptr) Insert(static_cast<TView*>(menuBar));
}

void TProgram::InitScreen() {
    std::uint16_t mode = screen().screen_mode;
    // The palette is chosen anew on each call, which replaces an appPalette set earlier.
    if (mode == smMono) {
        ShadowSize = {0, 0};
        ShowMarkers = true;
        appPalette = apMonochrome;
    } else {
        ShadowSize = {2, 1};
        ShowMarkers = false;
        appPalette = mode == smBW80 ? apBlackWhite : apColor;
    }
}

void TProgram::InitDeskTop() {
    TRect r = GetExtent();
    // On 25 rows the desktop gets y 1 to 24, end excluded, leaving row 0 to the menu bar and row
    // 24 to the status line.
    r.a.y += 1;
    r.b.y -= 1;
    deskTop = new TDeskTop(r);
}

void TProgram::InitStatusLine() {
    TRect r = GetExtent();
    r.a.y = r.b.y - 1;
    statusLine = new TStatusLine(r, NewStatusDef(0, 0xFFFF,
                                                 NewStatusKey("~Alt+X~ Exit", kbAltX, cmQuit,
                                                              NewStatusKey("", kbF10, cmMenu, nullptr)),
                                                 nullptr));
}

void TProgram::InitMenuBar() {
    TRect r = GetExtent();
    r.b.y = r.a.y + 1;
    menuBar = new TMenuBar(r, static_cast<TMenu*>(nullptr));
}

void TProgram::Run() {
    Init();
    Execute();
}

void TProgram::Idle() {
    if (statusLine != nullptr) statusLine->Update();
    if (commandSetChanged) {
        // Cleared before the broadcast, so a command change made by a receiver is kept for the
        // next idle round.
        commandSetChanged = false;
        Message(this, evBroadcast, cmCommandSetChanged, nullptr);
    }
}

void TProgram::GetEvent(TEvent& event) {
    // Events put back come first, in the order they were queued, and skip the wait and the idle
    // work.
    if (!pending_.empty()) {
        event = pending_.front();
        pending_.pop_front();
    } else {
        // Before the input is looked at, which shows the screen: the hint of the view in
        // front is part of the frame it first appears in.
        if (statusLine != nullptr) statusLine->Update();
        GetMouseEvent(event);
        if (event.what == evNothing) GetKeyEvent(event);
        if (event.what == evNothing) {
            Idle();
            // the focused view's cursor is shown while the program waits
            TView* v = this;
            // Follows the current view down through nested groups; a group without one is itself
            // the end of the chain.
            while (auto* g = dynamic_cast<TGroup*>(v)) {
                if (g->current == nullptr) break;
                v = g->current;
            }
            v->ResetCursor();
            // A timeout leaves the event at evNothing, and the caller simply gets that.
            if (wait_for_input(idleTimeout)) {
                GetMouseEvent(event);
                if (event.what == evNothing) GetKeyEvent(event);
            }
        }
    }
    // The status line sees keys before they are dispatched, queued ones included. A mouse press
    // goes to it only if it is the first view found under the mouse.
    if (statusLine != nullptr) {
        auto* status = static_cast<TView*>(statusLine);
        if ((event.what & evKeyDown) ||
            ((event.what & evMouseDown) && FirstThat([&](TView* p) { return p->ContainsMouse(event); }) == status))
            status->HandleEvent(event);
    }
}

void TProgram::PutEvent(TEvent& event) { pending_.push_back(event); }

void TProgram::HandleEvent(TEvent& event) {
    if (event.what == evKeyDown) {
        char c = GetAltChar(event.keyDown.keyCode);
        // Alt+3 becomes a broadcast with infoWord 3 to the desktop. The key is used up only if a
        // receiver cleared the broadcast; otherwise it goes on to the group below.
        if (c >= '1' && c <= '9' && deskTop != nullptr) {
            TEvent e;
            e.what = evBroadcast;
            e.message.command = cmSelectWindowNum;
            e.message.infoWord = static_cast<std::uint16_t>(c - '0');
            static_cast<TView*>(deskTop)->HandleEvent(e);
            if (e.what == evNothing) ClearEvent(event);
        }
    }
    TGroup::HandleEvent(event);
    // Tested after the group has handled the event, so a view can take cmQuit first and keep the
    // program running.
    if (event.what == evCommand && event.message.command == cmQuit) {
        EndModal(cmQuit);
        ClearEvent(event);
    }
}

const TPalette* TProgram::GetPalette() const {
    switch (appPalette) {
    case apBlackWhite: return &BlackWhiteAppPalette();
    case apMonochrome: return &MonochromeAppPalette();
    default: return &ColorAppPalette();
    }
}

// Takes over p when it refuses it: after a null result the view is gone and must not be used.
TView* TProgram::ValidView(TView* p) {
    if (p == nullptr) return nullptr;
    if (LowMemory()) {
        delete p;
        OutOfMemory();
        return nullptr;
    }
    if (!p->Valid(cmValid)) {
        delete p;
        return nullptr;
    }
    return p;
}

// Without a desktop nothing holds the focus, so the answer is true; InsertWindow therefore tests
// deskTop itself.
bool TProgram::CanMoveFocus() {
    return deskTop == nullptr || static_cast<TView*>(deskTop)->Valid(cmReleasedFocus);
}

TWindow* TProgram::InsertWindow(TWindow* p) {
    if (ValidView(p) == nullptr) return nullptr;
    if (!CanMoveFocus() || deskTop == nullptr) {
        delete p;
        return nullptr;
    }
    static_cast<TGroup*>(deskTop)->Insert(p);
    return p;
}

// p is deleted on every path, so the caller must not touch it afterwards. A refused dialog or a
// missing desktop gives cmCancel, and data is then left as it was.
std::uint16_t TProgram::ExecuteDialog(TDialog* p, void* data) {
    if (ValidView(p) == nullptr) return cmCancel;
    if (deskTop == nullptr) {
        delete p;
        return cmCancel;
    }
    if (data != nullptr) p->SetData(data);
    std::uint16_t c = static_cast<TGroup*>(deskTop)->ExecView(p);
    if (c != cmCancel && data != nullptr) p->GetData(data);
    delete p;
    return c;
}

void TProgram::OutOfMemory() {}

void TApplication::InitScreen() {
    // Must come first, because the base method reads the screen mode to pick the palette and
    // shadows.
    InitVideo();
    TProgram::InitScreen();  // the terminal decides between colour and monochrome
}

// Runs before the TProgram destructor, so the terminal is given back before the subviews are
// destroyed.
TApplication::~TApplication() { DoneVideo(); }

}  // namespace kv::tv
