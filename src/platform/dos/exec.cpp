#include "platform/dos/exec.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "platform/dos/dos_error.h"
#include "platform/dos/signal_mask.h"

extern char** environ;

namespace kv::dos {

namespace {

bool is_executable_file(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string search_path() {
    if (const char* p = std::getenv("PATH")) return p;
    const std::size_t n = ::confstr(_CS_PATH, nullptr, 0);
    std::string p(n, '\0');
    if (n > 0) ::confstr(_CS_PATH, p.data(), n);
    if (!p.empty() && p.back() == '\0') p.pop_back();
    return p;
}

// The child's signals as a fresh program expects them (none blocked, all at their
// defaults), and a session of its own: without a controlling terminal it cannot write
// over the screen or read keys through /dev/tty, as a client asking for a password would.
void detach(posix_spawnattr_t& attr) {
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);
}

int status_code(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 255;
}

// The child's standard error: a pipe read while the child runs, so that it never waits
// on a full pipe; the first line is kept and the rest dropped.
class TErrorLine {
public:
    TErrorLine() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        read_ = fds[0];
        write_ = fds[1];
        // Only this end: the child's writes block as on any pipe.
        ::fcntl(read_, F_SETFL, ::fcntl(read_, F_GETFL) | O_NONBLOCK);
    }
    ~TErrorLine() {
        if (read_ >= 0) ::close(read_);
        close_write_end();
    }
    TErrorLine(const TErrorLine&) = delete;
    TErrorLine& operator=(const TErrorLine&) = delete;

    // The end the child writes on; -1 when there is no pipe.
    int write_end() const { return write_; }
    // Once the child has its copy.
    void close_write_end() {
        if (write_ >= 0) ::close(write_);
        write_ = -1;
    }
    // What has arrived so far, without waiting.
    void drain() {
        char buf[4096];
        while (read_ >= 0) {
            const ssize_t n = ::read(read_, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;
            if (!complete_) take(std::string_view(buf, static_cast<std::size_t>(n)));
        }
    }
    std::string line() const {
        std::string l = line_;
        if (!l.empty() && l.back() == '\r') l.pop_back();
        return l;
    }

private:
    void take(std::string_view s) {
        const std::size_t end = s.find('\n');
        if (end != std::string_view::npos) {
            s = s.substr(0, end);
            complete_ = true;
        }
        line_.append(s.substr(0, error_line_limit - line_.size()));
        if (line_.size() == error_line_limit) complete_ = true;
    }

    int read_ = -1, write_ = -1;
    std::string line_;
    bool complete_ = false;
};

TEndCheck end_check;

// The program being waited for, whose process group a signal's handler may kill; 0 when
// none. Cleared before the program is reaped: until then its pid, and its group's, stay
// its own.
std::atomic<pid_t> running_program{0};
static_assert(std::atomic<pid_t>::is_always_lock_free);

// The child has ended (or is no child of ours); it is left to be reaped.
bool ended(pid_t pid, bool wait) {
    for (;;) {
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT | (wait ? 0 : WNOHANG)) == 0)
            return info.si_pid == pid;
        if (errno != EINTR) return true;
    }
}

int reap(pid_t pid) {
    running_program.store(0);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// The child runs in a session of its own: its process group holds what it started too
// (a wrapper's or a filter's children).
int stop_child(pid_t pid) {
    ::kill(-pid, SIGKILL);
    ended(pid, true);
    return reap(pid);
}

// Waits for the child until the deadline, reading its standard error; kills it there,
// or when this program is to end. A suspend meanwhile stops this program only. Returns
// the child's wait status.
int wait_child(pid_t pid, std::chrono::milliseconds time_limit, bool& timed_out, TErrorLine& errors) {
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + time_limit;
    auto pause = std::chrono::microseconds(200);
    for (;;) {
        errors.drain();
        if (ended(pid, false)) return reap(pid);
        if (end_check.pending && end_check.pending()) {
            const int status = stop_child(pid);
            if (end_check.end) end_check.end();
            return status;
        }
        if (end_check.suspend) end_check.suspend();
        if (clock::now() >= deadline) {
            timed_out = true;
            return stop_child(pid);
        }
        std::this_thread::sleep_for(pause);
        if (pause < std::chrono::milliseconds(10)) pause *= 2;
    }
}

}  // namespace

void set_end_check(TEndCheck check) { end_check = check; }

void stop_running_program() {
    if (const pid_t pid = running_program.load(); pid > 0) stop_child(pid);
}

void kill_running_program_from_signal() {
    if (const pid_t pid = running_program.load(); pid > 0) ::kill(-pid, SIGKILL);
}

std::string find_program(std::string_view name) {
    if (name.empty()) return {};
    if (name.find('/') != std::string_view::npos) {
        std::string path(name);
        return is_executable_file(path) ? path : std::string();
    }
    const std::string dirs = search_path();
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = dirs.find(':', start);
        std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (dir.empty()) dir = ".";  // an empty entry is the current directory
        const std::string candidate = dir + "/" + std::string(name);
        if (is_executable_file(candidate)) return candidate;
        if (end == std::string::npos) return {};
        start = end + 1;
    }
}

TExecResult Exec(const std::string& path, const std::vector<std::string>& args, int input_fd,
                 std::chrono::milliseconds time_limit) {
    TExecResult result;
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input_fd >= 0)
        posix_spawn_file_actions_adddup2(&actions, input_fd, STDIN_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    TErrorLine errors;
    if (errors.write_end() >= 0)
        posix_spawn_file_actions_adddup2(&actions, errors.write_end(), STDERR_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    detach(attr);

    pid_t pid = 0;
    int err = 0;
    {
        // An end signal as the program starts waits until its pid is there for the
        // handler; the program itself starts with none blocked.
        const TAsynchronousSignalsBlocked blocked;
        // posix_spawn, not posix_spawnp: the file is already found, and a file the kernel
        // cannot run must fail rather than be handed to a shell.
        err = ::posix_spawn(&pid, path.c_str(), &actions, &attr, argv.data(), environ);
        if (err == 0) running_program.store(pid);
    }
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    errors.close_write_end();
    if (err != 0) {
        result.dos_error = dos_error_of_errno(err);
    } else {
        result.exit_code = status_code(wait_child(pid, time_limit, result.timed_out, errors));
        errors.drain();  // what it wrote just before it ended
        result.error_line = errors.line();
    }
    DosError = result.dos_error;
    return result;
}

}  // namespace kv::dos
