/*
 * Draws labelled items in columns and turns mouse and keyboard input into a current item, sel, and
 * a 16-bit data word, value. HandleEvent chooses the item and reports it through MovedTo and
 * Press, which do nothing in the base; TRadioButtons overrides both to store the index in value,
 * and its Mark reads value back while DrawBox paints. Drawing, cursor placement and mouse hits all
 * take their geometry from Column, so a change to the layout belongs there.
 */
#include "platform/tv/controls/cluster.h"

#include <cstring>

#include "platform/tv/views/ctrl_keys.h"
#include "platform/tv/views/group.h"
#include "platform/tv/views/text_util.h"

namespace kv::tv {

TCluster::TCluster(const TRect& bounds, std::vector<std::string> aStrings) : TView(bounds), strings(std::move(aStrings)) {
    // The pre- and post-process options let the cluster see keys while another view has the focus;
    // the hot key search in HandleEvent depends on that.
    options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    SetCursor(2, 0);
    ShowCursor();
}

std::size_t TCluster::DataSize() { return sizeof(std::uint16_t); }

void TCluster::GetData(void* rec) {
    std::memcpy(rec, &value, sizeof value);
    DrawView();
}

void TCluster::SetData(const void* rec) {
    std::memcpy(&value, rec, sizeof value);
    DrawView();
}

const TPalette* TCluster::GetPalette() const {
    // normal text, selected text, normal hot key, selected hot key, disabled text
    static const TPalette palette{16, 17, 18, 18, 31};
    return &palette;
}

bool TCluster::Mark(int) { return false; }
void TCluster::MovedTo(int) {}
void TCluster::Press(int) {}

bool TCluster::ButtonState(int item) const { return item >= 0 && item < static_cast<int>(strings.size()); }

// Adds up the widest label of each earlier column plus 6 cells: 5 before the text and 1 after it.
// With size.y 2 and label widths 3, 5 and 4, item 2 starts at 0 + 5 + 6 = 11. An item past the end
// reuses the last label's width, so item 4 gives 11 + 4 + 6 = 21; FindSel and DrawBox rely on such
// answers.
int TCluster::Column(int item) const {
    if (item < size.y) return 0;
    int width = 0;
    int col = -6;
    int l = 0;
    for (int i = 0; i <= item; ++i) {
        if (i % size.y == 0) {
            col += width + 6;
            width = 0;
        }
        if (i < static_cast<int>(strings.size())) l = CStrLen(strings[static_cast<std::size_t>(i)]);
        if (l > width) width = l;
    }
    return col;
}

int TCluster::Row(int item) const { return size.y > 0 ? item % size.y : 0; }

int TCluster::FindSel(TPoint p) const {
    if (!GetExtent().Contains(p)) return -1;
    // i steps through the top item of each column until the next column starts right of the point.
    // In the layout of widths 3, 5 and 4, the point (12, 1) stops at i = 2 and gives item 3, which
    // does not exist, hence -1.
    int i = 0;
    while (p.x >= Column(i + size.y)) i += size.y;
    const int s = i + p.y;
    return s >= static_cast<int>(strings.size()) ? -1 : s;
}

void TCluster::DrawBox(std::string_view icon, char marker) {
    const std::uint16_t cNorm = GetColor(0x0301);
    const std::uint16_t cSel = GetColor(0x0402);
    const std::uint16_t cDis = GetColor(0x0505);
    const int count = static_cast<int>(strings.size());
    for (int i = 0; i < size.y; ++i) {
        TDrawBuffer b;
        b.MoveChar(0, ' ', static_cast<std::uint8_t>(cNorm), size.x);
        for (int j = 0; j <= (count - 1) / size.y + 1; ++j) {
            const int cur = j * size.y + i;
            if (cur >= count) continue;
            const int col = Column(cur);
            const std::string& s = strings[static_cast<std::size_t>(cur)];
            if (col + CStrLen(s) + 5 >= MaxViewWidth || col >= size.x) continue;
            std::uint16_t color = cNorm;
            if (!ButtonState(cur))
                color = cDis;
            else if (cur == sel && (state & sfFocused))
                color = cSel;
            // Fills to the right edge in this item's colour; the columns drawn after it in the
            // same row then paint over their own part.
            b.MoveChar(col, ' ', static_cast<std::uint8_t>(color), size.x - col);
            b.MoveStr(col, icon, static_cast<std::uint8_t>(color));
            b.PutChar(col + 2, Mark(cur) ? marker : ' ');
            b.MoveCStr(col + 5, s, color);
            if (ShowMarkers && (state & sfFocused) && cur == sel) {
                b.PutChar(col, '\x10');
                // The closing marker stands in the last cell before the next column, just after
                // the widest label: for a width of 5 in the first column that is cell 10, with
                // text in cells 5 to 9.
                b.PutChar(Column(cur + size.y) - 1, '\x11');
            }
        }
        WriteBuf(0, i, size.x, 1, b);
    }
    SetCursor(Column(sel) + 2, Row(sel));
}

void TCluster::SetState(std::uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    // The selected colour and the markers depend on sfFocused, so the redraw has to follow the
    // base call that updates state.
    if (aState == sfFocused) DrawView();
}

void TCluster::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (!(options & ofSelectable)) return;
    const int count = static_cast<int>(strings.size());
    if (event.what == evMouseDown) {
        TPoint mouse = MakeLocal(event.mouse.where);
        const int i = FindSel(mouse);
        if (i != -1 && ButtonState(i)) sel = i;
        DrawView();
        // The cursor shows only while the mouse is over the current item. Releasing elsewhere
        // skips Press, so sel may have moved while value stays as it was.
        do {
            mouse = MakeLocal(event.mouse.where);
            if (FindSel(mouse) == sel)
                ShowCursor();
            else
                HideCursor();
        } while (MouseEvent(event, evMouseMove));
        ShowCursor();
        mouse = MakeLocal(event.mouse.where);
        if (FindSel(mouse) == sel && ButtonState(sel)) {
            Press(sel);
            DrawView();
        }
        ClearEvent(event);
        return;
    }
    if (event.what != evKeyDown || count == 0) return;

