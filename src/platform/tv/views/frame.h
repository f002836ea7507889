// The border of a window: title, window number, close and zoom icons, grow corner.
// One row high it is a horizontal rule across its owner.
#pragma once

#include "platform/tv/views/view.h"

namespace kv::tv {

class TFrame : public TView {
public:
    explicit TFrame(const TRect& bounds);
    explicit TFrame(TStream& s);

    void Draw() override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(std::uint16_t aState, bool enable) override;

    // The screen cell of the zoom icon's arrow while the frame shows the icon (its
    // window zoomable, visible and active); false while it shows none.
    bool ZoomIconAt(TPoint& where) const;

private:
    // Waits for the release; true when it happens on columns [x1, x2) of the top row.
    bool TrackIcon(TEvent& event, int x1, int x2);
};

}  // namespace kv::tv
