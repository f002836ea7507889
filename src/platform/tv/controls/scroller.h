// A view that shows a part of a larger area: delta is the top-left corner of the part
// shown, limit the size of the whole; both follow the scroll bars.
#pragma once

#include "platform/tv/views/view.h"

namespace kv::tv {

class TScrollBar;

class TScroller : public TView {
public:
    TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);
    explicit TScroller(TStream& s);
    void Store(TStream& s) const;

    void ChangeBounds(const TRect& bounds) override;
    const TPalette* GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    // The part shown follows the scroll bars' values.
    virtual void ScrollDraw();
    void ScrollTo(int x, int y);
    void SetLimit(int x, int y);

    TScrollBar* hScrollBar;
    TScrollBar* vScrollBar;
    TPoint delta;
    TPoint limit;

private:
    void SetScrollBars();
};

}  // namespace kv::tv
