/*
 * Shows help topics in a window and lets the user move through their cross references. The window
 * owns the help file, two scroll bars frame the viewer, and the viewer holds the current topic,
 * which SwitchToTopic replaces at the start and whenever a reference is followed. Draw paints from
 * topic, selected and the scroll offset delta. The methods here keep selected at -1 or at a valid
 * index into the current topic's references.
 */
#include "platform/tv/help/help_window.h"

#include <algorithm>

#include "platform/term/keys.h"
#include "platform/tv/controls/scroll_bar.h"

namespace kv::tv {

// topic is empty until SwitchToTopic runs here; from then on the other methods dereference it
// without a check.
THelpViewer::THelpViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, THelpFile* aHelpFile,
                         std::uint16_t context)
    : TScroller(bounds, aHScrollBar, aVScrollBar), hFile(aHelpFile) {
    options |= ofSelectable;
    growMode = gfGrowHiX | gfGrowHiY;
    SwitchToTopic(context);
}

const TPalette* THelpViewer::GetPalette() const {
    // Indexes into the window's palette, which leads on to the application's: colour 1 goes
    // through entry 6 to 133, colour 3 through 8 to 135.
    static const TPalette palette{6, 7, 8};
    return &palette;
}

void THelpViewer::SwitchToTopic(std::uint16_t context) {
    // The topic changes before the limits and the offset, so a redraw during SetLimit or ScrollTo
    // finds the new lines.
    topic = hFile ? hFile->GetTopic(context) : no_help_topic();
    selected = topic->crossRefs.empty() ? -1 : 0;
    int width = 0;
    for (const std::string& l : topic->lines) width = std::max(width, static_cast<int>(l.size()));
    SetLimit(width, static_cast<int>(topic->lines.size()));
    ScrollTo(0, 0);
}

void THelpViewer::ChangeBounds(const TRect& bounds) {
    TScroller::ChangeBounds(bounds);
    MakeSelectVisible();
}

void THelpViewer::Draw() {
    const auto normal = static_cast<std::uint8_t>(GetColor(1));
    const auto keyword = static_cast<std::uint8_t>(GetColor(2));
    const auto chosen = static_cast<std::uint8_t>(GetColor(3));
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b;
        b.MoveChar(0, ' ', normal, size.x);
        const int line = delta.y + y;
        if (line < static_cast<int>(topic->lines.size())) {
            const std::string& text = topic->lines[static_cast<std::size_t>(line)];
            // substr throws for a start past the end, so a line scrolled wholly out to the left
            // stays blank.
            if (delta.x < static_cast<int>(text.size()))
                b.MoveStr(0, std::string_view(text).substr(static_cast<std::size_t>(delta.x)), normal);
            for (std::size_t i = 0; i < topic->crossRefs.size(); ++i) {
                const THelpCrossRef& r = topic->crossRefs[i];
                if (r.line != line) continue;
                const std::uint8_t c = static_cast<int>(i) == selected ? chosen : keyword;
                for (int k = 0; k < r.length; ++k) {
                    // With offset 12, length 4 and delta.x 14, x runs from -2 to 1 and only
                    // columns 0 and 1 are coloured.
                    const int x = r.offset + k - delta.x;
                    if (x >= 0 && x < size.x) b.PutAttribute(x, c);
                }
            }
        }
        WriteLine(0, y, size.x, 1, b);
    }
}

void THelpViewer::MakeSelectVisible() {
    if (selected < 0) return;
    const THelpCrossRef& r = topic->crossRefs[static_cast<std::size_t>(selected)];
    int x = delta.x, y = delta.y;
    if (r.line < y) y = r.line;
    if (r.line >= y + size.y) y = r.line - size.y + 1;
    if (r.offset < x) x = r.offset;
    if (r.offset + r.length > x + size.x) x = r.offset + r.length - size.x;
    if (x != delta.x || y != delta.y) ScrollTo(x, y);
}

