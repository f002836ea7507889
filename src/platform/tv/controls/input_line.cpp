/*
 * Edits, draws and transfers a line of text that may be longer than its field. A key changes the
 * text or cursor, the validator may then refuse or complete the result, and the end of HandleEvent
 * updates the selection, scrolls the cursor into view and redraws. Text is shown from firstPos in
 * column 1, with the outer columns kept for the scroll arrows. The selection runs from selStart up
 * to, but not including, selEnd.
 */
#include "platform/tv/controls/input_line.h"

#include <algorithm>
#include <cstring>

#include "platform/tv/views/ctrl_keys.h"

namespace kv::tv {

// The record's length is a single byte, so maxLen may not exceed 255.
TInputLine::TInputLine(const TRect& bounds, int aMaxLen) : TView(bounds), maxLen(std::clamp(aMaxLen, 0, 255)) {
    state |= sfCursorVis;
    options |= ofSelectable | ofFirstClick;
}

TInputLine::~TInputLine() = default;

bool TInputLine::CanScroll(int delta) const {
    if (delta < 0) return firstPos > 0;
    // Two columns are reserved for the arrows. In a field of 20, 18 characters fit (18 + 2 is not
    // above 20), and a 19th makes scrolling possible.
    if (delta > 0) return static_cast<int>(data.size()) - firstPos + 2 > size.x;
    return false;
}

std::size_t TInputLine::DataSize() {
    std::size_t n = 0;
    // A validator that stores its own form of the value returns a nonzero size; zero means the
    // plain string record is used. GetData and SetData follow the same convention.
    if (validator) n = validator->Transfer(data, nullptr, TVTransfer::vtDataSize);
    return n != 0 ? n : static_cast<std::size_t>(maxLen) + 1;
}

void TInputLine::GetData(void* rec) {
    if (validator && validator->Transfer(data, rec, TVTransfer::vtGetData) != 0) return;
    auto* out = static_cast<std::uint8_t*>(rec);
    // Clears the whole record, so no old bytes remain after a short text. The caller must supply
    // maxLen + 1 bytes.
    std::memset(out, 0, static_cast<std::size_t>(maxLen) + 1);
    const std::size_t n = std::min(data.size(), static_cast<std::size_t>(maxLen));
    out[0] = static_cast<std::uint8_t>(n);
    std::memcpy(out + 1, data.data(), n);
}

void TInputLine::SetData(const void* rec) {
    if (!validator || validator->Transfer(data, const_cast<void*>(rec), TVTransfer::vtSetData) == 0) {
        const auto* in = static_cast<const std::uint8_t*>(rec);
        // A length byte above maxLen would reach beyond the record: it is cut.
        const std::size_t n = std::min<std::size_t>(in[0], static_cast<std::size_t>(maxLen));
        data.assign(reinterpret_cast<const char*>(in + 1), n);
    }
    // Runs for both kinds of transfer, since the old cursor, scroll and selection positions may
    // lie beyond the new text.
    SelectAll(true);
}

const TPalette* TInputLine::GetPalette() const {
    // passive, active, selection, arrows
    static const TPalette palette{19, 19, 20, 21};
    return &palette;
}

void TInputLine::Draw() {
    const bool focused = (state & sfFocused) != 0;
    const auto color = static_cast<std::uint8_t>(focused ? GetColor(2) : GetColor(1));
    TDrawBuffer b;
    b.MoveChar(0, ' ', color, size.x);
    if (firstPos < static_cast<int>(data.size()))
        b.MoveStr(1, std::string_view(data).substr(static_cast<std::size_t>(firstPos),
                                                    static_cast<std::size_t>(std::max(size.x - 2, 0))),
                  color);
    if (CanScroll(1)) b.MoveChar(size.x - 1, '\x10', static_cast<std::uint8_t>(GetColor(4)), 1);
    if (focused) {
        if (CanScroll(-1)) b.MoveChar(0, '\x11', static_cast<std::uint8_t>(GetColor(4)), 1);
        // Clips the selection to the visible text. With firstPos 5 and a selection of 3 to 10 in a
        // field of 20, l is 0 and r is 5, so columns 1 to 5 are coloured. Character 0 changes the
        // colour and leaves the text in place.
        const int l = std::max(selStart - firstPos, 0);
        const int r = std::min(selEnd - firstPos, size.x - 2);
        if (l < r) b.MoveChar(l + 1, 0, static_cast<std::uint8_t>(GetColor(3)), r - l);
    }
    WriteLine(0, 0, size.x, size.y, b);
    SetCursor(curPos - firstPos + 1, 0);
}

void TInputLine::SelectAll(bool enable) {
    curPos = 0;
    firstPos = 0;
    selStart = 0;
    selEnd = enable ? static_cast<int>(data.size()) : 0;
    DrawView();
}

void TInputLine::SetState(std::uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    // The selection follows the line being selected, and also its window becoming active or
    // inactive while the line is the selected one.
    if (aState == sfSelected || (aState == sfActive && (state & sfSelected)))
        SelectAll(enable);
    else if (aState == sfFocused)
        DrawView();
}

void TInputLine::SetValidator(TValidator* aValid) { validator.reset(aValid); }

bool TInputLine::Valid(std::uint16_t command) {
    bool ok = TView::Valid(command);
    if (!validator || (state & sfDisabled)) return ok;
    // cmValid asks whether the validator itself was set up properly, not whether the text is
    // acceptable.
    if (command == cmValid) return validator->Status == vsOk;
    // Cancelling must work even while the field holds unacceptable text.
    if (command == cmCancel) return ok;
    // A field that validates on append is checked as a whole once more when the
    // cursor is not at its end.
    const bool appendError = (validator->Options & voOnAppend) && curPos != static_cast<int>(data.size()) &&
                             !validator->IsValidInput(data, true);
    if (appendError) validator->Error();
    // After an append error the full check is skipped, as Error has already been called. Select
    // takes the user back to the field that blocks the command.
    if (appendError || !validator->Valid(data)) {
        Select();
        return false;
    }
    return ok;
}

void TInputLine::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (!(state & sfSelected)) return;

