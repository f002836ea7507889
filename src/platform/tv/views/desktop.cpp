/*
 * Fills the desktop with a pattern and moves its windows between front and back on cmNext and
 * cmPrev.
 */
#include "platform/tv/views/desktop.h"

namespace kv::tv {

namespace {

const TPalette background_palette{1};

}  // namespace

char TDeskTop::defaultBkgrnd = '\xB0';

TBackground::TBackground(const TRect& bounds, char aPattern) : TView(bounds), pattern(aPattern) {
    growMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::Draw() {
    TDrawBuffer b;
    b.MoveChar(0, pattern, MapColor(1), size.x);
    WriteLine(0, 0, size.x, size.y, b);
}

const TPalette* TBackground::GetPalette() const { return &background_palette; }

TDeskTop::TDeskTop(const TRect& bounds) : TGroup(bounds) {
    growMode = gfGrowHiX | gfGrowHiY;
    InitBackground();
}

void TDeskTop::InitBackground() {
    // The group owns the background once it is inserted, and ~TGroup deletes it. Going in first,
    // it takes slot 0, the back.
    background = new TBackground(GetExtent(), defaultBkgrnd);
    Insert(background);
}

void TDeskTop::HandleEvent(TEvent& event) {
    TGroup::HandleEvent(event);
    if (event.what != evCommand) return;
    switch (event.message.command) {
    case cmNext:
        // The current view may refuse to give up the focus; the command is cleared even then.
        if (Valid(cmReleasedFocus)) SelectNext(true);
        break;
    case cmPrev:
        if (current != nullptr && Valid(cmReleasedFocus)) current->PutInFrontOf(background);
        break;
    default:
        // Other commands stay uncleared for whoever handles them next.
        return;
    }
    ClearEvent(event);
}

}  // namespace kv::tv
