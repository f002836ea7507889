#include "platform/tv/views/frame.h"

#include <algorithm>
#include <string>

#include "platform/tv/views/window.h"

namespace kv::tv {

namespace {

// Code page 437 line characters.
struct TLineSet {
    char tl, h, tr, v, bl, br, left_tee, right_tee;
};
constexpr TLineSet single_lines{'\xDA', '\xC4', '\xBF', '\xB3', '\xC0', '\xD9', '\xC3', '\xB4'};
constexpr TLineSet double_lines{'\xC9', '\xCD', '\xBB', '\xBA', '\xC8', '\xBC', '\xC7', '\xB6'};

const TPalette frame_palette{1, 1, 2, 2, 3};

// The zoom icon "[arrow]" ends two columns before the top right corner.
constexpr int zoom_arrow_from_right = 4;

// The column of the window's number on the top row of a frame w wide; -1 when it shows none.
int number_column(const TWindow& win, int w) {
    if (win.number <= 0 || win.number >= 10) return -1;
    return (win.flags & wfZoom) ? w - 7 : w - 3;
}

// The title's room on the top row of a frame w wide: centred, at most w - 10 wide, with a
// space on either side that stays clear of the close icon, the zoom icon and the number. The
// room is reserved from the window's flags, not from whether the icons are drawn now, so
// that the title stays put when the window turns passive.
int title_room(const TWindow& win, int w) {
    const int first = (win.flags & wfClose) ? 5 : 1;  // leftmost column of the space before it
    int last = (win.flags & wfZoom) ? w - 6 : w - 2;  // rightmost column of the space after it
    if (const int n = number_column(win, w); n >= 0) last = std::min(last, n - 1);
    const auto fits = [&](int len) {
        const int at = (w - len) / 2;
        return at - 1 >= first && at + len <= last;
    };
    int room = 0;
    while (room < w - 10 && fits(room + 1)) ++room;
    return room;
}

}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
    growMode = gfGrowHiX | gfGrowHiY;
    eventMask |= evBroadcast;
}

const TPalette* TFrame::GetPalette() const { return &frame_palette; }

void TFrame::Draw() {
    std::uint16_t cFrame, cTitle;
    bool active = false;
    if (state & sfDragging) {
        cFrame = 0x0505;
        cTitle = 0x0005;
    } else if (!(state & sfActive)) {
        cFrame = 0x0101;
        cTitle = 0x0002;
    } else {
        cFrame = 0x0503;
        cTitle = 0x0004;
        active = true;
    }
    cFrame = GetColor(cFrame);
    cTitle = GetColor(cTitle);
    auto normal = static_cast<std::uint8_t>(cFrame & 0xFF);
    const TLineSet& l = active ? double_lines : single_lines;
    int w = size.x;
    TDrawBuffer b;
    if (size.y == 1) {
        // a rule across the owner, joined to its side lines
        b.MoveChar(0, '\xC4', normal, w);
        b.PutChar(0, l.left_tee);
        b.PutChar(w - 1, l.right_tee);
        WriteLine(0, 0, w, 1, b);
        return;
    }
    auto* win = dynamic_cast<TWindow*>(owner);
    b.MoveChar(0, l.h, normal, w);
    b.PutChar(0, l.tl);
    b.PutChar(w - 1, l.tr);
    if (win != nullptr) {
        // The window may shorten its title to the room; what is still wider loses its end.
        const int room = title_room(*win, w);
        std::string t = win->GetTitle(room);
        if (static_cast<int>(t.size()) > room) t.resize(static_cast<std::size_t>(room));
        if (!t.empty()) {
            const auto len = static_cast<int>(t.size());
            const int at = (w - len) / 2;
            b.MoveChar(at - 1, ' ', static_cast<std::uint8_t>(cTitle), 1);
            b.MoveStr(at, t, static_cast<std::uint8_t>(cTitle));
            b.MoveChar(at + len, ' ', static_cast<std::uint8_t>(cTitle), 1);
        }
        if (const int n = number_column(*win, w); n >= 0) b.PutChar(n, static_cast<char>('0' + win->number));
        if (active) {
            if (win->flags & wfClose) b.MoveCStr(2, "[~\xFE~]", cFrame);
            if (win->flags & wfZoom) {
                TPoint min, max;
                win->SizeLimits(min, max);
                b.MoveCStr(w - zoom_arrow_from_right - 1, win->size == max ? "[~\x12~]" : "[~\x18~]", cFrame);
            }
        }
    }
    WriteLine(0, 0, w, 1, b);
    b.MoveChar(0, ' ', normal, w);
    b.PutChar(0, l.v);
    b.PutChar(w - 1, l.v);
    WriteLine(0, 1, w, size.y - 2, b);
    b.MoveChar(0, l.h, normal, w);
    b.PutChar(0, l.bl);
    b.PutChar(w - 1, l.br);
    if (active && win != nullptr && (win->flags & wfGrow)) b.MoveCStr(w - 2, "~\xC4\xD9~", cFrame);
    WriteLine(0, size.y - 1, w, 1, b);
}