int THelpViewer::RefAt(TPoint local) const {
    const int line = local.y + delta.y, col = local.x + delta.x;
    for (std::size_t i = 0; i < topic->crossRefs.size(); ++i) {
        const THelpCrossRef& r = topic->crossRefs[i];
        if (r.line == line && col >= r.offset && col < r.offset + r.length) return static_cast<int>(i);
    }
    return -1;
}

void THelpViewer::HandleEvent(TEvent& event) {
    TScroller::HandleEvent(event);
    const int refs = static_cast<int>(topic->crossRefs.size());
    switch (event.what) {
        case evKeyDown:
            switch (event.keyDown.keyCode) {
                case kbTab:
                case kbShiftTab:
                    if (refs > 0) {
                        // Stepping back adds refs - 1 modulo refs, which never turns negative: of
                        // three references, 0 steps to 2.
                        const int step = event.keyDown.keyCode == kbTab ? 1 : refs - 1;
                        selected = (selected + step) % refs;
                        MakeSelectVisible();
                        DrawView();
                    }
                    ClearEvent(event);
                    break;
                case kbEnter:
                    // The target is passed by value, so it outlives the old topic, which
                    // SwitchToTopic destroys.
                    if (selected >= 0) SwitchToTopic(topic->crossRefs[static_cast<std::size_t>(selected)].target);
                    ClearEvent(event);
                    break;
                default: break;
            }
            break;
        case evMouseDown: {
            const int i = RefAt(MakeLocal(event.mouse.where));
            if (i >= 0) {
                selected = i;
                SwitchToTopic(topic->crossRefs[static_cast<std::size_t>(i)].target);
            }
            ClearEvent(event);
            break;
        }
        default: break;
    }
}

namespace {

// A scroll bar along the right or bottom edge inside the frame, working on the keys
// after the focused view.
TScrollBar* edge_scroll_bar(const TWindow& w, bool vertical) {
    const TRect r = vertical ? TRect(w.size.x - 1, 1, w.size.x, w.size.y - 1) : TRect(2, w.size.y - 1, w.size.x - 2, w.size.y);
    auto* bar = new TScrollBar(r);
    bar->options |= ofPostProcess;
    return bar;
}

}  // namespace

THelpWindow::THelpWindow(THelpFile* hFile, std::uint16_t context)
    : TWindow(TRect(0, 0, 50, 18), "Help", wnNoNumber), helpFile(hFile) {
    options |= ofCentered;
    TScrollBar* h = edge_scroll_bar(*this, false);
    TScrollBar* v = edge_scroll_bar(*this, true);
    Insert(h);
    Insert(v);
    TRect r = GetExtent();
    r.Grow(-1, -1);
    // The bars must exist by now, since the viewer's constructor loads the topic and sets the
    // scroll limits.
    viewer = new THelpViewer(r, h, v, helpFile, context);
    Insert(viewer);
    viewer->Select();
}

THelpWindow::~THelpWindow() {
    // The viewer reads from the file until the subviews go.
    delete viewer;
    delete helpFile;
}

const TPalette* THelpWindow::GetPalette() const {
    static const TPalette palette{128, 129, 130, 131, 132, 133, 134, 135};
    return &palette;
}

void THelpWindow::HandleEvent(TEvent& event) {
    if (event.what == evKeyDown && event.keyDown.keyCode == kbEsc) {
        // Esc is rewritten before the base class sees the event, so it takes the same path as a
        // close command.
        event.what = evCommand;
        event.message.command = cmClose;
        event.message.infoPtr = nullptr;
    }
    TWindow::HandleEvent(event);
    // Tested after the base class, so only a cmCancel still left in the event ends the modal
    // state.
    if (event.what == evCommand && event.message.command == cmCancel && (state & sfModal)) {
        EndModal(cmCancel);
        ClearEvent(event);
    }
}

}  // namespace kv::tv
