// The run chronology as a text sink that behaves as the run window's terminal:
// a line feed starts a new line, a carriage return is ignored, and the sink knows
// how many characters the line in progress holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kv::run {

class TChronology {
public:
    virtual ~TChronology() = default;
    virtual void write(std::string_view text) = 0;
    // Characters after the last line feed, carriage returns not counted.
    virtual std::size_t line_length() const = 0;

    // A write followed by a line end (carriage return, line feed).
    void write_line(std::string_view text) {
        write(text);
        write("\r\n");
    }
};

// Keeps the text as lines; the last one is the line in progress.
class TMemoryChronology final : public TChronology {
public:
    TMemoryChronology() : lines_(1) {}
    void write(std::string_view text) override;
    std::size_t line_length() const override { return lines_.back().size(); }

    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.assign(1, std::string()); }

private:
    std::vector<std::string> lines_;
};

// Drops everything; stands in when no chronology is bound.
class TNullChronology final : public TChronology {
public:
    void write(std::string_view text) override;
    std::size_t line_length() const override { return length_; }

private:
    std::size_t length_ = 0;
};

}  // namespace kv::run
