// A grey window for controls: Escape cancels, Enter presses the default button, and the
// ending commands end it when it runs modally.
#pragma once

#include "platform/tv/views/window.h"

namespace kv::tv {

// TDialog palettes (TWindow::palette of a dialog).
enum : int {
    dpBlueDialog = 0,
    dpCyanDialog = 1,
    dpGrayDialog = 2,
};

class TDialog : public TWindow {
public:
    TDialog(const TRect& bounds, std::string_view aTitle);
    explicit TDialog(TStream& s);

    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    bool Valid(std::uint16_t command) override;
};

}  // namespace kv::tv
