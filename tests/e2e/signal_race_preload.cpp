// Loaded into the program with LD_PRELOAD: sends it a signal at a moment that no one
// outside can hit every time. Set by the environment, which it takes out of the
// program's own, so that what the program starts runs without it:
//   KV_RACE_BEFORE_WAIT=N   signal N just before the first wait for input of half a
//                           second or more (a poll) that begins once the file named by
//                           KV_RACE_ARM exists, which is removed then; how long that wait
//                           then took, in microseconds, is written to KV_RACE_REPORT.
//   KV_RACE_AFTER_SPAWN="N M"  signals N, then M, as soon as the first posix_spawn
//                           returns; the pid it started is written to KV_RACE_SPAWNED
//                           first.
//   KV_RACE_AT_FSYNC="N M"  signals N, then M, at the first fsync (a save's, just before
//                           the rename), before the real one.
//   KV_RACE_STOP_BEFORE_READ=1  SIGSTOP, as from outside, just before the first read of
//                           a terminal that begins once the file named by KV_RACE_ARM
//                           exists, which is removed then: after a wait found input and
//                           before it is read.
// Only system calls between the interposed call and the real one.
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int min_wait_ms = 500;

char arm_file[4096];
char report_file[4096];
char spawned_file[4096];
int before_wait_signal = 0;
int after_spawn_signals[2] = {0, 0};
bool spawn_seen = false;
int at_fsync_signals[2] = {0, 0};
bool fsync_seen = false;
bool stop_before_read = false;

void take(const char* name, char* into, std::size_t size) {
    if (const char* v = std::getenv(name)) std::snprintf(into, size, "%s", v);
    unsetenv(name);
}

void take_signals(const char* name, int (&signals)[2]) {
    char text[64] = {};
    take(name, text, sizeof text);
    std::sscanf(text, "%d %d", &signals[0], &signals[1]);
}

void send(const int (&signals)[2]) {
    for (const int sig : signals)
        if (sig != 0) kill(getpid(), sig);
}

__attribute__((constructor)) void configure() {
    char text[64] = {};
    take("KV_RACE_BEFORE_WAIT", text, sizeof text);
    before_wait_signal = std::atoi(text);
    take_signals("KV_RACE_AFTER_SPAWN", after_spawn_signals);
    take_signals("KV_RACE_AT_FSYNC", at_fsync_signals);
    text[0] = 0;
    take("KV_RACE_STOP_BEFORE_READ", text, sizeof text);
    stop_before_read = std::atoi(text) != 0;
    take("KV_RACE_ARM", arm_file, sizeof arm_file);
    take("KV_RACE_REPORT", report_file, sizeof report_file);
    take("KV_RACE_SPAWNED", spawned_file, sizeof spawned_file);
    unsetenv("LD_PRELOAD");
}

long long now_us() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1'000'000LL + t.tv_nsec / 1000;
}

void write_number(const char* file, long long n) {
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%lld\n", n);
    const int fd = open(file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    [[maybe_unused]] const ssize_t w = write(fd, text, static_cast<std::size_t>(length));
    close(fd);
}

template <typename F>
F real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int poll(pollfd* fds, nfds_t count, int timeout_ms) {
    using Poll = int (*)(pollfd*, nfds_t, int);
    static const Poll real_poll = real<Poll>("poll");
    if (before_wait_signal == 0 || timeout_ms < min_wait_ms || arm_file[0] == 0 || unlink(arm_file) != 0)
        return real_poll(fds, count, timeout_ms);
    const long long start = now_us();
    kill(getpid(), before_wait_signal);
    const int r = real_poll(fds, count, timeout_ms);
    if (report_file[0]) write_number(report_file, now_us() - start);
    return r;
}

extern "C" int posix_spawn(pid_t* pid, const char* path, const posix_spawn_file_actions_t* actions,
                           const posix_spawnattr_t* attr, char* const argv[], char* const envp[]) {
    using Spawn = int (*)(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                          char* const[], char* const[]);
    static const Spawn real_spawn = real<Spawn>("posix_spawn");
    const int r = real_spawn(pid, path, actions, attr, argv, envp);
    if (r != 0 || spawn_seen || after_spawn_signals[0] == 0) return r;
    spawn_seen = true;
    if (spawned_file[0] && pid) write_number(spawned_file, *pid);
    send(after_spawn_signals);
    return r;
}

extern "C" int fsync(int fd) {
    using Fsync = int (*)(int);
    static const Fsync real_fsync = real<Fsync>("fsync");
    if (!fsync_seen && at_fsync_signals[0] != 0) {
        fsync_seen = true;
        send(at_fsync_signals);
    }
    return real_fsync(fd);
}

extern "C" ssize_t read(int fd, void* buffer, std::size_t count) {
    using Read = ssize_t (*)(int, void*, std::size_t);
    static const Read real_read = real<Read>("read");
    if (stop_before_read && arm_file[0] != 0 && isatty(fd) && unlink(arm_file) == 0) {
        stop_before_read = false;
        kill(getpid(), SIGSTOP);
    }
    return real_read(fd, buffer, count);
}