    auto mouseLocalX = [&] { return MakeLocal(event.mouse.where).x; };
    auto mouseDelta = [&] {
        const int x = mouseLocalX();
        return x <= 0 ? -1 : x >= size.x - 1 ? 1 : 0;
    };
    auto mousePos = [&] {
        // Column 1 shows the character at firstPos: a click there with firstPos 4 gives position
        // 4. The clamp puts clicks past the text at its end.
        const int x = std::max(mouseLocalX(), 1);
        return std::clamp(x + firstPos - 1, 0, static_cast<int>(data.size()));
    };
    int anchor = 0;
    auto adjustSelectBlock = [&] {
        selStart = std::min(curPos, anchor);
        selEnd = std::max(curPos, anchor);
    };

    if (event.what == evMouseDown) {
        int delta = mouseDelta();
        if (CanScroll(delta)) {
            // Holding the button on an edge keeps scrolling with each evMouseAuto until it is
            // released.
            do {
                if (CanScroll(delta)) {
                    firstPos += delta;
                    DrawView();
                }
            } while (MouseEvent(event, evMouseAuto));
        } else if (event.mouse.doubleClick) {
            SelectAll(true);
        } else {
            anchor = mousePos();
            do {
                // Dragging past an edge scrolls on the timed events and not on movement, so the
                // speed does not depend on how the mouse is moved.
                if (event.what == evMouseAuto) {
                    delta = mouseDelta();
                    if (CanScroll(delta)) firstPos += delta;
                }
                curPos = mousePos();
                adjustSelectBlock();
                DrawView();
            } while (MouseEvent(event, evMouseMove | evMouseAuto));
        }
        ClearEvent(event);
        return;
    }
    if (event.what != evKeyDown) return;

    // What the validator sees: the state before the key, to go back to when it refuses.
    const std::string oldData = data;
    const int oldCurPos = curPos, oldFirstPos = firstPos, oldSelStart = selStart, oldSelEnd = selEnd;
    const bool wasAppending = static_cast<int>(data.size()) == curPos;
    auto restoreState = [&] {
        data = oldData;
        curPos = oldCurPos;
        firstPos = oldFirstPos;
        selStart = oldSelStart;
        selEnd = oldSelEnd;
    };
    // Returns whether the edit stands. Without voOnAppend each call checks the text and a refusal
    // restores the state before the key; with it, this happens only when the cursor was at the end
    // before the key and still is.
    auto checkValid = [&](bool noAutoFill) {
        if (!validator) return true;
        const int oldLen = static_cast<int>(data.size());
        if (!(validator->Options & voOnAppend) || (wasAppending && curPos == oldLen)) {
            std::string newData = data;
            if (!validator->IsValidInput(newData, noAutoFill)) {
                restoreState();
                return false;
            }
            if (static_cast<int>(newData.size()) > maxLen) newData.resize(static_cast<std::size_t>(maxLen));
            data = newData;
            // Follows text that the validator added: if "12" with the cursor at 2 is completed to
            // "12-", the cursor moves to 3.
            if (curPos >= oldLen && static_cast<int>(data.size()) > oldLen) curPos = static_cast<int>(data.size());
            // A text longer than maxLen (set by the program) was cut: the cursor stays inside.
            curPos = std::min(curPos, static_cast<int>(data.size()));
            return true;
        }
        // Reached with voOnAppend when the key was not an append. If the cursor now stands at the
        // end, a bad text is reported but not rolled back.
        if (curPos == oldLen && !validator->IsValidInput(data, false)) {
            validator->Error();
            return false;
        }
        return true;
    };
    auto deleteSelect = [&] {
        if (selStart < selEnd) {
            data.erase(static_cast<std::size_t>(selStart), static_cast<std::size_t>(selEnd - selStart));
            curPos = selStart;
        }
    };