bool TFrame::ZoomIconAt(TPoint& where) const {
    const auto* win = dynamic_cast<const TWindow*>(owner);
    const bool active = (state & sfActive) && !(state & sfDragging);  // as Draw decides
    if (win == nullptr || !active || size.y == 1 || !(win->flags & wfZoom) || !GetState(sfVisible) ||
        !win->GetState(sfVisible))
        return false;
    where = MakeGlobal({size.x - zoom_arrow_from_right, 0});
    return true;
}

void TFrame::SetState(std::uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState & (sfActive | sfDragging)) DrawView();
}

bool TFrame::TrackIcon(TEvent& event, int x1, int x2) {
    while (MouseEvent(event, evMouseMove | evMouseAuto)) {
    }
    TPoint m = MakeLocal(event.mouse.where);
    return m.y == 0 && m.x >= x1 && m.x < x2;
}

void TFrame::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    auto* win = dynamic_cast<TWindow*>(owner);
    if (event.what != evMouseDown || win == nullptr || size.y == 1) return;
    TPoint m = MakeLocal(event.mouse.where);
    bool active = (state & sfActive) != 0;
    auto command = [&](std::uint16_t cmd) {
        event.what = evCommand;
        event.message.command = cmd;
        event.message.infoPtr = win;
        PutEvent(event);
        ClearEvent(event);
    };
    if (m.y == 0) {
        if (active && (win->flags & wfClose) && m.x >= 2 && m.x <= 4) {
            if (TrackIcon(event, 2, 5)) command(cmClose); else ClearEvent(event);
            return;
        }
        if (active && (win->flags & wfZoom) && m.x >= size.x - 5 && m.x <= size.x - 3) {
            if (TrackIcon(event, size.x - 5, size.x - 2)) command(cmZoom); else ClearEvent(event);
            return;
        }
        if (event.mouse.doubleClick && (win->flags & wfZoom)) {
            command(cmZoom);
            return;
        }
        if (win->flags & wfMove) {
            TPoint min, max;
            win->SizeLimits(min, max);
            TRect limits = win->owner != nullptr ? win->owner->GetExtent() : TRect(0, 0, max.x, max.y);
            win->DragView(event, dmDragMove | win->dragMode, limits, min, max);
            ClearEvent(event);
        }
        return;
    }
    if (active && (win->flags & wfGrow) && m.y == size.y - 1 && m.x >= size.x - 2) {
        TPoint min, max;
        win->SizeLimits(min, max);
        TRect limits = win->owner != nullptr ? win->owner->GetExtent() : TRect(0, 0, max.x, max.y);
        win->DragView(event, dmDragGrow | win->dragMode, limits, min, max);
        ClearEvent(event);
    }
}

}  // namespace kv::tv
