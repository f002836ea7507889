#include "platform/term/terminal.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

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

}  // namespace
}  // namespace kv::term
