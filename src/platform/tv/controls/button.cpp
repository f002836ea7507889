/*
 * Draws a push button with its shadow and turns clicks, keys and broadcasts into its command.
 * HandleEvent recognises the trigger and calls Press, which sends the command to the owner or
 * queues it as an event. Focus changes come in through SetState, which calls MakeDefault; buttons
 * under one owner then pass the default role between them by broadcast, with amDefault holding who
 * has it now.
 */
#include "platform/tv/controls/button.h"

#include <algorithm>

#include "platform/tv/views/group.h"
#include "platform/tv/views/text_util.h"

namespace kv::tv {

namespace {

constexpr char lower_half = '\xDC';
constexpr char full_block = '\xDB';
constexpr char upper_half = '\xDF';

}  // namespace

TButton::TButton(const TRect& bounds, std::string_view aTitle, std::uint16_t aCommand, std::uint8_t aFlags)
    : TView(bounds), title(aTitle), command(aCommand), flags(aFlags), amDefault((aFlags & bfDefault) != 0) {
    // Pre- and post-processing let the button see hot keys while another view has the focus;
    // ofFirstClick lets the click that selects it also press it.
    options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    eventMask |= evBroadcast;
    if (!CommandEnabled(aCommand)) state |= sfDisabled;
}

const TPalette* TButton::GetPalette() const {
    // normal, default, selected, disabled text; normal, default, selected hot key; shadow
    static const TPalette palette{10, 11, 12, 13, 14, 14, 14, 15};
    return &palette;
}

void TButton::Draw() { DrawState(false); }

void TButton::DrawState(bool down) {
    // The low byte picks the palette entry for the text, the high byte the one for the hot key:
    // 0x0501 is entry 1 (10) with entry 5 (14).
    std::uint16_t cButton = GetColor(0x0501);
    if (state & sfDisabled) {
        cButton = GetColor(0x0404);
    } else if (state & sfActive) {
        if (state & sfSelected)
            cButton = GetColor(0x0703);
        else if (amDefault)
            cButton = GetColor(0x0602);
    }
    const auto face = static_cast<std::uint8_t>(cButton);
    const auto shadow = static_cast<std::uint8_t>(GetColor(8));
    const int s = size.x - 1;
    const int titleRow = size.y / 2 - 1;
    char bottom = ' ';
    TDrawBuffer b;
    for (int y = 0; y <= size.y - 2; ++y) {
        b.MoveChar(0, ' ', face, size.x);
        b.PutAttribute(0, shadow);
        int indent;
        // Pressed, the face moves one column right: columns 0 and 1 take the shadow's colour, the
        // title starts one column later, and bottom stays blank, so the shadow characters vanish.
        if (down) {
            b.PutAttribute(1, shadow);
            indent = 2;
        } else {
            b.PutAttribute(s, shadow);
            if (!ShowMarkers) {
                b.PutChar(s, y == 0 ? lower_half : full_block);
                bottom = upper_half;
            }
            indent = 1;
        }
        if (y == titleRow && !title.empty()) {
            int l = 1;
            // CStrLen leaves out the hot key's tildes. With size.x 10, s is 9 and a two-letter
            // title gives l = (9 - 2 - 1) / 2 = 3, so it starts at column 4 when up.
            if (!(flags & bfLeftJust)) l = std::max((s - CStrLen(title) - 1) / 2, 1);
            b.MoveCStr(indent + l, title, cButton);
            if (ShowMarkers && !down) {
                const char left = (state & sfSelected) ? '\x10' : amDefault ? '\xAF' : ' ';
                const char right = (state & sfSelected) ? '\x11' : amDefault ? '\xAE' : ' ';
                b.PutChar(0, left);
                b.PutChar(s, right);
            }
        }
        if (ShowMarkers && !down) {
            b.PutChar(1, '[');
            b.PutChar(s - 1, ']');
        }
        WriteLine(0, y, size.x, 1, b);
    }
    b.MoveChar(0, ' ', shadow, 2);
    b.MoveChar(2, bottom, shadow, s - 1);
    WriteLine(0, size.y - 1, size.x, 1, b);
}

void TButton::HandleEvent(TEvent& event) {
    TRect clickRect = GetExtent();
    ++clickRect.a.x;
    --clickRect.b.x;
    --clickRect.b.y;
    // Cleared before the base class sees it, so a click on the shadow or the side columns does not
    // move the focus. At 10 by 2 cells, columns 1 to 8 of row 0 count.
    if (event.what == evMouseDown && !clickRect.Contains(MakeLocal(event.mouse.where))) ClearEvent(event);
    // A click first moves the focus to the button, which validates the field left; a
    // refused move clears the click.
    TView::HandleEvent(event);

    switch (event.what) {
    case evMouseDown:
        if (!(state & sfDisabled)) {
            // The pressed face reaches one column further right, so tracking accepts that column
            // too.
            ++clickRect.b.x;
            bool down = false;
            do {
                const TPoint mouse = MakeLocal(event.mouse.where);
                // Redraws only when the pointer crosses the edge; the button is pressed only if
                // the pointer is inside when tracking ends.
                if (down != clickRect.Contains(mouse)) {
                    down = !down;
                    DrawState(down);
                }
            } while (MouseEvent(event, evMouseMove));
            if (down) {
                Press();
                DrawState(false);
            }
        }
        ClearEvent(event);
        break;
    case evKeyDown: {
        const char c = HotChar(title);
        const std::uint16_t key = event.keyDown.keyCode;
        const char typed = UpCase(static_cast<char>(event.keyDown.charCode()));
        // Alt with the hot key works in any phase, the bare letter only in post-processing, after
        // the focused view has had its chance to take it, and the space bar only with the focus.
        if ((c != 0 && key == GetAltCode(c)) ||
            (owner != nullptr && owner->phase == TPhase::phPostProcess && c != 0 && typed == c) ||
            ((state & sfFocused) && event.keyDown.charCode() == ' ')) {
            Press();
            ClearEvent(event);
        }
        break;
    }
    case evBroadcast:
        switch (event.message.command) {
        case cmDefault:
            if (amDefault && !(state & sfDisabled)) {
                Press();
                ClearEvent(event);
            }
            break;
        case cmGrabDefault:
        case cmReleaseDefault:
            if (flags & bfDefault) {
                amDefault = event.message.command == cmReleaseDefault;
                DrawView();
            }
            break;
        case cmCommandSetChanged:
            // SetState redraws only for the selected and active states, hence the DrawView after
            // it.
            SetState(sfDisabled, !CommandEnabled(command));
            DrawView();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void TButton::MakeDefault(bool enable) {
    // The bfDefault button changes its role only through the broadcasts below: it gives it up on
    // cmGrabDefault and takes it back on cmReleaseDefault.
    if (flags & bfDefault) return;
    Message(owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
    amDefault = enable;
    DrawView();
}

void TButton::Press() {
    // Sent first, so that histories are recorded before the command can close the dialog.
    Message(owner, evBroadcast, cmRecordHistory, nullptr);
    if (flags & bfBroadcast) {
        Message(owner, evBroadcast, command, this);
    } else {
        TEvent e;
        e.what = evCommand;
        e.message.command = command;
        e.message.infoPtr = this;
        PutEvent(e);
    }
}

void TButton::SetState(std::uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    if (aState & (sfSelected | sfActive)) DrawView();
    if (aState & sfFocused) MakeDefault(enable);
}

}  // namespace kv::tv
