// TTerminal: a scrolling view of everything written to it, kept in a buffer of a given
// size (the newest lines win), scrolled to the end on each write. An output stream is
// bound to it with AssignDevice (text_sink.h).
#pragma once

#include "platform/tv/controls/scroller.h"
#include "platform/tv/text/terminal_buffer.h"
#include "platform/tv/text/text_sink.h"

namespace kv::tv {

class TTerminal : public TScroller, public TTextSink {
public:
    TTerminal(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, std::size_t aBufSize);

    void Draw() override;
    void write_text(std::string_view text) override;
    // Characters of the line being written (after its last line feed).
    std::size_t line_length() const { return buffer.line_length(); }

    TTerminalBuffer buffer;
};

}  // namespace kv::tv
