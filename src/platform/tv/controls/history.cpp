/*
 * Lets the user fill an input line from earlier entries through a modal pop-up list. THistory
 * turns a click, or Down in the focused line, into a modal run of THistoryWindow, whose viewer
 * ends it with cmOK or cmCancel. On cmOK the selected text is copied into the line before the
 * window is deleted. The texts stay in the shared history store and are looked up by historyId, so
 * the viewer keeps none of its own.
 */
#include "platform/tv/controls/history.h"

#include "platform/tv/views/group.h"
#include "platform/tv/controls/history_list.h"
#include "platform/tv/controls/input_line.h"
#include "platform/tv/controls/scroll_bar.h"

namespace kv::tv {

THistoryViewer::THistoryViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                               std::uint8_t aHistoryId)
    : TListViewer(bounds, 1, aHScrollBar, aVScrollBar), historyId(aHistoryId) {
    SetRange(HistoryCount(historyId));
    // The first entry is the line's own text, just recorded: offer the one before it.
    if (range > 1) FocusItem(1);
    if (hScrollBar != nullptr) {
        int width = 0;
        for (int i = 0; i < range; ++i) width = std::max(width, static_cast<int>(GetText(i, 255).size()));
        // The limit leaves a few blank columns after the longest entry: with a width of 40 and a
        // view of 30 columns it is 40 - 30 + 3 = 13. Entries that fit give 0, which means no
        // scrolling.
        hScrollBar->SetRange(0, std::max(width - size.x + 3, 0));
    }
}

const TPalette* THistoryViewer::GetPalette() const {
    // active, inactive, focused, selected, divider
    static const TPalette palette{6, 6, 7, 6, 6};
    return &palette;
}

// The store counts from the oldest entry, so the index is turned round: of 5 entries, item 0 reads
// index 4 and item 4 reads index 0.
std::string THistoryViewer::GetText(int item, int) { return HistoryStr(historyId, HistoryCount(historyId) - 1 - item); }

void THistoryViewer::HandleEvent(TEvent& event) {
    if ((event.what == evMouseDown && event.mouse.doubleClick) ||
        (event.what == evKeyDown && event.keyDown.keyCode == kbEnter)) {
        EndModal(cmOK);
        ClearEvent(event);
    } else if ((event.what == evKeyDown && event.keyDown.keyCode == kbEsc) ||
               (event.what == evCommand && event.message.command == cmCancel)) {
        EndModal(cmCancel);
        ClearEvent(event);
    } else {
        TListViewer::HandleEvent(event);
    }
}

THistoryWindow::THistoryWindow(const TRect& bounds, std::uint8_t historyId) : TWindow(bounds, "", wnNoNumber) {
    flags = wfClose;
    TRect r = GetExtent();
    // The viewer fills the inside of the frame and the scroll bars lie on the frame itself. In a
    // 20 by 9 window r becomes (1,1)-(19,8), so the bars take row 8 and column 19. They are
    // created first because the viewer's constructor needs them.
    r.Grow(-1, -1);
    auto* hScrollBar = new TScrollBar(TRect(r.a.x, r.b.y, r.b.x, r.b.y + 1));
    Insert(hScrollBar);
    auto* vScrollBar = new TScrollBar(TRect(r.b.x, r.a.y, r.b.x + 1, r.b.y));
    Insert(vScrollBar);
    viewer = new THistoryViewer(r, hScrollBar, vScrollBar, historyId);
    Insert(viewer);
}

const TPalette* THistoryWindow::GetPalette() const {
    // frame passive, active, icon; scroll bar page, icons; viewer normal, selected:
    // the dialog's input line and history colours
    static const TPalette palette{19, 19, 21, 24, 25, 19, 20};
    return &palette;
}

std::string THistoryWindow::GetSelection() { return viewer->range > 0 ? viewer->GetText(viewer->focused, 255) : ""; }

THistory::THistory(const TRect& bounds, TInputLine* aLink, std::uint8_t aHistoryId)
    : TView(bounds), link(aLink), historyId(aHistoryId) {
    // Post-processing lets the button see a Down key that the focused input line has left
    // unhandled.
    options |= ofPostProcess;
    eventMask |= evBroadcast;
}

const TPalette* THistory::GetPalette() const {
    // arrow, sides
    static const TPalette palette{22, 23};
    return &palette;
}

void THistory::Draw() {
    TDrawBuffer b;
    b.MoveCStr(0, "\xDE~\x19~\xDD", GetColor(0x0102));
    WriteLine(0, 0, size.x, size.y, b);
}

void THistory::RecordHistory() {
    if (link != nullptr) HistoryAdd(historyId, link->data);
}

THistoryWindow* THistory::InitHistoryWindow(const TRect& bounds) {
    auto* w = new THistoryWindow(bounds, historyId);
    w->helpCtx = link->helpCtx;
    return w;
}

void THistory::OpenList() {
    if (!link->Focus()) return;
    // Must come before the window is created: the viewer counts the entries once, in its
    // constructor, and expects the line's own text as item 0.
    RecordHistory();
    TRect r = link->GetBounds();
    r.a.x -= 1;
    r.b.x += 1;
    // A line on row 5 gives rows 5 to 12, less one after the clipping below: 7 rows, of which the
    // frame takes two and the entries five. The top of the frame covers the line itself.
    r.b.y += 7;
    TRect limits = owner->GetExtent();
    limits.Grow(-1, -1);
    r.Intersect(limits);
    r.b.y -= 1;
    // Fewer than three rows would leave no room for an entry between the frame's edges, so no
    // window opens.
    if (r.Empty() || r.b.y - r.a.y < 3) return;
    THistoryWindow* w = InitHistoryWindow(r);
    const std::uint16_t c = owner->ExecView(w);
    if (c == cmOK) {
        std::string s = w->GetSelection();
        // Lines that share a list number may differ in maxLen, so an entry can be longer than this
        // line allows.
        if (static_cast<int>(s.size()) > link->maxLen) s.resize(static_cast<std::size_t>(link->maxLen));
        link->data = s;
        link->SelectAll(true);
        link->DrawView();
    }
    delete w;
}

// Without a link there is nothing to open or record, so the checks below may use it freely. A
// released focus counts when it comes from the linked line, while cmRecordHistory is accepted from
// any sender.
void THistory::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (link == nullptr) return;
    const bool click = event.what == evMouseDown;
    const bool down_key = event.what == evKeyDown && event.keyDown.keyCode == kbDown && (link->state & sfFocused);
    if (click || down_key) {
        ClearEvent(event);
        OpenList();
    } else if (event.what == evBroadcast &&
               ((event.message.command == cmReleasedFocus && event.message.infoPtr == link) ||
                event.message.command == cmRecordHistory)) {
        RecordHistory();
    }
}

}  // namespace kv::tv
