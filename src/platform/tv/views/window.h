// A framed, movable, closable, zoomable group in the desktop.
#pragma once

#include <string>

#include "platform/tv/views/frame.h"
#include "platform/tv/views/group.h"

namespace kv::tv {

class TScrollBar;

// TWindow::flags
enum : std::uint8_t {
    wfMove = 0x01,
    wfGrow = 0x02,
    wfClose = 0x04,
    wfZoom = 0x08,
};

// TWindow::palette
enum : int {
    wpBlueWindow = 0,
    wpCyanWindow = 1,
    wpGrayWindow = 2,
};

constexpr int wnNoNumber = 0;
inline TPoint MinWinSize{16, 6};

class TWindow : public TGroup {
public:
    TWindow(const TRect& bounds, std::string_view aTitle, int aNumber);
    explicit TWindow(TStream& s);
    // Leaves its owner while it is still a window, so that its deselection takes the
    // window commands with it when no other window is left to take them over.
    ~TWindow() override;
    void Store(TStream& s) const;

    virtual void Close();
    // The title for the maxSize columns the frame has for it; the frame cuts a longer one
    // at its end.
    virtual std::string GetTitle(int maxSize);
    virtual void InitFrame();
    virtual void Zoom();
    // A scroll bar along the right edge (sbVertical) or the bottom edge inside the frame,
    // inserted; with sbHandleKeyboard it also takes the window's keys after the focused view.
    TScrollBar* StandardScrollBar(std::uint16_t aOptions);
    void HandleEvent(TEvent& event) override;
    const TPalette* GetPalette() const override;
    void SetState(std::uint16_t aState, bool enable) override;
    void SizeLimits(TPoint& min, TPoint& max) override;

    // Commands of the window's own, enabled only while it is the selected window, as its
    // window commands are: they do nothing once another window is in front.
    TCommandSet frontCommands;
    std::uint8_t flags = wfMove | wfGrow | wfClose | wfZoom;
    TRect zoomRect;
    int number = wnNoNumber;
    int palette = wpBlueWindow;
    TFrame* frame = nullptr;
    std::string title;
};

}  // namespace kv::tv
