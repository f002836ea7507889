// Reading the tools' text sources: UTF-8 lines whose characters become code page 437,
// with \xNN for any byte (control characters such as \x03, which centres a line) and a
// doubled backslash for one backslash. Errors carry the file name and line number.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kv::tools {

struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct SourceLine {
    int number = 0;    // from 1
    std::string text;  // as in the file, UTF-8, without the line end
};

class Source {
public:
    Source(std::string name, std::string_view text);  // splits at LF, drops CR
    static Source from_file(const std::string& path);

    const std::string& name() const { return name_; }
    const std::vector<SourceLine>& lines() const { return lines_; }
    [[noreturn]] void fail(int line, const std::string& what) const;

private:
    std::string name_;
    std::vector<SourceLine> lines_;
};

// The code page 437 bytes of a source text; a character without one is an error.
std::string to_cp437(const Source& src, int line, std::string_view utf8);

// A whole number in [lo, hi] (decimal, or hexadecimal after 0x); otherwise an error.
long parse_number(const Source& src, int line, std::string_view text, long lo, long hi);

std::string_view trim(std::string_view s);
// Splits at the separator, trimming each piece.
std::vector<std::string_view> split(std::string_view s, char sep);

}  // namespace kv::tools
