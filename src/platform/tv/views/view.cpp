/*
 * Implements what views have in common: geometry relative to the owner, clipped output, cursor,
 * state changes, focus, event forwarding and the shared command set. Output runs from DrawView
 * through Draw to WriteBuf, which cuts each row into the pieces no front view hides and copies
 * them straight into the screen's cells. State changes go through SetState, which redraws, moves
 * the cursor or tells the owner as the flag demands. Events are fetched up the owner chain and, at
 * its top, from EventRoot. The command set, its change flag and the modal view are static, shared
 * by all views.
 */
#include "platform/tv/views/view.h"

#include <algorithm>
#include <climits>

#include "platform/tv/views/group.h"
#include "platform/term/screen.h"

namespace kv::tv {

namespace {

// Sets the starting value of curCommandSet: these five commands stay disabled until EnableCommands
// or SetCommands turns them on.
TCommandSet initial_commands() {
    TCommandSet s;
    s.EnableAll();
    s -= TCommandSet{cmZoom, cmClose, cmResize, cmNext, cmPrev};
    return s;
}

// Where one row segment of a view may reach the screen: not outside any owner's clip,
// not under a view in front; cells under a front view's shadow are marked shadowed.
// emit(y, x1, x2, shadowed) receives each piece in screen coordinates.
template <class Emit>
void expose_row(const TView* v, int k, int y, int x1, int x2, bool shadowed, const Emit& emit) {
    // Each pass handles one owner level: clip the segment to the group, cut away the subviews in
    // front, then climb with the group itself as the view. Pieces split off to the left recurse;
    // the loop carries on with the remainder to the right.
    for (;;) {
        if (x1 >= x2 || !(v->state & sfVisible)) return;
        const TGroup* g = v->owner;
        if (g == nullptr) {
            // Cells are emitted only at the top of the chain, so a hidden view, an empty clip or a
            // locked group at a lower level has already ended the walk.
            if (v->state & sfExposed) emit(y, x1, x2, shadowed);
            return;
        }
        if (g->lockFlag > 0) return;
        TPoint go = g->MakeGlobal({0, 0});
        if (y < go.y + g->clip.a.y || y >= go.y + g->clip.b.y) return;
        x1 = std::max(x1, go.x + g->clip.a.x);
        x2 = std::min(x2, go.x + g->clip.b.x);
        if (x1 >= x2) return;
        const auto& subs = g->Subviews();
        // A negative k starts just in front of v. Recursive calls pass k + 1 because their piece
        // is already settled against the subviews up to k.
        if (k < 0) k = g->PlaceOf(v) + 1;
        for (; k < static_cast<int>(subs.size()); ++k) {
            const TView* s = subs[static_cast<std::size_t>(k)];
            if (!(s->state & sfVisible)) continue;
            int sx1 = go.x + s->origin.x, sy1 = go.y + s->origin.y;
            int sx2 = sx1 + s->size.x, sy2 = sy1 + s->size.y;
            if (y >= sy1 && y < sy2 && x1 < sx2 && x2 > sx1) {
                // A segment 0..10 with a front view at 3..6 sends 0..3 into the recursion and
                // continues with 6..10.
                if (x1 < sx1) expose_row(v, k + 1, y, x1, sx1, shadowed, emit);
                x1 = sx2;
                if (x1 >= x2) return;
            }
            if (s->state & sfShadow) {
                int hx1 = 0, hx2 = 0;
                // The shadow is an L shape. With ShadowSize {2, 1}, a view on columns 5..15 and
                // rows 2..6 (ends excluded) shades columns 15..17 on rows 3 to 5 and columns 7..17
                // on row 6.
                if (y >= sy1 + ShadowSize.y && y < sy2) {
                    hx1 = sx2;
                    hx2 = sx2 + ShadowSize.x;
                } else if (y >= sy2 && y < sy2 + ShadowSize.y) {
                    hx1 = sx1 + ShadowSize.x;
                    hx2 = sx2 + ShadowSize.x;
                }
                if (hx1 < hx2 && x1 < hx2 && x2 > hx1) {
                    if (x1 < hx1) expose_row(v, k + 1, y, x1, hx1, shadowed, emit);
                    // Once true, the shadow mark is passed on through the levels above, but the
                    // piece can still be covered by views further in front.
                    expose_row(v, k + 1, y, std::max(x1, hx1), std::min(x2, hx2), true, emit);
                    x1 = hx2;
                    if (x1 >= x2) return;
                }
            }
        }
        v = g;
        k = -1;
    }
}

}  // namespace

TCommandSet TView::curCommandSet = initial_commands();
bool TView::commandSetChanged = false;
TView* TView::theTopView = nullptr;

TView::TView(const TRect& bounds) { SetBounds(bounds); }

// Clears the modal pointer and unlinks from the owner, so neither keeps pointing at a deleted
// view.
TView::~TView() {
    if (theTopView == this) theTopView = nullptr;
    if (owner != nullptr) owner->Delete(this);
}

// Geometry ---------------------------------------------------------------------------

TRect TView::GetBounds() const { return TRect(origin, origin + size); }

TRect TView::GetExtent() const { return TRect(0, 0, size.x, size.y); }

void TView::SetBounds(const TRect& bounds) {
    origin = bounds.a;
    size = bounds.b - bounds.a;
}

void TView::ChangeBounds(const TRect& bounds) {
    SetBounds(bounds);
    DrawView();
}

void TView::SizeLimits(TPoint& min, TPoint& max) {
    min = {0, 0};
    if (owner != nullptr)
        max = owner->size;
    else
        max = {INT_MAX, INT_MAX};
}

// Needs an owner whose size is already the new one; delta is the growth, so sz - d recovers the
// old size.
void TView::CalcBounds(TRect& bounds, TPoint delta) {
    bounds = GetBounds();
    TPoint s = owner->size;
    auto grow = [this](int& i, int sz, int d) {
        if (growMode & gfGrowRel) {
            int old = sz - d;
            // Scales the edge in proportion, rounded to nearest: edge 10 in an owner grown from 80
            // to 100 becomes (1000 + 40) / 80 = 13.
            if (old > 0) i = (i * sz + (old >> 1)) / old;
        } else {
            i += d;
        }
    };
    if (growMode & gfGrowLoX) grow(bounds.a.x, s.x, delta.x);
    if (growMode & gfGrowHiX) grow(bounds.b.x, s.x, delta.x);
    if (growMode & gfGrowLoY) grow(bounds.a.y, s.y, delta.y);
    if (growMode & gfGrowHiY) grow(bounds.b.y, s.y, delta.y);
    TPoint min, max;
    SizeLimits(min, max);
    // Size limits move the right edge, not the left. The inner max keeps the clamp's bounds in
    // order, as std::clamp requires, and lets min win over a smaller max.
    bounds.b.x = bounds.a.x + std::clamp(bounds.b.x - bounds.a.x, min.x, std::max(min.x, max.x));
    bounds.b.y = bounds.a.y + std::clamp(bounds.b.y - bounds.a.y, min.y, std::max(min.y, max.y));
}

TRect TView::ShadowedBounds() const {
    TRect r = GetBounds();
    if (state & sfShadow) {
        r.b.x += ShadowSize.x;
        r.b.y += ShadowSize.y;
    }
    return r;
}

void TView::Locate(TRect bounds) {
    TPoint min, max;
    SizeLimits(min, max);
    bounds.b.x = bounds.a.x + std::clamp(bounds.b.x - bounds.a.x, min.x, std::max(min.x, max.x));
    bounds.b.y = bounds.a.y + std::clamp(bounds.b.y - bounds.a.y, min.y, std::max(min.y, max.y));
    // Taken before the change, with the shadow, so that the union below covers both the place left
    // and the place taken.
    TRect old = ShadowedBounds();
    if (bounds == GetBounds()) return;
    ChangeBounds(bounds);
    if (owner != nullptr && (state & sfVisible)) {
        old.Union(ShadowedBounds());
        DrawUnderRect(old);
    }
}

void TView::MoveTo(int x, int y) { Locate(TRect(x, y, x + size.x, y + size.y)); }

// Adds up the origins from this view to the top, its own included; MakeLocal subtracts the same
// sum.
TPoint TView::MakeGlobal(TPoint local) const {
    for (const TView* v = this; v != nullptr; v = v->owner) local += v->origin;
    return local;
}

TPoint TView::MakeLocal(TPoint global) const {
    for (const TView* v = this; v != nullptr; v = v->owner) global -= v->origin;
    return global;
}

bool TView::MouseInView(TPoint global) const { return GetExtent().Contains(MakeLocal(global)); }

bool TView::ContainsMouse(const TEvent& event) const {
    return (state & sfVisible) && MouseInView(event.mouse.where);
}

// Runs its own event loop and returns only after the button is released. Each mouse event
// relocates the view at once through Locate, which applies the view's own SizeLimits as well.
void TView::DragView(TEvent& event, std::uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize) {
    if (owner == nullptr || event.what != evMouseDown) return;
    SetState(sfDragging, true);
    auto place = [&](TPoint o, TPoint s) {
        s.x = std::clamp(s.x, minSize.x, std::max(minSize.x, maxSize.x));
        s.y = std::clamp(s.y, minSize.y, std::max(minSize.y, maxSize.y));
        // at least one cell stays inside the limits, and the limited edges stay inside them
        o.x = std::min(std::max(o.x, limits.a.x - s.x + 1), limits.b.x - 1);
        o.y = std::min(std::max(o.y, limits.a.y - s.y + 1), limits.b.y - 1);
        // The high limits come after the low ones and so win when the view is larger than the
        // limits: width 14 within 0..10 ends up at -4 if both are set.
        if (mode & dmLimitLoX) o.x = std::max(o.x, limits.a.x);
        if (mode & dmLimitLoY) o.y = std::max(o.y, limits.a.y);
        if (mode & dmLimitHiX) o.x = std::min(o.x, limits.b.x - s.x);
        if (mode & dmLimitHiY) o.y = std::min(o.y, limits.b.y - s.y);
        Locate(TRect(o, o + s));
    };
    TPoint start = owner->MakeLocal(event.mouse.where);
    if (mode & dmDragMove) {
        // Keeps the grabbed cell under the pointer: origin 10 and mouse 13 give d = -3, so a mouse
        // at 20 puts the origin at 17.
        TPoint d = origin - start;
        while (MouseEvent(event, evMouseMove | evMouseAuto))
            place(owner->MakeLocal(event.mouse.where) + d, size);
    } else {
        // Keeps the distance from the pointer to the lower-right corner: width 20 grabbed 19
        // columns from the origin gives d = 1, and 24 columns then means width 25.
        TPoint d = size - (start - origin);
        while (MouseEvent(event, evMouseMove | evMouseAuto))
            place(origin, owner->MakeLocal(event.mouse.where) - origin + d);
    }
    SetState(sfDragging, false);
}

// Drawing ----------------------------------------------------------------------------

void TView::Draw() {
    TDrawBuffer b;
    b.MoveChar(0, ' ', MapColor(1), size.x);
    WriteLine(0, 0, size.x, size.y, b);
}

void TView::DrawView() {
    if (Exposed()) {
        Draw();
        DrawCursor();
    }
}

bool TView::Exposed() const { return (state & sfExposed) && (state & sfVisible) && size.x > 0 && size.y > 0; }

// buf holds h rows of w cells. Rows and columns outside the view are skipped, but the row stride
// stays w, so clipping does not shift the source.
void TView::WriteBuf(int x, int y, int w, int h, const TCell* buf) {
    if (buf == nullptr || w <= 0) return;
    TScreen& scr = screen();
    for (int r = 0; r < h; ++r) {
        int ly = y + r;
        if (ly < 0 || ly >= size.y) continue;
        int lx1 = std::max(x, 0), lx2 = std::min(x + w, size.x);
        if (lx1 >= lx2) continue;
        const TCell* line = buf + static_cast<std::ptrdiff_t>(r) * w;
        TPoint g = MakeGlobal({lx1, ly});
        // With x = -2 and the view's left edge on screen column 10, lx1 is 0 and base is 8, so
        // column 10 shows line[2].
        int base = g.x - (lx1 - x);  // screen column of line[0]
        expose_row(this, -1, g.y, g.x, g.x + (lx2 - lx1), false, [&](int sy, int sx1, int sx2, bool shadowed) {
            // Owner clips do not guarantee the piece is on the screen, so it is cut again here
            // before the row is addressed.
            if (sy < 0 || sy >= ScreenHeight) return;
            sx1 = std::max(sx1, 0);
            sx2 = std::min(sx2, ScreenWidth);
            TCell* row = scr.row(sy);
            for (int sx = sx1; sx < sx2; ++sx) {
                TCell c = line[sx - base];
                // A shadow replaces the attribute only; the character stays readable.
                if (shadowed) c.attr = ShadowAttr;
                row[sx] = c;
            }
        });
    }
}

// Repeats one row of w cells h times, so buf needs a single row, unlike in WriteBuf.
void TView::WriteLine(int x, int y, int w, int h, const TCell* buf) {
    for (int r = 0; r < h; ++r) WriteBuf(x, y + r, w, 1, buf);
}

const TPalette* TView::GetPalette() const { return nullptr; }

// Each palette on the way up translates the number for the next one; the last result is the
// attribute. Views without a palette pass it on unchanged. A 0 or a number beyond a palette's size
// ends the walk with ErrorAttr.
std::uint8_t TView::MapColor(std::uint8_t color) const {
    if (color == 0) return ErrorAttr;
    for (const TView* p = this; p != nullptr; p = p->owner) {
        const TPalette* pal = p->GetPalette();
        if (pal == nullptr || pal->empty()) continue;
        if (color > pal->size()) return ErrorAttr;
        color = (*pal)[color];
        if (color == 0) return ErrorAttr;
    }
    return color;
}

std::uint16_t TView::GetColor(std::uint16_t color) const {
    std::uint16_t result = MapColor(static_cast<std::uint8_t>(color & 0xFF));
    // A zero high byte means no second colour and stays 0 instead of becoming ErrorAttr.
    if (color >> 8) result |= static_cast<std::uint16_t>(MapColor(static_cast<std::uint8_t>(color >> 8)) << 8);
    return result;
}

void TView::DrawUnderRect(const TRect& rect) {
    if (owner != nullptr) owner->DrawUnder(rect, owner->PlaceOf(this));
}

// Cursor -----------------------------------------------------------------------------

void TView::SetCursor(int x, int y) {
    cursor = {x, y};
    DrawCursor();
}

void TView::ShowCursor() { SetState(sfCursorVis, true); }
void TView::HideCursor() { SetState(sfCursorVis, false); }

void TView::DrawCursor() {
    if (state & sfFocused) ResetCursor();
}

void TView::ResetCursor() {
    TCursor& c = screen().cursor;
    constexpr std::uint16_t need = sfVisible | sfCursorVis | sfFocused;
    if ((state & need) != need || !GetExtent().Contains(cursor)) {
        c.visible = false;
        return;
    }
    TPoint g = MakeGlobal(cursor);
    bool seen = false;
    // Sends a one-cell segment through the output clipping without writing, so the cursor
    // disappears under a front view, outside a clip or while an owner is locked.
    expose_row(this, -1, g.y, g.x, g.x + 1, false, [&](int, int, int, bool) { seen = true; });
    c.visible = seen;
    c.where = g;
    c.insert = (state & sfCursorIns) != 0;
}

// State ------------------------------------------------------------------------------

void TView::SetState(std::uint16_t aState, bool enable) {
    bool was = (state & aState) != 0;
    if (enable)
        state |= aState;
    else
        state &= static_cast<std::uint16_t>(~aState);
    if (owner == nullptr) return;
    // Compares the whole argument, so the side effects need a call with a single flag; a
    // combination changes just the bits. Without an owner, no side effects run at all.
    switch (aState) {
    case sfVisible:
        if (owner->state & sfExposed) SetState(sfExposed, enable);
        if (enable) {
            DrawView();
            if (state & sfShadow) DrawUnderRect(ShadowedBounds());
        } else {
            DrawUnderRect(ShadowedBounds());
        }
        // A selectable view that appears or vanishes can change which subview should be current.
        if (options & ofSelectable) owner->ResetCurrent();
        break;
    case sfCursorVis:
    case sfCursorIns:
        DrawCursor();
        break;
    case sfShadow:
        DrawUnderRect(ShadowedBounds());
        break;
    case sfFocused:
        // Setting the focus flag to the value it has sends no broadcast, so listeners see real
        // changes only.
        if (was == enable) break;
        ResetCursor();
        Message(owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
        break;
    default:
        break;
    }
}

void TView::Show() {
    if (!(state & sfVisible)) SetState(sfVisible, true);
}

void TView::Hide() {
    if (state & sfVisible) SetState(sfVisible, false);
}

void TView::Select() {
    if (!(options & ofSelectable)) return;
    if (options & ofTopSelect) MakeFirst();
    if (owner != nullptr) owner->SetCurrent(this, TSelectMode::normalSelect);
}

// Asks the owners first, from the outside in, then the owner's current view if it has ofValidate.
// The first refusal returns false and this view is not selected; owners that already took the
// focus keep it.
bool TView::Focus() {
    if (state & (sfSelected | sfModal)) return true;
    if (owner == nullptr) return true;
    if (!owner->Focus()) return false;
    TView* cur = owner->current;
    if (cur == nullptr || !(cur->options & ofValidate) || cur->Valid(cmReleasedFocus)) {
        Select();
        return true;
    }
    return false;
}

void TView::MakeFirst() {
    if (owner != nullptr) PutInFrontOf(owner->First());
}

void TView::PutInFrontOf(TView* target) {
    // target == nullptr: to the back; otherwise immediately in front of target
    if (owner == nullptr || target == this || (target != nullptr && target->owner != owner)) return;
    TGroup* g = owner;
    auto& subs = g->subviews_;
    int from = g->IndexOf(this);
    subs.erase(subs.begin() + from);
    // Worked out after the erase, so it is a position in the list without this view; equal to
    // from, it means the order is unchanged.
    int to = target == nullptr ? 0 : g->IndexOf(target) + 1;
    subs.insert(subs.begin() + to, this);
    // Must run even when the order is unchanged, since the list was edited and the stored places
    // and the stamp have to match it.
    g->Reindex();
    if (to == from) return;
    g->Lock();
    if (options & ofSelectable) g->ResetCurrent();
    g->Unlock();
}

// Without a modal view on record, the nearest modal view up the chain counts, starting with this
// one; the result is nullptr if there is none.
TView* TView::TopView() {
    if (theTopView != nullptr) return theTopView;
    TView* p = this;
    while (p != nullptr && !(p->state & sfModal)) p = p->owner;
    return p;
}

std::uint16_t TView::GetHelpCtx() { return (state & sfDragging) ? std::uint16_t{hcDragging} : helpCtx; }

bool TView::Valid(std::uint16_t) { return true; }

// Events -----------------------------------------------------------------------------

void TView::HandleEvent(TEvent& event) {
    // A click is dropped when the focus does not come here, also when a handler of the
    // focus release sent it elsewhere.
    if (event.what == evMouseDown && !(state & (sfSelected | sfDisabled)) && (options & ofSelectable))
        if (!Focus() || !(state & sfSelected) || !(options & ofFirstClick)) ClearEvent(event);
}

// Forwards up the owners and then to EventRoot. A view that is itself EventRoot gets evNothing
// here, so real input has to come from an override.
void TView::GetEvent(TEvent& event) {
    if (owner != nullptr)
        owner->GetEvent(event);
    else if (EventRoot != nullptr && EventRoot != this)
        EventRoot->GetEvent(event);
    else
        event.what = evNothing;
}

void TView::PutEvent(TEvent& event) {
    if (owner != nullptr)
        owner->PutEvent(event);
    else if (EventRoot != nullptr && EventRoot != this)
        EventRoot->PutEvent(event);
}

void TView::ClearEvent(TEvent& event) {
    event.what = evNothing;
    // Records who handled the event; Message returns this pointer to the sender.
    event.message.infoPtr = this;
}

// Events outside the mask are read and dropped. A release returns false even if the mask includes
// it.
bool TView::MouseEvent(TEvent& event, std::uint16_t mask) {
    do GetEvent(event);
    while (!(event.what & (mask | evMouseUp)));
    return event.what != evMouseUp;
}

std::uint16_t TView::Execute() { return cmCancel; }

void TView::EndModal(std::uint16_t command) {
    TView* p = TopView();
    // The test against this stops a modal view that uses this base version from calling itself
    // without end.
    if (p != nullptr && p != this) p->EndModal(command);
}

// Data -------------------------------------------------------------------------------

std::size_t TView::DataSize() { return 0; }
void TView::GetData(void*) {}
void TView::SetData(const void*) {}

// Commands ---------------------------------------------------------------------------

bool TView::CommandEnabled(std::uint16_t command) { return command > 255 || curCommandSet.Has(command); }

void TView::EnableCommands(const TCommandSet& commands) {
    TCommandSet next = curCommandSet;
    next += commands;
    // Raises the flag only on a real difference, and never lowers it here: enabling a command that
    // is already enabled causes no notice.
    if (!(next == curCommandSet)) commandSetChanged = true;
    curCommandSet = next;
}

void TView::DisableCommands(const TCommandSet& commands) {
    TCommandSet next = curCommandSet;
    next -= commands;
    if (!(next == curCommandSet)) commandSetChanged = true;
    curCommandSet = next;
}

void TView::GetCommands(TCommandSet& commands) { commands = curCommandSet; }

void TView::SetCommands(const TCommandSet& commands) {
    if (!(commands == curCommandSet)) commandSetChanged = true;
    curCommandSet = commands;
}

// Calls the handler directly, so the answer is ready on return. ClearEvent has by then replaced
// the caller's infoPtr with the handling view, which is what the cast relies on.
TView* Message(TView* receiver, std::uint16_t what, std::uint16_t command, void* infoPtr) {
    if (receiver == nullptr) return nullptr;
    TEvent e;
    e.what = what;
    e.message.command = command;
    e.message.infoPtr = infoPtr;
    receiver->HandleEvent(e);
    return e.what == evNothing ? static_cast<TView*>(e.message.infoPtr) : nullptr;
}

}  // namespace kv::tv
