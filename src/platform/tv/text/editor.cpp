/*
 * Turns key, command and mouse events into calls on the TEditText buffer and paints the result.
 * The handlers change the text first and then call TextChanged, which scrolls the cursor into view
 * before redrawing, because Draw takes its rows and columns from delta. Cut, copy and paste meet
 * in the shared Clipboard editor: copying replaces its text and selects all of it, pasting reads
 * its selection. The memo adds a fixed-size data record to the editor, and the edit window fits an
 * editor and two scroll bars into its frame.
 */
#include "platform/tv/text/editor.h"

#include <algorithm>
#include <cstring>

#include "platform/tv/controls/msgbox.h"
#include "platform/tv/controls/scroll_bar.h"

namespace kv::tv {

std::uint16_t DefEditorDialog(int, const void*) { return cmCancel; }

std::uint16_t StdEditorDialog(int dialog, const void*) {
    switch (dialog) {
    case edOutOfMemory:
        return MessageBox("The text does not fit in the editor's buffer.", {}, mfError | mfOKButton);
    default:
        return cmCancel;
    }
}

TEditor::TEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, std::size_t aBufSize)
    : TScroller(bounds, aHScrollBar, aVScrollBar), text(aBufSize) {
    growMode = gfGrowHiX | gfGrowHiY;
    options |= ofSelectable;
    eventMask = evMouseDown | evKeyDown | evCommand | evBroadcast;
    ShowCursor();
    TextChanged();
}

TEditor::~TEditor() {
    // Clipboard is a plain global pointer; if it stayed set, the next copy or paste in another
    // editor would reach a destroyed object.
    if (Clipboard == this) Clipboard = nullptr;
}

const TPalette* TEditor::GetPalette() const {
    // normal, selected text
    static const TPalette palette{6, 7};
    return &palette;
}

void TEditor::SetState(std::uint16_t aState, bool enable) {
    TScroller::SetState(aState, enable);
    if (aState & (sfActive | sfSelected | sfFocused)) DrawView();
}

void TEditor::Draw() {
    const auto normal = static_cast<std::uint8_t>(GetColor(1));
    const auto selected = static_cast<std::uint8_t>(GetColor(2));
    const std::string& s = text.text();
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b;
        b.MoveChar(0, ' ', normal, size.x);
        const int line = delta.y + y;
        const std::size_t start = text.position_of(line, 0);
        // position_of answers a line past the end with a place on the last line, so without this
        // check the rows below the text would repeat that line.
        if (text.line_of(start) == line) {
            const std::size_t end = text.line_end(start);
            for (int x = 0; x < size.x; ++x) {
                const std::size_t pos = start + static_cast<std::size_t>(delta.x + x);
                if (pos >= end) break;
                const bool in_selection = pos >= text.sel_start() && pos < text.sel_end();
                b.MoveChar(x, s[pos], in_selection ? selected : normal, 1);
            }
        }
        WriteLine(0, y, size.x, 1, b);
    }
}

void TEditor::TrackCursor() {
    int width = 0;
    for (int i = 0; i < text.line_count(); ++i)
        width = std::max(width, static_cast<int>(text.line_end(text.position_of(i, 0)) - text.position_of(i, 0)));
    // One column more than the longest line leaves room for the cursor after its last character.
    SetLimit(std::max(width + 1, size.x), text.line_count());
    const int line = text.line_of(text.cursor());
    const int column = text.column_of(text.cursor());
    TPoint d = delta;
    // Keeps the old offset while the cursor is visible and otherwise moves it just far enough. In
    // a view 10 columns wide, column 25 allows offsets 16 to 25: an offset of 20 stays, 0 becomes
    // 16.
    d.x = std::clamp(d.x, std::max(column - size.x + 1, 0), column);
    d.y = std::clamp(d.y, std::max(line - size.y + 1, 0), line);
    ScrollTo(d.x, d.y);
    // Reads delta as ScrollTo left it, not the requested d, so the cursor matches what Draw shows.
    SetCursor(column - delta.x, line - delta.y);
}

void TEditor::TextChanged() {
    TrackCursor();
    DrawView();
}

bool TEditor::InsertText(std::string_view s, bool selectText) {
    // A refused insert leaves text and selection as they were. Redrawing is left to the caller in
    // either case.
    if (text.insert_text(s, selectText)) return true;
    EditorDialog(edOutOfMemory, nullptr);
    return false;
}

