// Stream forms of the scroller, the editors, the edit window and the history button.
#include <algorithm>

#include "platform/tv/text/editor.h"
#include "platform/tv/controls/history.h"
#include "platform/tv/controls/input_line.h"
#include "platform/tv/controls/scroll_bar.h"
#include "platform/tv/objects/stream_types.h"
#include "platform/tv/views/view_stream.h"

namespace kv::tv {

// Scroller: the view, its two scroll bars (peers), delta and limit (16 bits each).
TScroller::TScroller(TStream& s) : TView(s), hScrollBar(nullptr), vScrollBar(nullptr) {
    GetPeerViewPtr(s, hScrollBar);
    GetPeerViewPtr(s, vScrollBar);
    delta.x = s.read_i16();
    delta.y = s.read_i16();
    limit.x = s.read_i16();
    limit.y = s.read_i16();
}

void TScroller::Store(TStream& s) const {
    TView::Store(s);
    PutPeerViewPtr(s, hScrollBar);
    PutPeerViewPtr(s, vScrollBar);
    for (int v : {delta.x, delta.y, limit.x, limit.y}) s.write_i16(static_cast<std::int16_t>(v));
}

// Editor: the scroller, the buffer size (16 bits), undo and overwrite (a byte each).
TEditor::TEditor(TStream& s) : TScroller(s), text(s.read_u16()) {
    text.can_undo = s.read_u8() != 0;
    overwrite = s.read_u8() != 0;
}

void TEditor::Store(TStream& s) const {
    TScroller::Store(s);
    s.write_u16(static_cast<std::uint16_t>(std::min<std::size_t>(text.capacity(), 0xFFFF)));
    s.write_u8(text.can_undo ? 1 : 0);
    s.write_u8(overwrite ? 1 : 0);
}

// Memo: the editor, then the text's length (16 bits) and its bytes.
TMemo::TMemo(TStream& s) : TEditor(s) {
    const std::size_t length = s.read_u16();
    if (s.status != stOk) return;
    if (length > text.capacity()) {
        s.Error(stError, 0);
        return;
    }
    std::string bytes(length, '\0');
    s.Read(bytes.data(), length);
    if (s.status == stOk) text.set_text(bytes);
}

void TMemo::Store(TStream& s) const {
    TEditor::Store(s);
    s.write_u16(static_cast<std::uint16_t>(text.text().size()));
    s.Write(text.text().data(), text.text().size());
}

// Edit window: the window, then its editor (a subview).
TEditWindow::TEditWindow(TStream& s) : TWindow(s) { editor = dynamic_cast<TEditor*>(GetSubViewPtr(s, *this)); }

void TEditWindow::Store(TStream& s) const {
    TWindow::Store(s);
    PutSubViewPtr(s, *this, editor);
}

// History button: the view, its input line (a peer) and the list number (16 bits).
THistory::THistory(TStream& s) : TView(s), link(nullptr) {
    GetPeerViewPtr(s, link);
    historyId = static_cast<std::uint8_t>(s.read_u16());
}

void THistory::Store(TStream& s) const {
    TView::Store(s);
    PutPeerViewPtr(s, link);
    s.write_u16(historyId);
}

void RegisterEditors() {
    static const TStreamRec editor = stream_rec<TEditor>(stEditor);
    static const TStreamRec memo = stream_rec<TMemo>(stMemo);
    static const TStreamRec window = stream_rec<TEditWindow>(stEditWindow);
    for (const TStreamRec* r : {&editor, &memo, &window}) RegisterType(*r);
}

}  // namespace kv::tv
