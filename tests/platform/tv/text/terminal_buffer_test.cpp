/*
 * Checks the line buffer behind a terminal and the stream buffer that feeds text to a device. A
 * line feed starts a new line and carriage returns are dropped, so "\r\n" and "\n\r" act alike.
 * When space runs out the oldest lines go first, and a single line that is too long loses its
 * beginning.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/tv/text/terminal_buffer.h"
#include "platform/tv/text/text_sink.h"

namespace kv::tv {
namespace {

std::string all(const TTerminalBuffer& b) {
    std::string s;
    for (int i = 0; i < b.line_count(); ++i) s += (i ? "|" : "") + b.line(i);
    return s;
}

TEST(TerminalBuffer, LineFeedStartsALineAndCarriageReturnIsIgnored) {
    struct Case {
        const char* text;
        const char* lines;
        std::size_t length;
    };
    // The length is that of the last line, hence 0 after a closing line feed.
    const Case cases[] = {
        {"", "", 0},
        {"abc", "abc", 3},
        {"\r\nLaunch", "|Launch", 6},
        {"\n\rSpeed 30", "|Speed 30", 8},
        {"a\r\r\nb\n", "a|b|", 0},
        {"ab\rcd", "abcd", 4},
    };
    for (const auto& c : cases) {
        TTerminalBuffer b(100);
        b.write(c.text);
        EXPECT_EQ(all(b), c.lines) << c.text;
        EXPECT_EQ(b.line_length(), c.length) << c.text;
    }
}

TEST(TerminalBuffer, ALongChronologyKeepsItsNewestLinesWithinTheBuffer) {
    TTerminalBuffer b(64);
    for (int i = 0; i < 500; ++i) b.write("\r\nline " + std::to_string(i));
    EXPECT_LE(b.used(), 64u);
    EXPECT_EQ(b.line(b.line_count() - 1), "line 499");
    // Whole lines only, the oldest gone first, none missing in between.
    for (int i = 0; i < b.line_count(); ++i)
        EXPECT_EQ(b.line(i), "line " + std::to_string(500 - b.line_count() + i));
    // The newest lines take eight characters and a line end, nine bytes: seven make 63, an eighth
    // would not fit.
    EXPECT_EQ(b.line_count(), 64 / 9);
}

TEST(TerminalBuffer, ALineLongerThanTheBufferKeepsItsEnd) {
    TTerminalBuffer b(8);
    b.write("first\n0123456789");
    EXPECT_EQ(all(b), "23456789");
    EXPECT_EQ(b.used(), 8u);
}

struct TRecorder : TTextSink {
    std::string text;
    void write_text(std::string_view t) override { text += t; }
};

TEST(TextDevice, AnOutputStreamWritesThroughToTheBoundDevice) {
    TRecorder rec;
    TTextSinkBuf buf;
    // A stream without a buffer is in a failed state until AssignDevice binds one.
    std::ostream out(nullptr);
    AssignDevice(out, buf, &rec);
    out << "Launch" << '\r' << '\n' << 12 << " rpm";
    // The text has arrived without a flush.
    EXPECT_EQ(rec.text, "Launch\r\n12 rpm");
    AssignDevice(out, buf, nullptr);
    out << "lost";
    EXPECT_FALSE(out.good());
    EXPECT_EQ(rec.text, "Launch\r\n12 rpm");
}

}  // namespace
}  // namespace kv::tv
