// Running another program: always by its file and an argument list, never through a
// shell or a command interpreter, with its output kept off the screen and no
// controlling terminal; the first line of its standard error is kept, for the reason
// of a failure.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace kv::dos {

// The file a program name stands for, found the way the shell finds commands (a name
// with a "/" as it is, else the first executable regular file of that name in the
// directories of PATH); empty when there is none. Runs nothing.
std::string find_program(std::string_view name);

inline constexpr std::size_t error_line_limit = 1024;

struct TExecResult {
    int dos_error = 0;   // 0 when the program ran; else why it could not start
    int exit_code = 0;   // its exit status; 128 + the signal when a signal ended it
    bool timed_out = false;  // it was still running at the time limit and was killed
    std::string error_line;  // the first line of its standard error, without the line end
};

// Runs the program file with args (args[0] is its name) and waits for it, at most
// time_limit; at the limit it is killed with its process group (it runs in a session of
// its own). Standard input is input_fd (-1: nothing to read), standard output goes
// nowhere, and of its standard error only the first line is kept (at most
// error_line_limit bytes). DosError is set to the result's dos_error.
TExecResult Exec(const std::string& path, const std::vector<std::string>& args, int input_fd,
                 std::chrono::milliseconds time_limit);

// What Exec looks at while it waits: whether this program is to end now (an end signal
// has come), and what ends it; and what suspends it. The running program is killed with
// its process group and reaped before end is called; a suspend leaves it running.
// Installed by the layer that catches the signals; without it Exec only waits.
struct TEndCheck {
    bool (*pending)() = nullptr;
    void (*end)() = nullptr;      // does not return; should it, Exec returns the killed program's status
    void (*suspend)() = nullptr;  // stops this program if it is to; returns once it goes on
};
void set_end_check(TEndCheck check);

// Kills the process group of the program Exec waits for, if any, and reaps it: for a
// path that ends this program from inside that wait (an end that came while stopped).
void stop_running_program();
// From a signal's handler: kills the process group of the program Exec waits for, if
// any. Async-signal-safe.
void kill_running_program_from_signal();

}  // namespace kv::dos
