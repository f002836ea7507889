/*
 * Shows the lines of a TTerminalBuffer. write_text stores the text, then updates the scroll limits
 * and moves to the end; Draw reads the buffer afresh and sets the cursor, whose place depends on
 * delta.
 */
#include "platform/tv/text/terminal_view.h"

#include <algorithm>

namespace kv::tv {

TTerminal::TTerminal(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, std::size_t aBufSize)
    : TScroller(bounds, aHScrollBar, aVScrollBar), buffer(aBufSize) {
    growMode = gfGrowHiX | gfGrowHiY;
    SetLimit(0, 1);
    SetCursor(0, 0);
    ShowCursor();
}

void TTerminal::write_text(std::string_view text) {
    if (text.empty()) return;
    buffer.write(text);
    // Starts from the old limit, so the scroll width does not shrink when long lines drop out of
    // the buffer.
    int width = limit.x;
    for (int i = 0; i < buffer.line_count(); ++i) width = std::max(width, static_cast<int>(buffer.line(i).size()));
    SetLimit(width, buffer.line_count());
    ScrollTo(0, buffer.line_count() + 1);
}

void TTerminal::Draw() {
    const auto color = static_cast<std::uint8_t>(GetColor(1));
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b;
        b.MoveChar(0, ' ', color, size.x);
        const int line = delta.y + y;
        if (line < buffer.line_count()) {
            const std::string& s = buffer.line(line);
            // substr throws when its start lies beyond the string, so lines that end left of the
            // view stay blank.
            if (delta.x < static_cast<int>(s.size()))
                b.MoveStr(0, std::string_view(s).substr(static_cast<std::size_t>(delta.x), static_cast<std::size_t>(size.x)),
                          color);
        }
        WriteLine(0, y, size.x, 1, b);
    }
    // The cursor stands after the last character written.
    const int last = buffer.line_count() - 1;
    SetCursor(static_cast<int>(buffer.line_length()) - delta.x, last - delta.y);
}

}  // namespace kv::tv
