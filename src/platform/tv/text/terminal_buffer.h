// The text a terminal view keeps: the newest lines that fit in a buffer of a given size
// (each line end takes a byte). A line feed starts a new line, a carriage return is
// ignored; when the buffer is full the oldest lines make room.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace kv::tv {

class TTerminalBuffer {
public:
    explicit TTerminalBuffer(std::size_t size);

    void write(std::string_view text);

    // Lines, the last one being the line in progress (there is always one).
    int line_count() const { return static_cast<int>(lines_.size()); }
    const std::string& line(int i) const { return lines_[static_cast<std::size_t>(i)]; }
    // Characters in the line in progress.
    std::size_t line_length() const { return lines_.back().size(); }
    std::size_t used() const { return used_; }
    std::size_t capacity() const { return size_; }

private:
    void make_room();

    std::size_t size_;
    std::size_t used_ = 0;
    std::deque<std::string> lines_;
};

}  // namespace kv::tv
