#include "platform/term/signal_wake.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace kv::term {

namespace {

// Both ends non-blocking: a handler never waits on a full pipe (one byte there wakes
// as well as many), and a clear never waits on an empty one.
int wake_read = -1;
std::atomic<int> wake_write{-1};
static_assert(std::atomic<int>::is_always_lock_free);

}  // namespace

void prepare_signal_wake() {
    if (wake_read >= 0) return;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    wake_read = fds[0];
    wake_write.store(fds[1]);
}

void wake_from_signal() {
    const int fd = wake_write.load();
    if (fd < 0) return;
    const int saved = errno;
    const char byte = 0;
    [[maybe_unused]] const ssize_t n = ::write(fd, &byte, 1);
    errno = saved;
}

int signal_wake_fd() { return wake_read; }

void clear_signal_wake() {
    char buf[64];
    while (wake_read >= 0 && ::read(wake_read, buf, sizeof buf) > 0) {
    }
}

}  // namespace kv::term
