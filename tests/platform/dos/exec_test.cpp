#include "platform/dos/exec.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <vector>

#include "platform/dos/dos_error.h"
#include "support/fake_lp.h"
#include "support/process_gone.h"
#include "temp_dir.h"

namespace kv::dos {
namespace {

using namespace std::chrono_literals;

void script(const std::string& path, const std::string& body, mode_t mode = 0755) {
    std::ofstream(path) << body;
    ::chmod(path.c_str(), mode);
}

TEST(FindProgram, SearchesPathLikeTheShell) {
    test::FakeLp lp;  // a PATH of one directory, holding lp
    const std::string bin = lp.bin();
    script(bin + "/plain", "data", 0644);
    std::filesystem::create_directories(bin + "/dir");
    EXPECT_EQ(find_program("lp"), bin + "/lp");
    EXPECT_EQ(find_program("plain"), "");  // not executable
    EXPECT_EQ(find_program("dir"), "");
    EXPECT_EQ(find_program("missing"), "");
    EXPECT_EQ(find_program(""), "");
    EXPECT_EQ(find_program(bin + "/lp"), bin + "/lp");  // a name with "/" is taken as it is
    EXPECT_EQ(find_program(bin + "/plain"), "");

    ::setenv("PATH", ("/nonexistent::" + bin).c_str(), 1);
    EXPECT_EQ(find_program("lp"), bin + "/lp");
}

TEST(Exec, ExitStatusInputAndTimeLimit) {
    test::TempDir dir;
    const std::string p = dir.file("prog");
    script(p, "#!/bin/sh\nread line\n[ \"$line\" = hello ] && exit 7\nexit 1\n");
    const int fd = ::memfd_create("input", 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "hello\n", 6), 6);
    ::lseek(fd, 0, SEEK_SET);
    TExecResult r = Exec(p, {"prog"}, fd, 10s);
    ::close(fd);
    EXPECT_EQ(r.dos_error, 0);
    EXPECT_EQ(r.exit_code, 7);
    EXPECT_FALSE(r.timed_out);

    r = Exec(p, {"prog"}, -1, 10s);  // nothing to read
    EXPECT_EQ(r.exit_code, 1);

    script(p, "#!/bin/sh\nkill -TERM $$\n");
    EXPECT_EQ(Exec(p, {"prog"}, -1, 10s).exit_code, 128 + SIGTERM);

