/*
 * Shows a caption that moves the focus to a linked control when clicked or when its hot key is
 * pressed, and is highlighted while that control has the focus. Focus broadcasts keep the
 * highlight current.
 */
#include "platform/tv/controls/label.h"

#include "platform/tv/views/group.h"
#include "platform/tv/views/text_util.h"

namespace kv::tv {

TLabel::TLabel(const TRect& bounds, std::string_view aText, TView* aLink) : TStaticText(bounds, aText), link(aLink) {
    // Pre-processing catches Alt with the hot letter before the focused view does; post-processing
    // catches the bare letter once that view has left it unused.
    options |= ofPreProcess | ofPostProcess;
    eventMask |= evBroadcast;
}

const TPalette* TLabel::GetPalette() const {
    static const TPalette palette{7, 8, 9, 9};
    return &palette;
}

void TLabel::Draw() {
    const std::uint16_t color = light ? GetColor(0x0402) : GetColor(0x0301);
    TDrawBuffer b;
    b.MoveChar(0, ' ', static_cast<std::uint8_t>(color), size.x);
    b.MoveCStr(1, text, color);
    if (ShowMarkers) b.PutChar(0, light ? '\x10' : ' ');
    WriteLine(0, 0, size.x, 1, b);
}

void TLabel::FocusLink(TEvent& event) {
    // A hidden control keeps its label's hot key from focusing it.
    if (link != nullptr && (link->options & ofSelectable) && link->GetState(sfVisible)) link->Focus();
    // The event is consumed even when the link cannot take the focus.
    ClearEvent(event);
}

void TLabel::HandleEvent(TEvent& event) {
    TStaticText::HandleEvent(event);
    if (event.what == evMouseDown) {
        FocusLink(event);
    } else if (event.what == evKeyDown) {
        const char c = HotChar(text);
        if (c != 0 && (GetAltCode(c) == event.keyDown.keyCode ||
                       (owner != nullptr && owner->phase == TPhase::phPostProcess &&
                        UpCase(static_cast<char>(event.keyDown.charCode())) == c)))
            FocusLink(event);
    } else if (event.what == evBroadcast) {
        if ((event.message.command == cmReceivedFocus || event.message.command == cmReleasedFocus) &&
            link != nullptr) {
            // Reads the link's own state because the broadcast may concern another view.
            light = (link->state & sfFocused) != 0;
            DrawView();
        }
    }
}

}  // namespace kv::tv