bool TEditor::ClipCopy() {
    if (Clipboard == nullptr || Clipboard == this || !text.has_selection()) return false;
    Clipboard->text.set_text(text.selected_text());
    // set_text has just dropped the clipboard's selection; without selecting everything again,
    // ClipPaste would find nothing to paste.
    Clipboard->text.select_range(0, Clipboard->text.text().size());
    Clipboard->TextChanged();
    return true;
}

void TEditor::ClipCut() {
    // Deletes only after a successful copy, so cutting without a clipboard leaves the text alone.
    if (ClipCopy()) text.delete_selection();
}

void TEditor::ClipPaste() {
    if (Clipboard == nullptr || Clipboard == this) return;
    // Takes the clipboard's selection, not its whole text, so selecting one word in the
    // clipboard's own editor narrows the next paste to that word.
    const std::string s = Clipboard->text.selected_text();
    if (!s.empty()) InsertText(s, false);
}

// The cursor's offset, line and column are read once, before any change, and the cases work from
// them. Returning false skips the redraw and leaves the event uncleared.
bool TEditor::HandleKey(const TKeyDownEvent& key) {
    const bool shift = (key.shiftState & (kbLeftShift | kbRightShift)) != 0;
    const std::size_t cur = text.cursor();
    const int line = text.line_of(cur);
    const int column = text.column_of(cur);
    // A page is one row less than the view, so 20 rows move 19 lines and one line stays in sight;
    // a very low view still moves by one.
    const int page = std::max(size.y - 1, 1);
    switch (key.keyCode) {
    case kbLeft: text.set_cursor(text.prev_char(cur), shift); break;
    case kbRight: text.set_cursor(text.next_char(cur), shift); break;
    // On the first line the cursor stays put, but set_cursor still runs, so Up without shift drops
    // the selection there too.
    case kbUp: text.set_cursor(line == 0 ? cur : text.position_of(line - 1, column), shift); break;
    case kbDown: text.set_cursor(line + 1 >= text.line_count() ? cur : text.position_of(line + 1, column), shift); break;
    case kbHome: text.set_cursor(text.line_start(cur), shift); break;
    case kbEnd: text.set_cursor(text.line_end(cur), shift); break;
    case kbCtrlLeft: text.set_cursor(text.prev_word(cur), shift); break;
    case kbCtrlRight: text.set_cursor(text.next_word(cur), shift); break;
    case kbPgUp: text.set_cursor(text.position_of(std::max(line - page, 0), column), shift); break;
    case kbPgDn: text.set_cursor(text.position_of(std::min(line + page, text.line_count() - 1), column), shift); break;
    case kbCtrlHome:
    case kbCtrlPgUp: text.set_cursor(0, shift); break;
    case kbCtrlEnd:
    case kbCtrlPgDn: text.set_cursor(text.text().size(), shift); break;
    case kbBack: text.delete_backward(); break;
    case kbDel:
        if (shift)
            ClipCut();
        else
            text.delete_forward();
        break;
    case kbShiftDel: ClipCut(); break;
    case kbCtrlIns: ClipCopy(); break;
    case kbIns:
        if (shift) {
            ClipPaste();
        } else {
            overwrite = !overwrite;
            SetState(sfCursorIns, overwrite);
        }
        break;
    case kbShiftIns: ClipPaste(); break;
    case kbCtrlDel: text.delete_selection(); break;
    case kbEnter: InsertText("\r\n", false); break;
    // Fills up to the next multiple of tabSize: column 10 gets 6 blanks and column 8 gets a full
    // 8.
    case kbTab: InsertText(std::string(static_cast<std::size_t>(tabSize - column % tabSize), ' '), false); break;
    default: {
        const std::uint8_t c = key.charCode();
        if (c == 0x19) {  // Ctrl+Y: the cursor's line goes, with its line end
            // On the last line next_line gives the end of the text, so the line end before it
            // stays and an empty line remains.
            text.select_range(text.line_start(cur), text.next_line(cur));
            text.delete_selection();
            break;
        }
        if (c < 32 || c == 127) return false;
        // Overwriting selects the next character so that the insert replaces it. At the end of a
        // line nothing is selected, which keeps the line end and makes the line grow.
        if (overwrite && !text.has_selection() && cur < text.line_end(cur)) text.select_range(cur, cur + 1);
        InsertText(std::string(1, static_cast<char>(c)), false);
        break;
    }
    }
    TextChanged();
    return true;
}

