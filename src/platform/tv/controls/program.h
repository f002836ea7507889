// The program: the root group over the whole screen holding the desktop, the status
// line and the menu bar; its GetEvent is the one event source of every modal loop.
#pragma once

#include <deque>

#include "platform/tv/views/group.h"

namespace kv::tv {

class TDeskTop;
class TDialog;
class TMenuBar;
class TStatusLine;
class TWindow;

// TProgram::appPalette
enum : int {
    apColor = 0,
    apBlackWhite = 1,
    apMonochrome = 2,
};

// The conventional application palettes (135 entries: desktop, menus and status line,
// blue, cyan and grey windows, grey, blue and cyan dialogs, the help window at 128-135).
const TPalette& ColorAppPalette();
const TPalette& BlackWhiteAppPalette();
const TPalette& MonochromeAppPalette();

class TProgram : public TGroup {
public:
    TProgram();
    ~TProgram() override;

    // Sets up the screen and builds the desktop, the status line and the menu bar
    // through the Init hooks, which a derived constructor cannot reach: derived
    // constructors call it (Run calls it when nobody has).
    void Init();
    virtual void InitScreen();
    virtual void InitDeskTop();
    virtual void InitStatusLine();
    virtual void InitMenuBar();

    virtual void Run();
    // Idle time: the status line follows the help context, command changes are broadcast.
    virtual void Idle();
    void GetEvent(TEvent& event) override;
    void PutEvent(TEvent& event) override;
    void HandleEvent(TEvent& event) override;
    const TPalette* GetPalette() const override;

    // ValidView, SetData, modal run in the desktop, GetData unless cancelled, dispose.
    std::uint16_t ExecuteDialog(TDialog* p, void* data);
    TWindow* InsertWindow(TWindow* p);
    // p when it exists and is valid; otherwise p is disposed of and nullptr returned.
    // Virtual, so that a program can refuse more views than these (tests refuse chosen ones).
    virtual TView* ValidView(TView* p);
    bool CanMoveFocus();
    virtual void OutOfMemory();

    static TProgram* application;
    static TDeskTop* deskTop;
    static TStatusLine* statusLine;
    static TMenuBar* menuBar;
    static int appPalette;
    // Longest wait for input before an idle event, in milliseconds.
    static int idleTimeout;

private:
    std::deque<TEvent> pending_;
    bool initialised_ = false;
};

// The framework's low-memory test: memory is never short here.
bool LowMemory();

// The heap limit in 16-byte paragraphs, as a program sets it at start-up. Memory is not
// split between objects and buffers here, so the value is only kept.
inline std::uint16_t MaxHeapSize = 40960;

// The program on the terminal: Init takes the terminal over (headless when there is
// none; nothing on the screen changes before), the destructor gives it back as it was.
class TApplication : public TProgram {
public:
    TApplication() = default;
    ~TApplication() override;

    void InitScreen() override;
};

}  // namespace kv::tv
