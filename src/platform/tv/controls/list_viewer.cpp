/*
 * Shows a scrollable, multi-column list and turns mouse, keys and scroll bar messages into one
 * focused index. New positions mostly go through FocusItemNum, which clamps them to the range, and
 * then FocusItem, which stores the index, passes it to the vertical bar and moves topItem to keep
 * the item in view. Changes made on the vertical bar come back as broadcasts and take the same
 * path. The string list on top supplies the text and must call SetRange whenever its collection is
 * replaced, since drawing and clamping rely on range.
 */
#include "platform/tv/controls/list_viewer.h"

#include <cstring>

#include "platform/tv/views/ctrl_keys.h"
#include "platform/tv/views/group.h"
#include "platform/tv/controls/scroll_bar.h"

namespace kv::tv {

// The column count is kept at 1 or more because it divides size.x here, in Draw and in
// HandleEvent.
TListViewer::TListViewer(const TRect& bounds, int aNumCols, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar)
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar), numCols(aNumCols < 1 ? 1 : aNumCols) {
    options |= ofFirstClick | ofSelectable;
    eventMask |= evBroadcast;
    if (vScrollBar != nullptr) {
        // One column pages by a row less than the height, so a line of context stays; several
        // columns page by a full screen and step by a column. Ten rows give 9 and 1, or 30 and 10
        // with three columns.
        if (numCols == 1)
            vScrollBar->SetStep(size.y - 1, 1);
        else
            vScrollBar->SetStep(size.y * numCols, size.y);
    }
    if (hScrollBar != nullptr) hScrollBar->SetStep(size.x / numCols, 1);
}

void TListViewer::ChangeBounds(const TRect& bounds) {
    TView::ChangeBounds(bounds);
    if (hScrollBar != nullptr) hScrollBar->SetStep(size.x / numCols, hScrollBar->arStep);
    if (vScrollBar != nullptr) vScrollBar->SetStep(size.y, vScrollBar->arStep);
}

const TPalette* TListViewer::GetPalette() const {
    // active, inactive, focused, selected, divider
    static const TPalette palette{26, 26, 27, 28, 29};
    return &palette;
}

std::string TListViewer::GetText(int, int) { return {}; }

// The base list has no selection of its own, so the focused item keeps the selected colour when
// the list is inactive.
bool TListViewer::IsSelected(int item) { return item == focused; }

void TListViewer::Draw() {
    const bool active = (state & (sfSelected | sfActive)) == (sfSelected | sfActive);
    const std::uint16_t normalColor = active ? GetColor(1) : GetColor(2);
    const std::uint16_t focusedColor = GetColor(3);
    const std::uint16_t selectedColor = GetColor(4);
    const int indent = hScrollBar != nullptr ? hScrollBar->value : 0;
    // The extra cell pushes the last column's divider past the right edge: with 20 cells and 2
    // columns the width is 11 and dividers fall at 10 and 21, the second outside the view.
    const int colWidth = size.x / numCols + 1;
    for (int i = 0; i < size.y; ++i) {
        TDrawBuffer b;
        for (int j = 0; j < numCols; ++j) {
            // Items run down a column before moving to the next. With 5 rows and topItem 10, row 2
            // of column 1 is 5 + 2 + 10 = 17.
            const int item = j * size.y + i + topItem;
            const int curCol = j * colWidth;
            std::uint16_t color;
            // The range test keeps an empty list, whose focused index is 0, from painting a focus
            // bar.
            if (active && focused == item && range > 0) {
                color = focusedColor;
                SetCursor(curCol + 1, i);
            } else if (item < range && IsSelected(item)) {
                color = selectedColor;
            } else {
                color = normalColor;
            }
            b.MoveChar(curCol, ' ', static_cast<std::uint8_t>(color), colWidth);
            if (item < range) {
                // Asks for the scrolled-off part as well, so that colWidth characters can remain
                // once indent is cut away.
                std::string text = GetText(item, colWidth + indent);
                text = indent < static_cast<int>(text.size()) ? text.substr(static_cast<std::size_t>(indent)) : "";
                if (static_cast<int>(text.size()) > colWidth) text.resize(static_cast<std::size_t>(colWidth));
                b.MoveStr(curCol + 1, text, static_cast<std::uint8_t>(color));
            } else if (i == 0 && j == 0) {
                b.MoveStr(curCol + 1, "<empty>", static_cast<std::uint8_t>(GetColor(1)));
            }
            // Drawn after the text so that the divider covers a long item's overflow; the next
            // column's blank fill covers the rest.
            b.MoveChar(curCol + colWidth - 1, '\xB3', static_cast<std::uint8_t>(GetColor(5)), 1);
        }
        WriteLine(0, i, size.x, 1, b);
    }
}

