// The real terminal device on a pseudo-terminal of 80 x 25: a body runs in a child
// process whose standard input and output are the pseudo-terminal's other end, so that
// the device takes it over as the program's terminal; what reaches the terminal is read
// (and dropped) meanwhile. The body's few numbers come back through a pipe. Write counts
// are the kernel's own, for the calling thread: every write(2) that reaches the device.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace kv::test {

struct TWriteCount {
    long long calls = 0;
    long long bytes = 0;

    TWriteCount operator-(const TWriteCount& o) const { return {calls - o.calls, bytes - o.bytes}; }
};

// The write(2) calls and bytes of the calling thread so far. Read with plain system
// calls: under the sanitizers a stream writes to pipes of the sanitizer's own, counted too.
inline TWriteCount thread_writes() {
    char text[1024] = {};
    const int fd = ::open("/proc/thread-self/io", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0) return {};
    auto value_of = [&text](const char* key) {
        const char* at = std::strstr(text, key);
        return at ? std::strtoll(at + std::strlen(key), nullptr, 10) : 0;
    };
    return {value_of("syscw:"), value_of("wchar:")};
}

// What the child reports: the body's numbers, empty when the child failed.
inline std::vector<long long> run_on_pty(const std::function<std::vector<long long>()>& body) {
    int report[2];
    if (::pipe(report) != 0) return {};
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int master = -1;
    const pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return {};
    }
    if (child == 0) {
        ::close(report[0]);
        ::setenv("TERM", "xterm-256color", 1);
        int status = 1;
        try {
            const std::vector<long long> numbers = body();
            const auto length = static_cast<ssize_t>(numbers.size() * sizeof(long long));
            if (::write(report[1], numbers.data(), static_cast<std::size_t>(length)) == length) status = 0;
        } catch (...) {
        }
        ::_exit(status);
    }
    ::close(report[1]);
    std::vector<long long> numbers;
    bool reported = false, hung = false;
    int terminal = master;
    char buf[4096];
    while (!reported && !hung) {
        pollfd fds[2] = {{terminal, POLLIN, 0}, {report[0], POLLIN, 0}};
        if (::poll(fds, 2, 10'000) <= 0) {
            hung = true;  // a child that hangs reports nothing
            break;
        }
        if (fds[0].revents & POLLIN) {
            if (::read(master, buf, sizeof buf) <= 0) terminal = -1;
        } else if (fds[0].revents & (POLLHUP | POLLERR)) {
            terminal = -1;
        }
        if (fds[1].revents & (POLLIN | POLLHUP)) {
            long long value = 0;
            if (::read(report[0], &value, sizeof value) == sizeof value) numbers.push_back(value);
            else reported = true;
        }
    }
    ::close(report[0]);
    if (hung) ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(master);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? numbers : std::vector<long long>{};
}

}  // namespace kv::test
