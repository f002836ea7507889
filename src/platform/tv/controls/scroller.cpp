/*
 * Keeps delta in step with two optional scroll bars. A bar's cmScrollBarChanged broadcast reaches
 * HandleEvent, and ScrollDraw then copies the bar values into delta; in the other direction
 * SetScrollBars gives the bars their ranges and positions.
 */
#include "platform/tv/controls/scroller.h"

#include <algorithm>

#include "platform/tv/controls/scroll_bar.h"

namespace kv::tv {

TScroller::TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar) {
    options |= ofSelectable;
    eventMask |= evBroadcast;
}

const TPalette* TScroller::GetPalette() const {
    // normal, selected text
    static const TPalette palette{6, 7};
    return &palette;
}

void TScroller::ChangeBounds(const TRect& bounds) {
    SetBounds(bounds);
    SetScrollBars();
    DrawView();
}

void TScroller::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmScrollBarChanged &&
        event.message.infoPtr != nullptr &&
        (event.message.infoPtr == hScrollBar || event.message.infoPtr == vScrollBar))
        ScrollDraw();
}

void TScroller::ScrollDraw() {
    TPoint d;
    d.x = hScrollBar != nullptr ? hScrollBar->value : 0;
    d.y = vScrollBar != nullptr ? vScrollBar->value : 0;
    if (d == delta) return;
    delta = d;
    DrawView();
}

void TScroller::ScrollTo(int x, int y) {
    delta = {std::clamp(x, 0, std::max(limit.x - size.x, 0)), std::clamp(y, 0, std::max(limit.y - size.y, 0))};
    SetScrollBars();
    DrawView();
}

void TScroller::SetLimit(int x, int y) {
    limit = {x, y};
    // The inner max keeps the upper bound from going below 0, which std::clamp requires when the
    // area is smaller than the view.
    delta = {std::clamp(delta.x, 0, std::max(limit.x - size.x, 0)), std::clamp(delta.y, 0, std::max(limit.y - size.y, 0))};
    SetScrollBars();
}

void TScroller::SetScrollBars() {
    // The bars announce each change back to this view; delta already has the value.
    if (hScrollBar != nullptr)
        hScrollBar->SetParams(delta.x, 0, std::max(limit.x - size.x, 0), std::max(size.x - 1, 1), 1);
    if (vScrollBar != nullptr)
        vScrollBar->SetParams(delta.y, 0, std::max(limit.y - size.y, 0), std::max(size.y - 1, 1), 1);
}

}  // namespace kv::tv
