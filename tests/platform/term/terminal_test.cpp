#include "platform/term/terminal.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/end_clean_up.h"
#include "platform/dos/exec.h"
#include "platform/term/input.h"
#include "platform/term/screen.h"
#include "support/process_gone.h"
#include "support/pty_terminal.h"
#include "temp_dir.h"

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

// SIGTSTP is the program's own, not the terminal library's: the handler only notes it,
// and the next look at the input stops the program, the terminal given back meanwhile
// and taken again after. (The library's handler would give it back inside the signal.)
TEST(Terminal, ASuspendIsActedOnAtTheNextLookAtTheInput) {
    const std::vector<long long> numbers = test::run_on_pty([] {
        InitVideo();
        static long long stops = 0, active_while_stopped = -1;
        set_stop_for_suspend([] {
            ++stops;
            active_while_stopped = terminal_active();
        });
        std::raise(SIGTSTP);
        const long long before_the_look = stops;
        wait_for_input(0);
        const long long active = terminal_active();
        DoneVideo();
        return std::vector<long long>{before_the_look, stops, active_while_stopped, active};
    });
    EXPECT_EQ(numbers, (std::vector<long long>{0, 1, 0, 1}));
}

// A second end signal ends the program at once, with the first one's status, though the
// program cannot act on the first (here it waits for another program without looking,
// as a long computed run does not look): the program waited for dies with its process
// group, and the noted files go, but for a link (and its target) and a read-only file.
TEST(EndSignalsDeathTest, ASecondEndsTheProgramAtOnceAndLeavesNothingBehind) {
    struct Case {
        int first, second;
    };
    for (const Case c : {Case{SIGTERM, SIGTERM}, Case{SIGHUP, SIGHUP}, Case{SIGTERM, SIGHUP}, Case{SIGINT, SIGTERM}}) {
        SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
        test::TempDir dir;
        const std::string temp = dir.file("~KVTEMP0.OUT"), link = dir.file("~KVTEMP1.OUT"),
                          read_only = dir.file("~KVTEMP2.OUT"), kept = dir.file("kept"), child = dir.file("child");
        for (const std::string& f : {temp, read_only, kept}) test::write_file(f, "x");
        ::chmod(read_only.c_str(), 0444);
        ASSERT_EQ(::symlink(kept.c_str(), link.c_str()), 0);
        const std::string prog = dir.file("prog");
        test::write_file(prog, test::script_with_a_child(child, "kill -" + std::to_string(c.first) + " $PPID\nsleep 0.1\nkill -" +
                                                                    std::to_string(c.second) + " $PPID\n"));
        ::chmod(prog.c_str(), 0755);
        EXPECT_EXIT(
            {
                catch_end_signals();
                dos::set_end_check({});  // nobody looks
                for (const std::string& f : {temp, link, read_only}) dos::note_temporary_file(f);
                dos::Exec(prog, {"prog"}, -1, std::chrono::seconds(60));
                std::_Exit(99);
            },
            ::testing::KilledBySignal(c.first), "");
        ASSERT_TRUE(std::filesystem::exists(child));
        EXPECT_TRUE(test::process_ends(std::stoi(test::read_file(child))));
        EXPECT_FALSE(std::filesystem::exists(temp));
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_TRUE(std::filesystem::exists(kept));
        EXPECT_TRUE(std::filesystem::exists(read_only));
    }
}

}  // namespace
}  // namespace kv::term