// Takes the index as it is, so callers must pass one within the range. The drawing here happens
// before topItem moves, which is why HandleEvent, SetData and NewList redraw afterwards.
void TListViewer::FocusItem(int item) {
    focused = item;
    if (vScrollBar != nullptr)
        vScrollBar->SetValue(item);
    else
        DrawView();
    const int perPage = size.y * numCols;
    if (item < topItem) {
        topItem = numCols == 1 ? item : item - item % size.y;
    } else if (item >= topItem + perPage) {
        // One column scrolls just far enough; several columns scroll by whole columns, leaving the
        // item in the last one. With 10 rows, 3 columns and topItem 0, item 34 gives 34 - 4 - 20 =
        // 10.
        topItem = numCols == 1 ? item - size.y + 1 : item - item % size.y - size.y * (numCols - 1);
    }
}

// Lets callers do plain arithmetic past either end: with range 10, -3 becomes 0 and 12 becomes 9.
// An empty list ignores the request.
void TListViewer::FocusItemNum(int item) {
    if (item < 0)
        item = 0;
    else if (item >= range && range > 0)
        item = range - 1;
    if (range != 0) FocusItem(item);
}

void TListViewer::SelectItem(int) { Message(owner, evBroadcast, cmListItemSelected, this); }

void TListViewer::SetRange(int aRange) {
    range = aRange;
    // Done before the bar is updated, because focused is passed to it as the current value.
    if (focused >= aRange) focused = 0;
    if (vScrollBar != nullptr)
        vScrollBar->SetParams(focused, 0, aRange - 1, vScrollBar->pgStep, vScrollBar->arStep);
    else
        DrawView();
}

void TListViewer::SetState(std::uint16_t aState, bool enable) {
    // The base call comes first so that the GetState tests below see the new flags.
    TView::SetState(aState, enable);
    if (aState & (sfSelected | sfActive | sfVisible)) {
        for (TScrollBar* bar : {hScrollBar, vScrollBar}) {
            if (bar == nullptr) continue;
            if (GetState(sfActive) && GetState(sfVisible))
                bar->Show();
            else
                bar->Hide();
        }
        DrawView();
    }
}

