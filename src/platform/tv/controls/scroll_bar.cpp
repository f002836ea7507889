/*
 * Keeps a value within a range, shows it as an indicator between two arrows, and changes it by
 * mouse or keyboard. Changes go through SetParams, which clamps, redraws and then tells the owner
 * through ScrollDraw. GetPos turns the value into a cell and the drag code in HandleEvent turns a
 * cell back into a value, so the two formulas must change together.
 */
#include "platform/tv/controls/scroll_bar.h"

#include "platform/tv/views/ctrl_keys.h"
#include "platform/tv/views/group.h"
#include "platform/tv/views/window.h"

namespace kv::tv {

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
    if (size.x == 1) {
        growMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
        chars = {'\x1E', '\x1F', '\xB1', '\xFE', '\xB2'};
    } else {
        growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
        chars = {'\x11', '\x10', '\xB1', '\xFE', '\xB2'};
    }
}

const TPalette* TScrollBar::GetPalette() const {
    // page area, arrows, indicator
    static const TPalette palette{4, 5, 5};
    return &palette;
}

int TScrollBar::GetSize() const {
    const int s = size.x == 1 ? size.y : size.x;
    return s < 3 ? 3 : s;
}

// The cell runs from 1 to GetSize() - 2, since the arrows take both ends; r / 2 rounds to the
// nearest cell. With 10 cells, range 0 to 100 and value 50, (50 * 7 + 50) / 100 is 4, plus 1 gives
// cell 5.
int TScrollBar::GetPos() const {
    const int r = maxVal - minVal;
    if (r == 0) return 1;
    return static_cast<int>((static_cast<long long>(value - minVal) * (GetSize() - 3) + r / 2) / r) + 1;
}

void TScrollBar::Draw() { DrawPos(GetPos()); }

void TScrollBar::DrawPos(int pos) {
    const int s = GetSize() - 1;
    TDrawBuffer b;
    b.MoveChar(0, chars[0], static_cast<std::uint8_t>(GetColor(2)), 1);
    if (maxVal == minVal) {
        b.MoveChar(1, chars[4], static_cast<std::uint8_t>(GetColor(1)), s - 1);
    } else {
        b.MoveChar(1, chars[2], static_cast<std::uint8_t>(GetColor(1)), s - 1);
        b.MoveChar(pos, chars[3], static_cast<std::uint8_t>(GetColor(3)), 1);
    }
    b.MoveChar(s, chars[1], static_cast<std::uint8_t>(GetColor(2)), 1);
    WriteBuf(0, 0, size.x, size.y, b);
}

void TScrollBar::ScrollDraw() { Message(owner, evBroadcast, cmScrollBarChanged, this); }

// Bit 0 of part gives the direction and bit 1 the step, for both orientations: sbPageUp is 6, so
// bit 1 picks pgStep and the clear bit 0 negates it.
int TScrollBar::ScrollStep(int part) {
    const int step = (part & 2) == 0 ? arStep : pgStep;
    return (part & 1) == 0 ? -step : step;
}

void TScrollBar::SetParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep) {
    // The maximum is settled first so that the value is clamped to a range that is not reversed:
    // value 5, minimum 10 and maximum 3 end as 10, 10 and 10.
    if (aMax < aMin) aMax = aMin;
    if (aValue < aMin) aValue = aMin;
    if (aValue > aMax) aValue = aMax;
    const int sValue = value;
    if (sValue != aValue || minVal != aMin || maxVal != aMax) {
        value = aValue;
        minVal = aMin;
        maxVal = aMax;
        DrawView();
        // The value and range are already stored, so a receiver of the broadcast reads the new
        // ones; the steps still have their old values at this point.
        if (sValue != aValue) ScrollDraw();
    }
    pgStep = aPgStep;
    arStep = aArStep;
}

