#include "platform/term/terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/dos/end_clean_up.h"
#include "platform/dos/exec.h"
#include "platform/pc/timer.h"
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

// A continue that follows a stop the program did not make (SIGSTOP from outside) takes
// the terminal again at the next look, as after a suspend: the line modes the shell set
// meanwhile give way to the program's, and the screen is drawn whole.
TEST(Terminal, AContinueTakesTheTerminalAgainAtTheNextLook) {
    const std::vector<long long> numbers = test::run_on_pty([] {
        TScreen& s = screen();
        for (int y = 0; y < ScreenHeight; ++y)
            for (int x = 0; x < ScreenWidth; ++x) s.put(x, y, static_cast<std::uint8_t>('A' + (x + y) % 26), 0x1E);
        InitVideo();
        flush_screen();
        termios shell{};
        ::tcgetattr(STDIN_FILENO, &shell);
        shell.c_lflag |= ICANON | ECHO | ISIG;
        ::tcsetattr(STDIN_FILENO, TCSANOW, &shell);
        std::raise(SIGCONT);
        const test::TWriteCount before = test::thread_writes();
        wait_for_input(0);
        const test::TWriteCount drawn = test::thread_writes() - before;
        termios now{};
        ::tcgetattr(STDIN_FILENO, &now);
        DoneVideo();
        return std::vector<long long>{(now.c_lflag & (ICANON | ECHO | ISIG)) != 0, drawn.bytes};
    });
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_EQ(numbers[0], 0) << "the shell's line modes stay";
    EXPECT_GT(numbers[1], ScreenWidth * ScreenHeight) << "the screen is not drawn whole";
}

std::int64_t steady_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The steady clock, but the next reading once armed raises a signal first: one that lands
// after the program looked at its flags and before it waits, as the clock is read between.
class TRaisingClock final : public pc::TMonotonicClock {
public:
    TRaisingClock() { pc::install_clock(this); }
    ~TRaisingClock() override { pc::install_clock(nullptr); }
    std::int64_t now_ns() override {
        if (const int sig = std::exchange(armed, 0)) std::raise(sig);
        return steady_ns();
    }
    void sleep_until_ns(std::int64_t t) override {
        std::this_thread::sleep_until(std::chrono::steady_clock::time_point(std::chrono::nanoseconds(t)));
    }
    int armed = 0;
};

// A signal that lands just before a wait for input (a second's wait, as "Press any key"
// and the graph take) is acted on within a tick, not when that wait runs out.
TEST(Terminal, ASignalJustBeforeAWaitIsActedOnWithinATick) {
    for (const int sig : {SIGTSTP, SIGTERM}) {
        SCOPED_TRACE(sig);
        test::TempDir dir;
        const std::string took = dir.file("took");
        test::run_on_pty([sig, took] {
            InitVideo();
            static std::int64_t start_ns = 0;
            static std::string took_file;
            took_file = took;
            static const auto acted = [] { test::write_file(took_file, std::to_string(steady_ns() - start_ns)); };
            set_stop_for_suspend([] { acted(); });
            set_end_clean_up([] { acted(); });
            TRaisingClock clock;
            start_ns = steady_ns();
            clock.armed = sig;
            wait_for_input(1500);
            DoneVideo();
            return std::vector<long long>{};
        });
        ASSERT_TRUE(std::filesystem::exists(took)) << "not acted on";
        EXPECT_LT(std::stoll(test::read_file(took)), 65536LL * 1'000'000'000 / 1193182);
    }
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

// What the test's harness keeps open (a death test's pipe, the pty's report) does not
// reach a program started after: its end is seen when this process ends, not when the
// program's child does.
void no_descriptors_for_programs() {
    for (int fd = 3; fd < 1024; ++fd) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

// An end that comes while the program is stopped in the wait for another program (a
// suspend there, then a kill and a continue, or the hang-up of a closed terminal) ends
// it as soon as it goes on, that program stopped first with its process group.
TEST(EndSignalsDeathTest, AnEndWhileStoppedInTheWaitForAProgramStopsThatProgramFirst) {
    for (const int sig : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sig);
        test::TempDir dir;
        const std::string prog = dir.file("prog"), child = dir.file("child"), pid = dir.file("pid");
        test::write_file(prog, test::script_with_a_child(child, "echo $$ > '" + pid + "'\nkill -TSTP $PPID\n"));
        ::chmod(prog.c_str(), 0755);
        static int end_while_stopped = 0;
        end_while_stopped = sig;
        EXPECT_EXIT(
            {
                no_descriptors_for_programs();
                catch_end_signals();
                catch_suspend_signal();
                set_stop_for_suspend([] { std::raise(end_while_stopped); });
                dos::Exec(prog, {"prog"}, -1, std::chrono::seconds(60));
                std::_Exit(99);
            },
            ::testing::KilledBySignal(sig), "");
        ASSERT_TRUE(std::filesystem::exists(child));
        const int group = std::stoi(test::read_file(pid));
        EXPECT_TRUE(test::process_ends(group));
        EXPECT_TRUE(test::process_ends(std::stoi(test::read_file(child))));
        ::kill(-group, SIGKILL);  // should the test fail
    }
}

// A crash while another program runs gives the terminal back and takes that program,
// with its process group, along.
TEST(Terminal, ACrashWhileAProgramRunsStopsThatProgramToo) {
    test::TempDir dir;
    const std::string prog = dir.file("prog"), child = dir.file("child");
    test::write_file(prog, test::script_with_a_child(child));
    ::chmod(prog.c_str(), 0755);
    static std::string child_file;
    child_file = child;
    test::run_on_pty([prog] {
        const rlimit no_core{0, 0};
        ::setrlimit(RLIMIT_CORE, &no_core);
        no_descriptors_for_programs();
        InitVideo();
        // The crash comes on a pass of the wait, once the program's child is there.
        dos::set_end_check({nullptr, nullptr, [] {
                                if (std::filesystem::exists(child_file)) std::raise(SIGSEGV);
                            }});
        dos::Exec(prog, {"prog"}, -1, std::chrono::seconds(60));
        return std::vector<long long>{};
    });
    ASSERT_TRUE(std::filesystem::exists(child));
    EXPECT_TRUE(test::process_ends(std::stoi(test::read_file(child))));
}

}  // namespace
}  // namespace kv::term