    event.keyDown.keyCode = CtrlToArrow(event.keyDown.keyCode);
    bool extendBlock = false;
    const std::uint8_t scan = event.keyDown.scanCode();
    const bool padKey = scan == 0x47 || scan == 0x4B || scan == 0x4D || scan == 0x4F || scan == 0x73 || scan == 0x74;
    if (padKey && (event.keyDown.shiftState & (kbLeftShift | kbRightShift))) {
        // Drops the character byte, so that a shifted pad key still matches the cursor key cases
        // below.
        event.keyDown.keyCode &= 0xFF00;
        // The anchor is the end of the selection away from the cursor. With 2 to 6 selected and
        // the cursor at 6 it is 2, so Left shrinks the selection to 2 to 5.
        anchor = curPos == selEnd ? selStart : selEnd;
        extendBlock = true;
    }
    switch (event.keyDown.keyCode) {
    case kbLeft:
        if (curPos > 0) --curPos;
        break;
    case kbRight:
        if (curPos < static_cast<int>(data.size())) {
            ++curPos;
            checkValid(true);
        }
        break;
    case kbHome:
        curPos = 0;
        break;
    case kbEnd:
        curPos = static_cast<int>(data.size());
        checkValid(true);
        break;
    case kbBack:
        if (curPos > 0) {
            data.erase(static_cast<std::size_t>(curPos - 1), 1);
            --curPos;
            if (firstPos > 0) --firstPos;
            checkValid(true);
        }
        break;
    case kbDel:
        // Without a selection, the character at the cursor is made one, so deleteSelect handles
        // both cases.
        if (selStart == selEnd && curPos < static_cast<int>(data.size())) {
            selStart = curPos;
            selEnd = curPos + 1;
        }
        deleteSelect();
        checkValid(true);
        break;
    case kbIns:
        SetState(sfCursorIns, !(state & sfCursorIns));
        break;
    default: {
        const auto ch = static_cast<char>(event.keyDown.charCode());
        // The unsigned comparison lets characters above 0x7F count as printable.
        if (static_cast<unsigned char>(ch) >= ' ') {
            if (state & sfCursorIns) {
                // Overwrite: the character under the cursor goes.
                if (curPos < static_cast<int>(data.size())) data.erase(static_cast<std::size_t>(curPos), 1);
            } else {
                deleteSelect();
            }
            // The text is checked once with the replaced part gone and again after the insertion.
            // Completion is allowed only in the second check, so deleting does not bring filled-in
            // text back.
            if (checkValid(true)) {
                if (static_cast<int>(data.size()) < maxLen) {
                    if (firstPos > curPos) firstPos = curPos;
                    data.insert(static_cast<std::size_t>(curPos), 1, ch);
                    ++curPos;
                }
                checkValid(false);
            }
        } else if (ch == 0x19) {  // Ctrl+Y clears the line
            data.clear();
            curPos = 0;
        } else {
            // Leaves the event uncleared, so other views can still act on keys the line does not
            // use, such as Down for the history button.
            return;
        }
        break;
    }
    }
    if (extendBlock) {
        adjustSelectBlock();
    } else {
        selStart = curPos;
        selEnd = curPos;
    }
    if (firstPos > curPos) firstPos = curPos;
    // Keeps the cursor inside the field: with a width of 20 and curPos 25, firstPos becomes at
    // least 7, which puts the cursor in column 19.
    firstPos = std::max(firstPos, curPos - size.x + 2);
    DrawView();
    ClearEvent(event);
}

}  // namespace kv::tv