void TListViewer::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.what == evMouseDown) {
        const int colWidth = size.x / numCols + 1;
        // Inverse of the layout in Draw: with 10 rows, colWidth 11 and topItem 20, the point (12,
        // 3) is 3 + 10 + 20 = 33.
        auto itemAt = [&](TPoint mouse) { return mouse.y + size.y * (mouse.x / colWidth) + topItem; };
        // the press carries the double click; the release that ends the drag does not
        const bool doubleClick = event.mouse.doubleClick;
        int oldItem = focused;
        int newItem = MouseInView(event.mouse.where) ? itemAt(MakeLocal(event.mouse.where)) : oldItem;
        int autos = 0;
        // Focus trails the mouse by one pass: the item found at the bottom is focused on the next
        // round, and the last one after the loop.
        do {
            if (newItem != oldItem) {
                FocusItemNum(newItem);
                DrawView();
            }
            oldItem = newItem;
            const TPoint mouse = MakeLocal(event.mouse.where);
            if (MouseInView(event.mouse.where)) {
                newItem = itemAt(mouse);
            } else if (event.what == evMouseAuto && ++autos == 4) {
                // Holding the button above or below the list scrolls it, slowly.
                autos = 0;
                if (numCols == 1) {
                    if (mouse.y < 0) newItem = focused - 1;
                    else if (mouse.y >= size.y) newItem = focused + 1;
                } else {
                    // Sideways moves by a column, upwards goes to the column's first item: with 10
                    // rows and item 23 focused, left gives 13, right 33 and above 20.
                    if (mouse.x < 0) newItem = focused - size.y;
                    else if (mouse.x >= size.x) newItem = focused + size.y;
                    else if (mouse.y < 0) newItem = focused - focused % size.y;
                    else if (mouse.y > size.y) newItem = focused - focused % size.y + size.y - 1;
                }
            }
        } while (MouseEvent(event, evMouseMove | evMouseAuto));
        FocusItemNum(newItem);
        DrawView();
        if (doubleClick && range > focused) SelectItem(focused);
        ClearEvent(event);
    } else if (event.what == evKeyDown) {
        int newItem;
        if (event.keyDown.charCode() == ' ' && focused < range) {
            SelectItem(focused);
            newItem = focused;
        } else {
            switch (CtrlToArrow(event.keyDown.keyCode)) {
            case kbUp: newItem = focused - 1; break;
            case kbDown: newItem = focused + 1; break;
            case kbRight:
                // Returns without clearing the event, so a one-column list leaves Left and Right
                // to other views.
                if (numCols == 1) return;
                newItem = focused + size.y;
                break;
            case kbLeft:
                if (numCols == 1) return;
                newItem = focused - size.y;
                break;
            case kbPgDn: newItem = focused + size.y * numCols; break;
            case kbPgUp: newItem = focused - size.y * numCols; break;
            // Home and End stay within the visible page; the Ctrl-Page keys reach the ends of the
            // whole list.
            case kbHome: newItem = topItem; break;
            case kbEnd: newItem = topItem + size.y * numCols - 1; break;
            case kbCtrlPgDn: newItem = range - 1; break;
            case kbCtrlPgUp: newItem = 0; break;
            default: return;
            }
        }
        FocusItemNum(newItem);
        DrawView();
        ClearEvent(event);
    } else if (event.what == evBroadcast && (options & ofSelectable)) {
        void* info = event.message.infoPtr;
        if (event.message.command == cmScrollBarClicked && info != nullptr &&
            (info == hScrollBar || info == vScrollBar)) {
            Select();
        } else if (event.message.command == cmScrollBarChanged) {
            // The null test keeps a broadcast without a sender from matching an absent bar.
            if (info != nullptr && info == vScrollBar) {
                FocusItemNum(vScrollBar->value);
                DrawView();
            } else if (info != nullptr && info == hScrollBar) {
                // Draw reads the indent straight from the horizontal bar, so repainting is enough.
                DrawView();
            }
        }
    }
}

TListBox::TListBox(const TRect& bounds, int aNumCols, TScrollBar* aScrollBar)
    : TListViewer(bounds, aNumCols, nullptr, aScrollBar) {
    SetRange(0);
}

TListBox::~TListBox() { delete list; }

std::size_t TListBox::DataSize() { return list_box_rec_size; }

// Hands out the collection pointer, not a copy; the box still owns the list. The record needs
// list_box_rec_size bytes, and memcpy is used because it is packed.
void TListBox::GetData(void* rec) {
    auto* out = static_cast<std::uint8_t*>(rec);
    const auto selection = static_cast<std::uint16_t>(focused);
    std::memcpy(out, &list, sizeof list);
    std::memcpy(out + sizeof list, &selection, sizeof selection);
}

// The box takes over the list in the record. NewList must run first because it resets the focus to
// 0; the stored selection is then applied unclamped, so it must fit the list.
void TListBox::SetData(const void* rec) {
    const auto* in = static_cast<const std::uint8_t*>(rec);
    TCollection* aList = nullptr;
    std::uint16_t selection = 0;
    std::memcpy(&aList, in, sizeof aList);
    std::memcpy(&selection, in + sizeof aList, sizeof selection);
    NewList(aList);
    FocusItem(selection);
    DrawView();
}

std::string TListBox::GetText(int item, int) {
    if (list == nullptr || item < 0 || item >= list->Count()) return {};
    const void* p = list->At(item);
    if (const auto* sorted = dynamic_cast<const TSortedCollection*>(list)) p = sorted->KeyOf(p);
    return p != nullptr ? *static_cast<const std::string*>(p) : std::string();
}

void TListBox::NewList(TCollection* aList) {
    // Passing the current list again keeps it alive and just refreshes the range, which suits a
    // collection whose contents have changed.
    if (list != aList) delete list;
    list = aList;
    SetRange(aList != nullptr ? aList->Count() : 0);
    if (range > 0) FocusItem(0);
    DrawView();
}

}  // namespace kv::tv
