// A folder seen through a read-only bind mount, for the writes that a read-only file
// system refuses: the body runs in a child process with a mount namespace of its own
// (as root, or as any user through a user namespace where the system allows one), in
// which dir is mounted over itself read-only; the rest of the system never sees the
// mount. What the body returns comes back to the caller.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

namespace kv::test {

struct TReadOnlyRun {
    bool ran = false;     // false: no mount could be made, and why is in text
    std::string text;     // what the body returned
};

namespace read_only_detail {

inline bool write_text(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// The child's own mount namespace; a user namespace first when not root.
inline std::string enter_namespace() {
    if (::geteuid() == 0) return ::unshare(CLONE_NEWNS) == 0 ? "" : std::string("unshare: ") + std::strerror(errno);
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
    write_text("/proc/self/setgroups", "deny");
    if (!write_text("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1\n") ||
        !write_text("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1\n"))
        return "the user namespace's id maps";
    return {};
}

inline std::string mount_read_only(const std::string& dir) {
    if (std::string why = enter_namespace(); !why.empty()) return why;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("private mounts: ") + std::strerror(errno);
    if (::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0)
        return std::string("bind mount: ") + std::strerror(errno);
    if (::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        return std::string("read-only remount: ") + std::strerror(errno);
    return {};
}

}  // namespace read_only_detail

inline TReadOnlyRun run_in_read_only_mount(const std::string& dir, const std::function<std::string()>& body) {
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) return {false, "pipe"};
    const pid_t pid = ::fork();
    if (pid < 0) return {false, "fork"};
    if (pid == 0) {
        ::close(pipe_fds[0]);
        const std::string why = read_only_detail::mount_read_only(dir);
        const std::string out = why.empty() ? body() : why;
        [[maybe_unused]] const ssize_t w = ::write(pipe_fds[1], out.data(), out.size());
        ::_exit(why.empty() ? 0 : 77);
    }
    ::close(pipe_fds[1]);
    std::string text;
    char buf[512];
    for (ssize_t n; (n = ::read(pipe_fds[0], buf, sizeof buf)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(pipe_fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const bool ran = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return {ran, ran ? text : (text.empty() ? std::string("the child failed") : text)};
}

}  // namespace kv::test
