#include "platform/term/terminal.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/term/screen.h"
#include "support/pty_terminal.h"

namespace kv::term {
namespace {

struct Pty {
    int master = -1, slave = -1;
    Pty() { EXPECT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0); }
    ~Pty() {
        close(master);
        close(slave);
    }
};

TEST(Terminal, ProblemsThatKeepTheProgramFromStarting) {
    Pty pty;
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    struct Case {
        int in, out;
        const char* term;
        std::string problem;
    };
    const Case cases[] = {
        {pipe_fds[0], pty.slave, "xterm", "Kestrelvane runs in a terminal: its standard input and output must be one."},
        {pty.slave, pipe_fds[1], "xterm", "Kestrelvane runs in a terminal: its standard input and output must be one."},
        {pty.slave, pty.slave, nullptr, "TERM is not set: it names the terminal's type (xterm-256color, for example)."},
        {pty.slave, pty.slave, "", "TERM is not set: it names the terminal's type (xterm-256color, for example)."},
        {pty.slave, pty.slave, "no-such-terminal-type",
         "Unknown terminal type \"no-such-terminal-type\": TERM must name the terminal's type."},
        {pty.slave, pty.slave, "dumb",
         "The terminal type \"dumb\" cannot place the cursor: a full-screen terminal is needed."},
        {pty.slave, pty.slave, "vt100", ""},
        {pty.slave, pty.slave, "xterm", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(terminal_problem(c.in, c.out, c.term), c.problem) << (c.term ? c.term : "(unset)");
    close(pipe_fds[0]);
    close(pipe_fds[1]);
}

// One show of a changed screen reaches the terminal in one write(2), whatever the cursor
// motions in it; one larger than the terminal library's buffer (about 2 KB) in a few.
TEST(Terminal, OneUpdateOfTheScreenReachesTheTerminalInOneWrite) {
    struct Case {
        const char* what;
        void (*change)(TScreen&);
    };
    static const Case cases[] = {
        {"one row",
         [](TScreen& s) {
             const std::string_view text = "Clutch Engaged    1.356     14";
             for (std::size_t i = 0; i < text.size(); ++i)
                 s.put(10 + static_cast<int>(i), 5, static_cast<std::uint8_t>(text[i]), 0x1E);
         }},
        {"a cell on every row",
         [](TScreen& s) {
             for (int y = 0; y < ScreenHeight; ++y) s.put(3 * y, y, '*', 0x4F);
         }},
        {"the cursor alone", [](TScreen& s) { s.cursor.where = {40, 12}; }},
        {"every cell",
         [](TScreen& s) {
             for (int y = 0; y < ScreenHeight; ++y)
                 for (int x = 0; x < ScreenWidth; ++x)
                     s.put(x, y, static_cast<std::uint8_t>('A' + (x + y) % 26), static_cast<std::uint8_t>(0x10 + (x % 7)));
         }},
    };
    const std::vector<long long> counts = test::run_on_pty([] {
        TScreen& s = screen();
        s.cursor = TCursor{{1, 1}, true, false};
        InitVideo();
        std::vector<long long> numbers;
        for (const Case& c : cases) {
            c.change(s);
            const test::TWriteCount before = test::thread_writes();
            flush_screen();
            const test::TWriteCount shown = test::thread_writes() - before;
            numbers.push_back(shown.calls);
            numbers.push_back(shown.bytes);
        }
        DoneVideo();
        return numbers;
    });
    ASSERT_EQ(counts.size(), 2 * std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const long long calls = counts[2 * i], bytes = counts[2 * i + 1];
        SCOPED_TRACE(cases[i].what);
        EXPECT_GT(bytes, 0);
        if (bytes < 2048) EXPECT_EQ(calls, 1);
        else EXPECT_LE(calls, 1 + bytes / 2048);
    }
}

}  // namespace
}  // namespace kv::term