void TEditor::HandleEvent(TEvent& event) {
    TScroller::HandleEvent(event);
    switch (event.what) {
    case evKeyDown:
        if (HandleKey(event.keyDown)) ClearEvent(event);
        break;
    case evCommand:
        switch (event.message.command) {
        case cmCut: ClipCut(); break;
        case cmCopy: ClipCopy(); break;
        case cmPaste: ClipPaste(); break;
        case cmUndo: text.undo(); break;
        case cmClear: text.delete_selection(); break;
        // Returns before ClearEvent, so a command the editor does not know stays available to
        // other views.
        default: return;
        }
        TextChanged();
        ClearEvent(event);
        break;
    case evMouseDown: {
        bool extend = false;
        do {
            const TPoint local = MakeLocal(event.mouse.where);
            const int line = std::clamp(local.y + delta.y, 0, text.line_count() - 1);
            text.set_cursor(text.position_of(line, std::max(local.x + delta.x, 0)), extend);
            extend = true;
            TextChanged();
        } while (MouseEvent(event, evMouseMove | evMouseAuto));
        ClearEvent(event);
        break;
    }
    default: break;
    }
}

TMemo::TMemo(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, std::size_t aBufSize)
    : TEditor(bounds, aHScrollBar, aVScrollBar, aBufSize) {}

const TPalette* TMemo::GetPalette() const {
    // the dialog's list colours: normal, selected text
    static const TPalette palette{26, 27};
    return &palette;
}

bool TMemo::HandleKey(const TKeyDownEvent& key) {
    if (key.keyCode == kbTab || key.keyCode == kbShiftTab) return false;
    return TEditor::HandleKey(key);
}

// Depends on the capacity, not on the current text, so the record keeps its size while the user
// types.
std::size_t TMemo::DataSize() { return 2 + text.capacity(); }

void TMemo::GetData(void* rec) {
    auto* out = static_cast<std::uint8_t*>(rec);
    const std::string& s = text.text();
    // Low byte first: a length of 300 is stored as 44 and 1. The caller's record must hold
    // DataSize() bytes, since the unused rest is zeroed as well.
    out[0] = static_cast<std::uint8_t>(s.size() & 0xFF);
    out[1] = static_cast<std::uint8_t>(s.size() >> 8);
    std::memcpy(out + 2, s.data(), s.size());
    std::memset(out + 2 + s.size(), 0, text.capacity() - s.size());
}

void TMemo::SetData(const void* rec) {
    const auto* in = static_cast<const std::uint8_t*>(rec);
    // The length comes from a file: never beyond the buffer.
    const std::size_t length = std::min<std::size_t>(in[0] | (in[1] << 8), text.capacity());
    // This also forgets the undo step, so undo cannot bring back the text from before the record
    // was loaded.
    text.set_text(std::string_view(reinterpret_cast<const char*>(in + 2), length));
    TextChanged();
}

TEditWindow::TEditWindow(const TRect& bounds, std::string_view fileName, int aNumber)
    : TWindow(bounds, fileName, aNumber) {
    options |= ofTileable;
    auto* hScrollBar = new TScrollBar(TRect(18, size.y - 1, size.x - 2, size.y));
    Insert(hScrollBar);
    auto* vScrollBar = new TScrollBar(TRect(size.x - 1, 1, size.x, size.y - 1));
    Insert(vScrollBar);
    TRect r = GetExtent();
    // The scroll bars lie on the bottom row and the right column of the frame; shrinking by one on
    // each side keeps the editor off them.
    r.Grow(-1, -1);
    // 0xFFFF is the largest capacity that the 16-bit size written by the editor's Store can hold.
    editor = new TEditor(r, hScrollBar, vScrollBar, 0xFFFF);
    Insert(editor);
}

void TEditWindow::Close() {
    // Closing for good would take away the editor that Clipboard points at, so its window is only
    // hidden and keeps its text.
    if (editor == Clipboard)
        Hide();
    else
        TWindow::Close();
}

std::string TEditWindow::GetTitle(int maxSize) {
    if (editor == Clipboard) return "Clipboard";
    if (title.empty()) return "Untitled";
    return TWindow::GetTitle(maxSize);
}

}  // namespace kv::tv
