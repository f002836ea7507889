/*
 * Splits written text into lines and then drops the oldest ones; used_ counts the stored
 * characters plus one for each line feed.
 */
#include "platform/tv/text/terminal_buffer.h"

namespace kv::tv {

TTerminalBuffer::TTerminalBuffer(std::size_t size) : size_(size), lines_(1) {}

void TTerminalBuffer::write(std::string_view text) {
    for (const char c : text) {
        if (c == '\r') continue;
        if (c == '\n')
            lines_.emplace_back();
        else
            lines_.back() += c;
        ++used_;
    }
    make_room();
}

void TTerminalBuffer::make_room() {
    while (used_ > size_ && lines_.size() > 1) {
        // With size 10, "abcdef\nghijkl" counts 13; dropping the first line frees 6 + 1 and leaves
        // 6.
        used_ -= lines_.front().size() + 1;
        lines_.pop_front();
    }
    // A single line longer than the whole buffer keeps its end.
    if (used_ > size_) {
        lines_.back().erase(0, used_ - size_);
        used_ = size_;
    }
}

}  // namespace kv::tv