    script(p, "#!/bin/sh\nexec sleep 30\n");
    const auto start = std::chrono::steady_clock::now();
    r = Exec(p, {"prog"}, -1, 200ms);
    EXPECT_TRUE(r.timed_out);
    EXPECT_EQ(r.exit_code, 128 + SIGKILL);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

// What the end check saw: it reports an end once the program has written its pid, and
// its end, which returns here, notes whether that program was gone by then.
struct TEndSeen {
    std::string pid_file;
    bool report = true;
    pid_t pid = 0;
    int ends = 0;
    bool program_gone = false;
    std::chrono::steady_clock::time_point reported, ended;
};
TEndSeen seen;

bool end_pending() {
    if (!seen.report || !std::filesystem::exists(seen.pid_file)) return false;
    if (seen.pid == 0) {
        seen.pid = std::stoi(test::read_file(seen.pid_file));
        seen.reported = std::chrono::steady_clock::now();
    }
    return true;
}

void end_now() {
    seen.ended = std::chrono::steady_clock::now();
    ++seen.ends;
    seen.program_gone = ::kill(seen.pid, 0) != 0 && errno == ESRCH;
}

// An end that comes while the program runs stops it, killed and reaped, and ends this
// program within a tick; a check that reports none leaves the wait as it was.
TEST(Exec, AnEndWhileTheProgramRunsStopsItFirst) {
    test::TempDir dir;
    const std::string p = dir.file("prog");
    seen = TEndSeen{};
    seen.pid_file = dir.file("pid");
    script(p, "#!/bin/sh\nPATH=/usr/bin:/bin\necho $$ > '" + seen.pid_file + ".new'\nmv '" + seen.pid_file +
                  ".new' '" + seen.pid_file + "'\nexec sleep 30\n");
    set_end_check({end_pending, end_now});
    struct TUninstall {
        ~TUninstall() { set_end_check({}); }
    } uninstall;
    const auto start = std::chrono::steady_clock::now();
    const TExecResult r = Exec(p, {"prog"}, -1, 60s);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_EQ(seen.ends, 1);
    EXPECT_TRUE(seen.program_gone);
    EXPECT_LT(seen.ended - seen.reported, std::chrono::microseconds(8192LL * 1'000'000 / 1193182));
    EXPECT_EQ(r.exit_code, 128 + SIGKILL);
    EXPECT_FALSE(r.timed_out);

    seen = TEndSeen{};
    seen.report = false;
    script(p, "#!/bin/sh\nexit 7\n");
    EXPECT_EQ(Exec(p, {"prog"}, -1, 10s).exit_code, 7);
    EXPECT_EQ(seen.ends, 0);
}

// A program killed, at its time limit or because this one is to end, takes its process
// group with it: what a wrapper or a filter started dies too.
TEST(Exec, AKilledProgramTakesItsProcessGroupWithIt) {
    test::TempDir dir;
    const std::string p = dir.file("prog");
    const std::string child = dir.file("child");
    script(p, test::script_with_a_child(child));
    struct TUninstall {
        ~TUninstall() { set_end_check({}); }
    } uninstall;
    for (const bool at_the_limit : {true, false}) {
        SCOPED_TRACE(at_the_limit ? "the time limit" : "an end");
        std::filesystem::remove(child);
        seen = TEndSeen{};
        seen.pid_file = child;
        seen.report = !at_the_limit;
        set_end_check({end_pending, end_now});
        const TExecResult r = Exec(p, {"prog"}, -1, at_the_limit ? 1s : 60s);
        EXPECT_EQ(r.timed_out, at_the_limit);
        EXPECT_EQ(seen.ends, at_the_limit ? 0 : 1);
        EXPECT_EQ(r.exit_code, 128 + SIGKILL);
        ASSERT_TRUE(std::filesystem::exists(child));
        EXPECT_TRUE(test::process_ends(std::stoi(test::read_file(child))));
    }
}

// A suspend is looked for on every pass of the wait, within a tick, and leaves the
// program running: its status comes back as usual.
std::vector<std::chrono::steady_clock::time_point> suspend_looks;
TEST(Exec, ASuspendIsLookedForWhileTheProgramRunsAndLeavesItRunning) {
    test::TempDir dir;
    const std::string p = dir.file("prog");
    script(p, "#!/bin/sh\nPATH=/usr/bin:/bin\nsleep 0.3\nexit 5\n");
    suspend_looks.clear();
    set_end_check({[] { return false; }, nullptr, [] { suspend_looks.push_back(std::chrono::steady_clock::now()); }});
    struct TUninstall {
        ~TUninstall() { set_end_check({}); }
    } uninstall;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Exec(p, {"prog"}, -1, 10s).exit_code, 5);
    ASSERT_GE(suspend_looks.size(), 10u);
    const auto tick = std::chrono::microseconds(65536LL * 1'000'000 / 1193182);
    EXPECT_LT(suspend_looks.front() - start, tick);
    for (std::size_t i = 1; i < suspend_looks.size(); ++i) EXPECT_LT(suspend_looks[i] - suspend_looks[i - 1], tick) << i;
}

// Of the standard error only the first line comes back, never more than the limit;
// a program that writes far more than a pipe holds is not held up by it.
TEST(Exec, KeepsTheFirstLineOfTheStandardError) {
    test::TempDir dir;
    const std::string p = dir.file("prog");
    struct Case {
        const char* body;
        std::string line;
    } cases[] = {
        {"printf 'lp: Error - no default destination\\r\\nsecond\\n' >&2; exit 1", "lp: Error - no default destination"},
        {"printf 'no line end' >&2", "no line end"},
        {"echo 'to the standard output'", ""},
        {"printf '\\nafter an empty line\\n' >&2", ""},
        {"head -c 1000000 /dev/zero | tr '\\0' x >&2; exit 3", std::string(error_line_limit, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        script(p, std::string("#!/bin/sh\nPATH=/usr/bin:/bin\n") + c.body + "\n");
        const TExecResult r = Exec(p, {"prog"}, -1, 10s);
        EXPECT_FALSE(r.timed_out);
        EXPECT_EQ(r.error_line, c.line);
    }
}

// The program cannot reach the terminal: it runs in a session of its own.
TEST(Exec, NoControllingTerminal) {
    test::TempDir dir;
    const std::string p = dir.file("prog");
    script(p, "#!/bin/sh\ntrue > /dev/tty 2>/dev/null && exit 1\nset -- $(cat /proc/$$/stat)\n[ \"$6\" = $$ ] || exit 2\n");
    EXPECT_EQ(Exec(p, {"prog"}, -1, 10s).exit_code, 0);
}

TEST(Exec, ArgumentsReachTheProgramUnchanged) {
    test::TempDir dir;
    const std::string p = dir.file("prog");
    script(p, "#!/bin/sh\nprintf '%s|' \"$@\" > \"$0.out\"\n");
    Exec(p, {"prog", "a b", "$(touch x)", ";", "*"}, -1, 10s);
    EXPECT_EQ(test::read_file(p + ".out"), "a b|$(touch x)|;|*|");
}

// A file the kernel cannot run fails; it is never handed to a shell.
TEST(Exec, NoShellForAFileWithoutInterpreter) {
    test::TempDir dir;
    const std::string p = dir.file("prog");
    const std::string marker = dir.file("ran");
    script(p, "touch " + marker + "\n");
    const TExecResult r = Exec(p, {"prog"}, -1, 10s);
    EXPECT_EQ(r.dos_error, dosBadFormat);
    EXPECT_EQ(DosError, dosBadFormat);
    EXPECT_FALSE(std::filesystem::exists(marker));

    EXPECT_EQ(Exec(dir.file("missing"), {"missing"}, -1, 10s).dos_error, dosFileNotFound);
    EXPECT_EQ(DosError, dosFileNotFound);
}

}  // namespace
}  // namespace kv::dos