    int s = sel;
    auto move_sel = [&] {
        // sel changes before MovedTo and the redraw, since both work from the new item. For radio
        // buttons this means that an arrow key alone changes value.
        sel = s;
        MovedTo(sel);
        DrawView();
        ClearEvent(event);
    };
    const bool focused = (state & sfFocused) != 0;
    switch (CtrlToArrow(event.keyDown.keyCode)) {
    case kbUp:
        if (!focused) return;
        for (int n = 0; n <= count; ++n) {
            if (--s < 0) s = count - 1;
            if (ButtonState(s)) break;
        }
        move_sel();
        return;
    case kbDown:
        if (!focused) return;
        for (int n = 0; n <= count; ++n) {
            if (++s >= count) s = 0;
            if (ButtonState(s)) break;
        }
        move_sel();
        return;
    case kbRight:
        if (!focused) return;
        for (int n = 0; n <= count; ++n) {
            // Past the last column the move wraps to the next row of the first one. With 5 items
            // and size.y 2, item 4 becomes 6, then 7 % 2 = 1; item 3 becomes 5, then 6 % 2 = 0.
            s += size.y;
            if (s >= count) {
                s = (s + 1) % size.y;
                if (s >= count) s = 0;
            }
            if (ButtonState(s)) break;
        }
        move_sel();
        return;
    case kbLeft:
        if (!focused) return;
        for (int n = 0; n <= count; ++n) {
            if (s > 0) {
                s -= size.y;
                if (s < 0) {
                    // Wraps to the row above in the last column: with 5 items and size.y 2, item 1
                    // becomes -1, then 6 - 1 - 1 = 4. A result in the empty tail of that column
                    // falls back to the last item.
                    s = ((count + size.y - 1) / size.y) * size.y + s - 1;
                    if (s >= count) s = count - 1;
                }
            } else {
                s = count - 1;
            }
            if (ButtonState(s)) break;
        }
        move_sel();
        return;
    default:
        break;
    }
    for (int i = 0; i < count; ++i) {
        const char c = HotChar(strings[static_cast<std::size_t>(i)]);
        if (c == 0) continue;
        // A plain letter counts only when the cluster has the focus or in the post-process phase,
        // so that a focused input line can take it as text first; the Alt form works in any phase.
        const bool typed = (owner != nullptr && owner->phase == TPhase::phPostProcess) || focused;
        if (GetAltCode(c) == event.keyDown.keyCode ||
            (typed && UpCase(static_cast<char>(event.keyDown.charCode())) == c)) {
            if (ButtonState(i)) {
                if (Focus()) {
                    sel = i;
                    MovedTo(sel);
                    Press(sel);
                    DrawView();
                }
                ClearEvent(event);
            }
            return;
        }
    }
    if (event.keyDown.charCode() == ' ' && focused && ButtonState(sel)) {
        Press(sel);
        DrawView();
        ClearEvent(event);
    }
}

void TRadioButtons::Draw() { DrawBox(" ( ) ", '\x07'); }

bool TRadioButtons::Mark(int item) { return item == value; }

void TRadioButtons::MovedTo(int item) { value = static_cast<std::uint16_t>(item); }

void TRadioButtons::Press(int item) { value = static_cast<std::uint16_t>(item); }

void TRadioButtons::SetData(const void* rec) {
    TCluster::SetData(rec);
    sel = value;
}

}  // namespace kv::tv