void TScrollBar::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    const bool vertical = size.x == 1;
    if (event.what == evMouseDown) {
        Message(owner, evBroadcast, cmScrollBarClicked, this);
        TRect extent = GetExtent();
        extent.Grow(1, 1);
        int p = GetPos();
        int s = GetSize() - 1;
        auto partCode = [&](TPoint mouse) {
            if (!extent.Contains(mouse)) return -1;
            const int mark = vertical ? mouse.y : mouse.x;
            if (mark == p) return static_cast<int>(sbIndicator);
            int part = mark < 1 ? sbLeftArrow : mark < p ? sbPageLeft : mark < s ? sbPageRight : sbRightArrow;
            if (vertical) part += 4;
            return part;
        };
        const int clickPart = partCode(MakeLocal(event.mouse.where));
        if (clickPart != sbIndicator) {
            // p is not refreshed while the button is held, so the part under the mouse is judged
            // against where the indicator stood at the press.
            do {
                if (partCode(MakeLocal(event.mouse.where)) == clickPart) SetValue(value + ScrollStep(clickPart));
            } while (MouseEvent(event, evMouseAuto));
        } else {
            bool tracking = false;
            do {
                const TPoint mouse = MakeLocal(event.mouse.where);
                tracking = extent.Contains(mouse);
                int i;
                if (tracking) {
                    i = vertical ? mouse.y : mouse.x;
                    if (i <= 0) i = 1;
                    if (i >= s) i = s - 1;
                } else {
                    // Off the bar the indicator goes back to the cell of the unchanged value, and
                    // a release there sets nothing.
                    i = GetPos();
                }
                if (i != p) {
                    DrawPos(i);
                    p = i;
                }
            } while (MouseEvent(event, evMouseMove));
            // A drag sets the value only on release. The test keeps the divisor, GetSize() - 3,
            // above zero. Cell 5 of 10 with range 0 to 100 gives (4 * 100 + 3) / 7 = 57.
            if (tracking && s > 2) {
                s -= 2;
                SetValue(static_cast<int>((static_cast<long long>(p - 1) * (maxVal - minVal) + s / 2) / s) + minVal);
            }
        }
        ClearEvent(event);
        return;
    }
    if (event.what != evKeyDown || !(state & sfVisible)) return;
    int part = sbIndicator;
    int target = value;
    const std::uint16_t key = CtrlToArrow(event.keyDown.keyCode);
    if (size.y == 1) {
        switch (key) {
        case kbLeft: part = sbLeftArrow; break;
        case kbRight: part = sbRightArrow; break;
        case kbCtrlLeft: part = sbPageLeft; break;
        case kbCtrlRight: part = sbPageRight; break;
        case kbHome: target = minVal; break;
        case kbEnd: target = maxVal; break;
        default: return;
        }
    } else {
        switch (key) {
        case kbUp: part = sbUpArrow; break;
        case kbDown: part = sbDownArrow; break;
        case kbPgUp: part = sbPageUp; break;
        case kbPgDn: part = sbPageDown; break;
        case kbCtrlPgUp: target = minVal; break;
        case kbCtrlPgDn: target = maxVal; break;
        default: return;
        }
    }
    Message(owner, evBroadcast, cmScrollBarClicked, this);
    if (part != sbIndicator) target = value + ScrollStep(part);
    SetValue(target);
    ClearEvent(event);
}

// A window's own scroll bar, inside its frame: declared with the window, built here where
// scroll bars are known.
TScrollBar* TWindow::StandardScrollBar(std::uint16_t aOptions) {
    // In a window of 40 by 20 the vertical bar covers column 39, rows 1 to 18, and the horizontal
    // one row 19, columns 2 to 37.
    TRect r = GetExtent();
    if (aOptions & sbVertical)
        r = TRect(r.b.x - 1, r.a.y + 1, r.b.x, r.b.y - 1);
    else
        r = TRect(r.a.x + 2, r.b.y - 1, r.b.x - 2, r.b.y);
    auto* s = new TScrollBar(r);
    Insert(s);
    if (aOptions & sbHandleKeyboard) s->options |= ofPostProcess;
    return s;
}

}  // namespace kv::tv
